// Line-by-line reading of the settings files.
#include "launcher/text_lines.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace launcher {
namespace {

using namespace std::string_literals;

// Every line the reader delivers, up to and including the one that met the end.
std::vector<std::string> allLines(const std::string& content, std::size_t maxLength) {
    std::istringstream in(content);
    std::vector<std::string> lines;
    for (;;) {
        TextLine line = readTextLine(in, maxLength);
        lines.push_back(line.text);
        if (line.endOfFile) {
            return lines;
        }
        if (lines.size() > content.size() + 1) {
            ADD_FAILURE() << "the reader never reports the end";
            return lines;
        }
    }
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
    };
    for (const TextLinesCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(allLines(c.content, 255), c.lines);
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
