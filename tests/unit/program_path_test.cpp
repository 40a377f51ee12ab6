// The program folder and base name taken from the program's own path. On Linux
// the folder separator is '/'; a '\' is an ordinary character there.
#include "launcher/sequence.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace launcher {
namespace {

struct ProgramPathCase {
    std::string programPath;
    std::string folder;
    std::string baseName;
};

void PrintTo(const ProgramPathCase& c, std::ostream* out) {
    *out << '"' << c.programPath << '"';
}

class ProgramPathTest : public ::testing::TestWithParam<ProgramPathCase> {};

TEST_P(ProgramPathTest, SplitsFolderAndBaseName) {
    const ProgramPathCase& c = GetParam();
    EXPECT_EQ(programFolderOf(c.programPath), c.folder);
    EXPECT_EQ(programBaseNameOf(c.programPath), c.baseName);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, ProgramPathTest,
    ::testing::Values(
        ProgramPathCase{"/opt/Tool/launcher.exe", "/opt/Tool/", "launcher"},
        ProgramPathCase{"launcher.exe", "", "launcher"},                        // no separator: empty folder
        ProgramPathCase{"./launcher.exe", "./", "launcher"},
        ProgramPathCase{"launcher", "", "laun"},                                // four characters dropped unseen
        ProgramPathCase{"/opt/v1.2/launcher", "/opt/v1.2/", "laun"},            // a dot in the folder is no extension
        ProgramPathCase{"/opt/Tool/abcd", "/opt/Tool/", ""},                    // exactly four characters
        ProgramPathCase{"/opt/Tool/abc", "/opt/Tool/", ""},                     // fewer than four: no underflow
        ProgramPathCase{"/opt/Tool/", "/opt/Tool/", ""},
        ProgramPathCase{"/", "/", ""},
        ProgramPathCase{"", "", ""},
        ProgramPathCase{"C:\\Apps\\Tool\\launcher.exe", "", "C:\\Apps\\Tool\\launcher"}),  // other separator
    [](const ::testing::TestParamInfo<ProgramPathCase>& info) { return "Case" + std::to_string(info.index); });

TEST(ProgramPath, PathLongerThan1023CharactersIsKeptWhole) {
    const std::string folder = "/" + std::string(1100, 'f') + "/";
    const std::string programPath = folder + "launcher.exe";
    ASSERT_GT(programPath.size(), 1023u);
    EXPECT_EQ(programFolderOf(programPath), folder);
    EXPECT_EQ(programBaseNameOf(programPath), "launcher");
}

}  // namespace
}  // namespace launcher
