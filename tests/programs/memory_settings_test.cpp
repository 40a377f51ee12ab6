// Where the memory settings file is looked for, and how its first line replaces
// the configured maximum heap size.
#include "program_runs.h"

#include <filesystem>
#include <ostream>

namespace launcher::testing {
namespace {

// Environment values: nullopt leaves the variable unset; "{drive}" stands for
// a folder of the test's own.
struct MemoryCase {
    const char* title;
    std::optional<std::string> relMemConfPath;  // "{rel}" stands for a name of the test's own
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

bool homeFullySet(const MemoryCase& memoryCase) {
    return memoryCase.homeDrive && !memoryCase.homeDrive->empty() && memoryCase.homePath &&
           !memoryCase.homePath->empty();
}

class MemorySettings : public ::testing::TestWithParam<std::tuple<MemoryCase, Build, Variant>> {};

TEST_P(MemorySettings, ReadsFirstLineOfTheChosenFileOnly) {
    const auto& [memoryCase, build, variant] = GetParam();
    SKIP_UNLESS_BUILT(build);
    if (build == Build::Windows && memoryCase.relMemConfPath && !homeFullySet(memoryCase)) {
        GTEST_SKIP() << "Wine sets HOMEDRIVE and HOMEPATH itself";
    }
    TempFolder root;
    AppFolder app(root);
    const std::string drive = root / "drive";
    // A name of the test's own, so that tests sharing Wine's user folder meet nowhere.
    const std::string uniqueName = std::filesystem::path(root.path()).filename().string();
    const std::string rel =
        memoryCase.relMemConfPath ? (*memoryCase.relMemConfPath == "{rel}" ? uniqueName : "") : "";

    ProcessOptions options;
    for (const auto& [name, value] : {std::pair{"HOMEDRIVE", memoryCase.homeDrive},
                                      std::pair{"HOMEPATH", memoryCase.homePath}}) {
        options.environment[name] = value && *value == "{drive}" ? std::optional<std::string>(drive) : value;
    }
    const std::string nativeHome = drive + memoryCase.homePath.value_or("");
    const HomeFolder home = build == Build::Windows ? wineHome() : HomeFolder{nativeHome, nativeHome};
    const char separator = folderSeparatorOf(build);
    const std::string userFolder = home.unixFolder + "/" + rel;
    // Wine's user folder lies outside the test's temporary folder.
    std::optional<RemovedAtEnd> removeUserFolder;
    if (build == Build::Windows && !rel.empty()) {
        removeUserFolder.emplace(userFolder);
    }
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
                                       ? home.seenPath + separator + rel + separator + "memory.config"
                                       : view.path("memory.config");
    const bool found = memoryCase.readsUserPath ? memoryCase.userFile : memoryCase.programFolderFile;
    const std::string xmx = !found ? "512" : memoryCase.readsUserPath ? "2048" : "1024";
    const std::string data =
        "XMX:\n" + xmx + "\n" + (memoryCase.relMemConfPath ? "RELMEMCONFPATH:\n" + rel + "\n" : std::string());
    EXPECT_EQ(result.out, logUpToConfigFile(view, true) + memorySettingsLog(memoryPath, found) +
                              runtimeCheckLog() + listingUpToMissingJvm(view, data, "-Xms32M\n-Xmx" + xmx + "M\n"));
    EXPECT_EQ(result.err, failureReportSeen(build, "Can't find jvm.dll!"));
    EXPECT_EQ(result.exitCode, kFailedExitCode);
}

INSTANTIATE_FOR_EVERY_PROGRAM(MemorySettings, kMemoryCases);

}  // namespace
}  // namespace launcher::testing
