// Where the memory settings file is looked for, and how its first line replaces
// the configured maximum heap size.
#include "program_runs.h"

#include <filesystem>
#include <ostream>

namespace launcher::testing {
namespace {

// Environment values: nullopt leaves the variable unset; "{drive}" stands for
// a folder of the test's own. The Windows programs see exactly these values too.
struct MemoryCase {
    const char* title;
    std::optional<std::string> relMemConfPath;  // "{rel}" stands for a folder name
    std::optional<std::string> homeDrive;
    std::optional<std::string> homePath;
    bool userFile;           // memory.config "2048M" in the per-user folder
    bool programFolderFile;  // memory.config "1024" beside the program
    bool readsUserPath;      // else the program folder's path
};

void PrintTo(const MemoryCase& memoryCase, std::ostream* out) {
    *out << memoryCase.title;
}

const MemoryCase kMemoryCases[] = {
    {"NoRelativeFolderUsesProgramFolder", std::nullopt, "{drive}", "/home", false, true, false},
    {"NoMemoryFileKeepsConfiguredXmx", std::nullopt, "{drive}", "/home", false, false, false},
    {"UserFileReplacesXmx", "{rel}", "{drive}", "/home", true, true, true},
    {"UserFileMissingProgramFolderNotRead", "{rel}", "{drive}", "/home", false, true, true},
    {"EmptyRelativeFolderDoublesSeparator", "", "{drive}", "/home", false, true, true},
    {"HomeDriveUnset", "{rel}", std::nullopt, "/home", true, true, false},
    {"HomeDriveEmpty", "{rel}", "", "/home", true, true, false},
    {"HomePathUnset", "{rel}", "{drive}", std::nullopt, true, true, false},
    {"HomePathEmpty", "{rel}", "{drive}", "", true, true, false},
};

class MemorySettings : public ::testing::TestWithParam<std::tuple<MemoryCase, Build, Variant>> {};

TEST_P(MemorySettings, ReadsFirstLineOfTheChosenFileOnly) {
    const auto& [memoryCase, build, variant] = GetParam();
    SKIP_UNLESS_BUILT(build);
    TempFolder root;
    AppFolder app(root);
    const std::string rel = memoryCase.relMemConfPath && *memoryCase.relMemConfPath == "{rel}" ? "cfg" : "";

    // The home folder lies in the test's own folder: HOMEDRIVE names the folder
    // "drive", HOMEPATH the folder "home" in it, each as the program names it.
    ProcessOptions options;
    const std::string drive = pathSeenBy(build, root / "drive");
    const std::string homePath = relativeNameFor(build, memoryCase.homePath.value_or(""));
    const auto seenValue = [&](const std::optional<std::string>& value) -> std::optional<std::string> {
        if (!value) {
            return std::nullopt;
        }
        return *value == "{drive}" ? drive : relativeNameFor(build, *value);
    };
    options.environment["HOMEDRIVE"] = seenValue(memoryCase.homeDrive);
    options.environment["HOMEPATH"] = seenValue(memoryCase.homePath);
    const char separator = folderSeparatorOf(build);
    const std::string userFolder = root / ("drive" + memoryCase.homePath.value_or("") + "/" + rel);
    if (memoryCase.userFile) {
        writeFile(userFolder + "/memory.config", "2048M\n4096\n");
    }
    if (memoryCase.programFolderFile) {
        app.write("memory.config", "1024\n");
    }
    app.installMatchingRuntime();
    app.write("loader64.config", "[XMX]\n512\n" + (memoryCase.relMemConfPath ? "[RELMEMCONFPATH]\n" + rel + "\n"
                                                                             : std::string()));
    const std::string program = app.installProgram(build, variant);

    const ProcessResult result = runProgram(build, program, {}, options);

    const ProgramView view = viewOf(build, variant, app);
    const std::string memoryPath = memoryCase.readsUserPath
                                       ? drive + homePath + separator + rel + separator + "memory.config"
                                       : view.path("memory.config");
    const bool found = memoryCase.readsUserPath ? memoryCase.userFile : memoryCase.programFolderFile;
    const std::string xmx = !found ? "512" : memoryCase.readsUserPath ? "2048" : "1024";
    const std::string data =
        "XMX:\n" + xmx + "\n" + (memoryCase.relMemConfPath ? "RELMEMCONFPATH:\n" + rel + "\n" : std::string());
    EXPECT_EQ(result.out, logUpToConfigFile(view, true) + memorySettingsLog(memoryPath, found) +
                              runtimeCheckLog() + listingUpToMissingJvm(view, data, "-Xms32M\n-Xmx" + xmx + "M\n"));
    EXPECT_EQ(result.err, failureReportSeen(build, "Can't find jvm.dll!"));
    EXPECT_EQ(result.exitCode, failedExitCode(build));
}

INSTANTIATE_FOR_EVERY_PROGRAM(MemorySettings, kMemoryCases);

}  // namespace
}  // namespace launcher::testing
