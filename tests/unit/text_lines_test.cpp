// Line-by-line reading of the settings files.
#include "launcher/text_lines.h"

#include "failing_read.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace launcher {
namespace {

using namespace std::string_literals;

// Every line the reader delivers from a stream of size bytes, up to and
// including the one that met the end.
std::vector<std::string> linesRead(std::istream& in, std::size_t maxLength, std::size_t size) {
    std::vector<std::string> lines;
    for (;;) {
        TextLine line = readTextLine(in, maxLength);
        lines.push_back(line.text);
        if (line.endOfFile) {
            return lines;
        }
        if (lines.size() > size + 1) {
            ADD_FAILURE() << "the reader never reports the end";
            return lines;
        }
    }
}

std::vector<std::string> allLines(const std::string& content, std::size_t maxLength) {
    std::istringstream in(content);
    return linesRead(in, maxLength, content.size());
}

struct TextLinesCase {
    const char* what;
    std::string content;
    std::vector<std::string> lines;
};

TEST(ReadTextLine, DeliversLinesAsStored) {
    const std::string x255(255, 'x');
    const TextLinesCase cases[] = {
        {"empty stream gives one empty line", "", {""}},
        {"last line without newline", "abc", {"abc"}},
        {"final newline yields one more empty line", "abc\n", {"abc", ""}},
        {"empty lines kept", "\n\n", {"", "", ""}},
        {"CR before LF dropped", "a\r\nb\r\n", {"a", "b", ""}},
        {"lone CR inside a line kept", "a\rb\n", {"a\rb", ""}},
        {"lone CR at the end kept", "a\r", {"a\r"}},
        {"only the CR right before LF dropped", "a\r\r\n", {"a\r", ""}},
        {"blanks kept", "  a b \t\n", {"  a b \t", ""}},
        {"zero byte ends the text, next line still read", "ab\0cd\nef"s, {"ab", "ef"}},
        {"line starting with a zero byte is empty", "\0abc\nz"s, {"", "z"}},
        {"bytes above 127 kept", "\xe4\xf6\xfc\n", {"\xe4\xf6\xfc", ""}},
        {"exactly 255 characters read whole", x255 + "\nnext", {x255, "next"}},
        {"rest of an over-long line dropped", x255 + "yyy\nnext", {x255, "next"}},
        {"over-long line with CRLF", x255 + "\r\nnext", {x255, "next"}},
        {"over-long last line", x255 + "zzzz", {x255}},
        {"over-long line with a newline far behind", x255 + std::string(5000, 'y') + "\nnext\n", {x255, "next", ""}},
        {"Ctrl-Z ends the file inside a line", "ab\x1A" "cd\nef\n", {"ab"}},
        {"Ctrl-Z after a newline gives a last empty line", "ab\n\x1A" "cd\n", {"ab", ""}},
        {"Ctrl-Z at the start gives one empty line", "\x1A" "ab\n", {""}},
        {"CR before Ctrl-Z kept", "ab\r\x1A\n", {"ab\r"}},
        {"Ctrl-Z in the skipped rest of an over-long line", x255 + "yy\x1A\nnext\n", {x255}},
    };
    for (const TextLinesCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(allLines(c.content, 255), c.lines);
    }
}

// Every line the reader delivers from a stream whose reading fails at failAt.
std::vector<std::string> linesUntilTheReadFails(const std::string& content, std::size_t failAt) {
    testing::FailingReadStream in(content, failAt);
    const std::vector<std::string> lines = linesRead(in, 255, content.size());
    EXPECT_EQ(failAt < content.size(), in.bad());
    return lines;
}

TEST(ReadTextLine, FailedReadEndsTheFileWhereItFailed) {
    const struct {
        const char* what;
        std::size_t failAt;
        std::vector<std::string> lines;
    } cases[] = {
        {"fails at once", 0, {""}},
        {"fails inside the first line", 2, {"ab"}},
        {"fails right after a newline", 4, {"abc", ""}},
        {"fails between CR and LF: the CR stays", 8, {"abc", "def\r"}},
        {"never fails", 100, {"abc", "def", "gh"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(linesUntilTheReadFails("abc\ndef\r\ngh", c.failAt), c.lines);
    }
}

TEST(ReadTextLine, LimitFollowsTheCallersBuffer) {
    const std::string digits1023(1023, '7');
    EXPECT_EQ(allLines(digits1023 + "8\nx", 1023), (std::vector<std::string>{digits1023, "x"}));
    EXPECT_EQ(allLines("abcdef\nghi", 3), (std::vector<std::string>{"abc", "ghi"}));
}

TEST(LeadingDigits, CutsAtTheFirstNonDigit) {
    const struct {
        const char* line;
        const char* digits;
    } cases[] = {{"512", "512"}, {"1024m", "1024"}, {"0512", "0512"}, {"0x800", "0"}, {" 12", ""},
                 {"-5", ""},     {"+5", ""},        {"", ""},         {"12 34", "12"}, {"9\r", "9"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(leadingDigits(c.line), c.digits);
    }
}

}  // namespace
}  // namespace launcher
