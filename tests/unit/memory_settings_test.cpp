// The memory settings file: which path is chosen, what its first line gives,
// and how it replaces the configured maximum heap size.
#include "launcher/memory_settings.h"

#include "failing_read.h"
#include "in_process_launch.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>

namespace launcher {
namespace {

using testing::EnvironmentOverride;
using testing::TempFolder;
using testing::TestLaunch;
using Text = std::optional<std::string>;

// Labels an optional for the trace: unset, or the value in quotes, so an empty value shows as ''.
std::string describe(const Text& value) {
    return value ? "'" + *value + "'" : "unset";
}

TEST(MemorySettingsPath, PerUserOnlyWithFolderAndBothVariablesSet) {
    const Text relativeFolders[] = {std::nullopt, "", "Tool/Settings"};
    const Text drives[] = {std::nullopt, "", "/home"};
    const Text homePaths[] = {std::nullopt, "", "/ann"};
    // Runs all 27 combinations of unset, empty and set for the three inputs.
    for (const Text& relative : relativeFolders) {
        for (const Text& drive : drives) {
            for (const Text& home : homePaths) {
                SCOPED_TRACE("relMemConfPath " + describe(relative) + ", HOMEDRIVE " + describe(drive) +
                             ", HOMEPATH " + describe(home));
                EnvironmentOverride environment;
                environment.set("HOMEDRIVE", drive);
                environment.set("HOMEPATH", home);
                TestLaunch launch;
                launch.state.programFolder = "/opt/app/";
                launch.state.settings.relMemConfPath = relative;

                // Only a set relMemConfPath, even an empty one, with both variables holding the
                // test values chooses the per-user file; an unset or empty HOMEDRIVE or HOMEPATH
                // falls back to the program folder.
                const bool perUser = relative && drive == "/home" && home == "/ann";
                // The per-user path is HOMEDRIVE + HOMEPATH + / + relMemConfPath + /memory.config,
                // so an empty relative folder gives /home/ann, /, nothing, /memory.config: the
                // double slash.
                const std::string expected = !perUser           ? "/opt/app/memory.config"
                                             : relative->empty() ? "/home/ann//memory.config"
                                                                 : "/home/ann/Tool/Settings/memory.config";
                EXPECT_EQ(memorySettingsPath(launch.state), expected);
            }
        }
    }
}

TEST(MemorySettingsPath, SeparatorsAreNeitherRemovedNorAdded) {
    // By the same concatenation, C: + /Users/ann/ + / + /Tool/ + /memory.config keeps every slash,
    // three after ann and two before memory.config; with no slashes the parts run together as
    // C:Users.
    const struct {
        const char* drive;
        const char* home;
        const char* relative;
        const char* programFolder;
        const char* path;
    } cases[] = {
        {"C:", "/Users/ann/", "/Tool/", "/opt/app/", "C:/Users/ann///Tool//memory.config"},
        {"C:", "Users", "Tool", "/opt/app/", "C:Users/Tool/memory.config"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EnvironmentOverride environment;
        environment.set("HOMEDRIVE", c.drive);
        environment.set("HOMEPATH", c.home);
        TestLaunch launch;
        launch.state.programFolder = c.programFolder;
        launch.state.settings.relMemConfPath = c.relative;
        EXPECT_EQ(memorySettingsPath(launch.state), c.path);
    }
}

TEST(MemorySettingsPath, EmptyProgramFolderGivesTheBareName) {
    EnvironmentOverride environment;
    environment.set("HOMEDRIVE", "/home");
    environment.set("HOMEPATH", "/ann");
    // Neither relMemConfPath nor a program folder is set, so the HOME variables are not used and
    // the empty folder prefix leaves the bare file name.
    TestLaunch launch;
    EXPECT_EQ(memorySettingsPath(launch.state), "memory.config");
}

TEST(MaxHeapSizeOf, LeadingDigitsOfTheFirstLine) {
    // The last two cases show that 1023 characters of the first line are read and the 1024th is
    // dropped; 0x800 reads as 0 because the digits stop at the x.
    const std::string digits1023(1023, '4');
    const struct {
        const char* what;
        std::string content;
        std::string value;
    } cases[] = {
        {"digits", "2048", "2048"},
        {"digits and unit", "2048M\n", "2048"},
        {"digits and blank", "2048 \n", "2048"},
        {"leading zero kept", "0512\n", "0512"},
        {"hexadecimal is not read", "0x800\n", "0"},
        {"empty file", "", ""},
        {"leading blank", " 12\n", ""},
        {"sign", "+12\n", ""},
        {"UTF-8 byte-order mark", "\xEF\xBB\xBF" "2048\n", ""},
        {"CRLF", "2048\r\n", "2048"},
        {"only the first line", "\n2048\n", ""},
        {"second line ignored", "1024\n2048\n", "1024"},
        {"1023 characters read", digits1023 + "\n", digits1023},
        {"1024th character dropped", digits1023 + "5\n", digits1023},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::istringstream in(c.content);
        EXPECT_EQ(maxHeapSizeOf(in), c.value);
    }
}

// A file whose reading fails gives the digits read before it; failing at once
// gives the empty value of an empty file.
TEST(MaxHeapSizeOf, FailedReadEndsTheFileWhereItFailed) {
    // Failing at 2 of 2048 leaves 20, and at 4 leaves 2048 whole, since the newline is never
    // reached.
    const struct {
        std::size_t failAt;
        std::string value;
    } cases[] = {{0, ""}, {2, "20"}, {4, "2048"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failAt);
        testing::FailingReadStream in("2048\n1024\n", c.failAt);
        EXPECT_EQ(maxHeapSizeOf(in), c.value);
    }
}

// Real files: a per-user folder below HOMEDRIVE + HOMEPATH and the program folder.
TEST(ReadMemorySettings, ReplacesTheMaximumHeapSizeFromTheChosenFile) {
    // A chosen file that cannot be opened keeps the configured xmx, an absent one included, while
    // an opened file replaces it, even with the empty value of an empty file or one starting with
    // a non-digit.
    const struct {
        const char* what;
        Text relativeFolder;
        Text userFile;           // content of the per-user file; nullopt: none
        Text programFolderFile;  // content of the program folder's file; nullopt: none
        Text configuredXmx;
        Text xmx;
    } cases[] = {
        {"program folder's file", std::nullopt, "4096\n", "1024\n", "512", "1024"},
        {"per-user file", "Tool", "4096M\n", "1024\n", "512", "4096"},
        {"per-user missing: the program folder's file is not read", "Tool", std::nullopt, "1024\n", "512", "512"},
        {"no file keeps an absent value", std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"empty value replaces [XMX]", std::nullopt, std::nullopt, "max\n", "512", ""},
        {"empty file replaces [XMX]", std::nullopt, std::nullopt, "", "512", ""},
        {"sets a value [XMX] did not", std::nullopt, std::nullopt, "256", std::nullopt, "256"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder root;
        const std::string programFolder = root / "app/";
        // Without a relative folder value_or gives an empty one, so the first case still writes a
        // per-user file that must be ignored, xmx coming from the program folder's file instead.
        const std::string userPath = root.path() + "/users/ann/" + c.relativeFolder.value_or("") + "/memory.config";
        testing::makeFolder(programFolder);
        if (c.userFile) {
            testing::writeFile(userPath, *c.userFile);
        }
        if (c.programFolderFile) {
            testing::writeFile(programFolder + "memory.config", *c.programFolderFile);
        }
        EnvironmentOverride environment;
        // HOMEDRIVE + HOMEPATH forms root/users/ann, the folder userPath is built under.
        environment.set("HOMEDRIVE", root.path());
        environment.set("HOMEPATH", "/users/ann");
        TestLaunch launch;
        launch.state.programFolder = programFolder;
        launch.state.settings.relMemConfPath = c.relativeFolder;
        launch.state.settings.xmx = c.configuredXmx;

        readMemorySettings(launch.state);

        EXPECT_EQ(launch.state.settings.xmx, c.xmx);
        // The expected log names the chosen path and adds a second line only when that file cannot
        // be opened; no case shows a box.
        const std::string path = c.relativeFolder ? userPath : programFolder + "memory.config";
        const bool opens = c.relativeFolder ? c.userFile.has_value() : c.programFolderFile.has_value();
        std::string log = "Looking for user memory settings in " + path + "\n";
        if (!opens) {
            log += "Could not open user memory settings file " + path + "!\n";
        }
        EXPECT_EQ(launch.logText(), log);
        EXPECT_TRUE(testing::shownMessageBoxes().empty());
    }
}

}  // namespace
}  // namespace launcher
