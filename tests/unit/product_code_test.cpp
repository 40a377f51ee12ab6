// The product code: the fold of a product line, the product file, and the
// check of the runtime file's size against the code.
#include "launcher/product_code.h"

#include "build_settings.h"
#include "failing_read.h"
#include "in_process_launch.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <sstream>
#include <string>

namespace launcher {
namespace {

using namespace std::string_literals;
using testing::TempFolder;
using testing::TestLaunch;

// The fold written out from the build's constants for a text of lower-case
// letters only: code = code * base + value(letter), wrapping modulo 2^32.
std::int32_t foldOfLetters(const std::string& letters) {
    std::uint64_t code = 0;
    for (const char letter : letters) {
        code = (code * build::kFoldBase + build::kFoldLetterValues[static_cast<std::size_t>(letter - 'a')]) %
               (std::uint64_t{1} << 32);
    }
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(code));
}

TEST(FoldProductCode, LowerCaseLettersFoldWithTheBuildConstants) {
    EXPECT_EQ(foldProductCode(""), 0);
    EXPECT_EQ(foldProductCode("a"), static_cast<std::int32_t>(build::kFoldLetterValues[0]));
    EXPECT_EQ(foldProductCode("z"), static_cast<std::int32_t>(build::kFoldLetterValues[25]));
    const std::uint32_t ab = build::kFoldLetterValues[0] * build::kFoldBase + build::kFoldLetterValues[1];
    EXPECT_EQ(foldProductCode("ab"), static_cast<std::int32_t>(ab));
    EXPECT_EQ(foldProductCode("abcdefghijklmnopqrstuvwxyz"), foldOfLetters("abcdefghijklmnopqrstuvwxyz"));
}

// Codes written out for the default fold constants: base 31 and the
// letter values 3, 5, 7, ..., 103 (the primes from 3 on), modulo 2^32 and read
// as signed 32-bit.
TEST(FoldProductCode, KnownCodesWithTheDefaultConstants) {
    const std::array<std::uint32_t, 26> defaultLetterValues = {3,  5,  7,  11, 13, 17, 19, 23, 29, 31, 37, 41, 43,
                                                               47, 53, 59, 61, 67, 71, 73, 79, 83, 89, 97, 101, 103};
    if (build::kFoldBase != 31 || build::kFoldLetterValues != defaultLetterValues) {
        GTEST_SKIP() << "the build was configured with other fold constants (LAUNCHER_FOLD_BASE, "
                        "LAUNCHER_FOLD_LETTER_VALUES) than the defaults these codes are written for";
    }
    const struct {
        std::string line;
        std::int32_t code;
    } cases[] = {
        {"a", 3},
        {"z", 103},
        {"ab", 98},
        {"demo", 341580},
        {"Demo Suite 2.0!", -64970295},  // folds "emouite"
        {"product", -1504354029},
        {"launcher", -886337024},
        {"zzzzzzzz", -908467328},
        {"abcdefghijklmnopqrstuvwxyz", 588858324},
        {"My App 2", 98949},  // folds "ypp": 101, then 101 * 31 + 59, then 3190 * 31 + 59
        // The largest codes of four and five letters; six pass 2^31 and wrap.
        {"zzzz", 3170752},
        {"zzzzz", 98293415},
        {"zzzzzz", -1247871328},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(foldProductCode(c.line), c.code);
    }
}

TEST(FoldProductCode, OtherBytesAreSkipped) {
    const struct {
        std::string line;
        std::string letters;
    } cases[] = {
        {"Demo Suite 2.0!", "emouite"},
        {"  d-e_m.o\t", "demo"},
        {"\xe4pfel \xc3\xa4rger", "pfelrger"},  // bytes above 127, in any code page
        {"\xef\xbb\xbf" "demo", "demo"},         // a UTF-8 byte-order mark
        {"ABCXYZ", ""},                          // upper case only
        {"0123456789 []{}#\r\x7f", ""},
        {"ab\0cd"s, "ab"},  // a zero byte ends the text
        {"\0abc"s, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(foldProductCode(c.line), foldOfLetters(c.letters));
    }
    EXPECT_EQ(foldProductCode("ABCXYZ"), 0);
}

TEST(FoldProductCode, WrapsModulo2To32IntoNegativeCodes) {
    // Lines of growing length until one folds past 2^31; with the build's
    // constants that has to happen within a few letters.
    std::string line;
    bool sawNegative = false;
    for (int length = 1; length <= 64; ++length) {
        line += static_cast<char>('a' + (length * 7) % 26);
        const std::int32_t code = foldProductCode(line);
        EXPECT_EQ(code, foldOfLetters(line)) << line;
        sawNegative = sawNegative || code < 0;
    }
    if (build::kFoldBase > 1) {
        EXPECT_TRUE(sawNegative);
    }
}

TEST(ProductCodeOf, FoldsTheFirstLineOnly) {
    std::string line300;
    for (int i = 0; i < 300; ++i) {
        line300 += static_cast<char>('a' + (i * 11) % 26);
    }
    const std::int32_t first255 = foldProductCode(line300.substr(0, 255));
    ASSERT_NE(first255, foldProductCode(line300));  // the cut has to show

    const struct {
        const char* what;
        std::string content;
        std::int32_t code;
    } cases[] = {
        {"empty input", "", 0},
        {"single line without newline", "demo", foldProductCode("demo")},
        {"only the first line counts", "demo\nother\n", foldProductCode("demo")},
        {"CRLF folds like LF", "demo\r\nother\r\n", foldProductCode("demo")},
        {"empty first line", "\ndemo\n", 0},
        {"300 characters fold their first 255", line300 + "\nzzz", first255},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::istringstream in(c.content);
        EXPECT_EQ(productCodeOf(in), c.code);
    }
}

// A file whose reading fails folds the letters read before it; failing at
// once gives the code 0 of an empty file.
TEST(ProductCodeOf, FailedReadEndsTheFileWhereItFailed) {
    const struct {
        std::size_t failAt;
        std::int32_t code;
    } cases[] = {{0, 0}, {2, foldProductCode("de")}, {5, foldProductCode("demo")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failAt);
        testing::FailingReadStream in("demo\nother\n", c.failAt);
        EXPECT_EQ(productCodeOf(in), c.code);
    }
}

TEST(NarrowedSize, KeepsTheLow32BitsAsSigned) {
    const std::uint64_t two32 = std::uint64_t{1} << 32;
    const struct {
        std::uint64_t size;
        std::int32_t code;
    } cases[] = {{0, 0},
                 {12345, 12345},
                 {0x7FFFFFFF, 0x7FFFFFFF},
                 {0x80000000u, INT32_MIN},
                 {two32 - 1, -1},
                 {two32, 0},
                 {two32 + 5, 5},
                 {3 * two32 + 42, 42},
                 {4229997001u, -64970295}};  // 2^32 - 64970295: the size for "Demo Suite 2.0!"
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        EXPECT_EQ(narrowedSize(c.size), c.code);
    }
}

TEST(ReadProductCode, MissingFileGivesZeroAndTwoLogLines) {
    TempFolder folder;
    TestLaunch launch;
    launch.state.programFolder = folder.path() + "/";
    EXPECT_EQ(readProductCode(launch.state), 0);
    const std::string path = folder.path() + "/product64.config";
    EXPECT_EQ(launch.logText(), "Looking for product file in " + path + "\nCould not open product file " + path + "!\n");
    EXPECT_TRUE(testing::shownMessageBoxes().empty());
}

TEST(ReadProductCode, FoldsTheFirstLineOfTheFile) {
    TempFolder folder;
    testing::writeFile(folder / "product64.config", "Demo Suite\r\nzzzz\r\n");
    TestLaunch launch;
    launch.state.programFolder = folder.path() + "/";
    EXPECT_EQ(readProductCode(launch.state), foldProductCode("emouite"));
    EXPECT_EQ(launch.logText(), "Looking for product file in " + folder.path() + "/product64.config\n");
}

// The runtime check against real (sparse) files of the sizes in question.
TEST(CheckJavaVersion, ComparesTheNarrowedSizeOfRtJar) {
    const std::uint64_t two32 = std::uint64_t{1} << 32;
    const struct {
        const char* what;
        std::optional<std::uint64_t> rtJarSize;  // nullopt: no file
        std::int32_t productCode;
        bool passes;
        std::string failure;  // first line of the report
    } cases[] = {
        {"same size", 4242, 4242, true, ""},
        {"code 0 and an empty file", 0, 0, true, ""},
        {"code 0 and a file of 2^32 bytes", two32, 0, true, ""},
        {"code -1 and 2^32-1 bytes", two32 - 1, -1, true, ""},
        {"code n and 2^32+n bytes", two32 + 77, 77, true, ""},
        {"one byte larger", 4243, 4242, false, "#17"},
        {"one byte smaller", 4241, 4242, false, "#17"},
        {"code 0 and a non-empty file", 1, 0, false, "#17"},
        {"missing file whatever the code", std::nullopt, 0, false, "#18"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        if (c.rtJarSize) {
            testing::makeSizedFile(folder / "jre/lib/rt.jar", *c.rtJarSize);
        }
        TestLaunch launch;
        launch.state.programFolder = folder.path() + "/";
        launch.state.settings.productCode = c.productCode;
        EXPECT_EQ(checkJavaVersion(launch.state), c.passes);
        if (c.passes) {
            EXPECT_EQ(launch.logText(), "Check Java Version...\n");
            EXPECT_TRUE(testing::shownMessageBoxes().empty());
        } else {
            EXPECT_EQ(launch.logText(), "Check Java Version...\nError: " + c.failure + "\n");
            EXPECT_EQ(testing::shownMessageBoxes(),
                      std::vector<std::string>{testing::failureBoxText("Error " + c.failure)});
            // The report's log line is written before its box is shown.
            EXPECT_EQ(testing::logsWhenBoxesShown(), std::vector<std::string>{launch.logText()});
        }
    }
}

}  // namespace
}  // namespace launcher
