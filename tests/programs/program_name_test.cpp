// The program's own name and path: the "Exe name is:" line, the choice of the
// configuration file, and the program folder of a program started by a bare
// name or a relative path.
#include "program_runs.h"

#include "in_process_launch.h"

#include <cstdlib>
#include <ostream>
#include <utility>
#include <vector>

namespace launcher::testing {
namespace {

struct NamingCase {
    const char* title;
    const char* windowsFile;
    const char* windowsBaseName;
    const char* linuxFile;
    const char* linuxBaseName;
    // Configuration files ("{base}" stands for the base name) and the bootstrap
    // class each one names; an empty name makes an empty file.
    std::vector<std::pair<std::string, std::string>> configFiles;
};

void PrintTo(const NamingCase& namingCase, std::ostream* out) {
    *out << namingCase.title;
}

const NamingCase kNamingCases[] = {
    {"OwnConfig", "launcher.exe", "launcher", "launcher", "laun",
     {{"{base}.config", "own.class"}, {"loader64.config", "shared.class"}}},
    {"OwnConfigEmpty", "launcher.exe", "launcher", "launcher", "laun",
     {{"{base}.config", ""}, {"loader64.config", "shared.class"}}},
    {"OnlyLoaderConfig", "launcher.exe", "launcher", "launcher", "laun", {{"loader64.config", "shared.class"}}},
    {"NoConfig", "launcher.exe", "launcher", "launcher", "laun", {}},
    {"OwnConfigOnly", "launcher.exe", "launcher", "launcher", "laun", {{"{base}.config", "own.class"}}},
    {"OtherName", "myapp.exe", "myapp", "myapp", "m",
     {{"{base}.config", "own.class"}, {"loader64.config", "shared.class"}}},
    // The four characters are dropped unseen: "launcher.config" is not the program's own.
    {"NameWithoutExtension", "launcher", "laun", "launcher", "laun",
     {{"launcher.config", "full-name.class"}, {"loader64.config", "shared.class"}}},
    {"FourCharacterName", "abcd", "", "abcd", "", {{".config", "dot.class"}, {"loader64.config", "shared.class"}}},
};

class ProgramName : public ::testing::TestWithParam<std::tuple<NamingCase, Build, Variant>> {};

TEST_P(ProgramName, ChoosesConfigurationFileByBaseName) {
    const auto& [namingCase, build, variant] = GetParam();
    SKIP_UNLESS_BUILT(build);
    const std::string fileName = build == Build::Windows ? namingCase.windowsFile : namingCase.linuxFile;
    const std::string baseName = build == Build::Windows ? namingCase.windowsBaseName : namingCase.linuxBaseName;
    TempFolder root;
    AppFolder app(root);
    app.installMatchingRuntime();
    std::map<std::string, std::string> classOfConfig;
    for (const auto& [name, className] : namingCase.configFiles) {
        const std::string configName = name == "{base}.config" ? baseName + ".config" : name;
        app.write(configName, className.empty() ? "" : "[CLASS]\n" + className + "\n");
        classOfConfig[configName] = className;
    }
    const std::string program = app.installProgram(build, variant, fileName);

    const ProcessResult result = runProgram(build, program, {});

    const ProgramView view = viewOf(build, variant, app);
    const bool ownConfigFound = classOfConfig.count(baseName + ".config") > 0;
    const std::string configName = configFileRead(view, baseName, ownConfigFound);
    const std::string head =
        exeNameLog(view, baseName) + productFileLog(view, true) + configChoiceLog(view, baseName, ownConfigFound);
    if (classOfConfig.count(configName) == 0) {
        EXPECT_EQ(result.out, head + configMissingLog(view, configName));
        EXPECT_EQ(result.err, failureReportSeen(build, "Could not open config file."));
        EXPECT_EQ(result.exitCode, exitCodeOf(build, kStatusConfigMissing));
        return;
    }
    const std::string className = classOfConfig[configName];
    const std::string classLines = className.empty() ? "" : "CLASS:\n" + className + "\n";
    EXPECT_EQ(result.out, head + memorySettingsLog(view.path("memory.config"), false) + runtimeCheckLog() +
                              listingUpToMissingJvm(view, classLines, "-Xms32M\n"));
    EXPECT_EQ(result.err, failureReportSeen(build, "Can't find jvm.dll!"));
    EXPECT_EQ(result.exitCode, failedExitCode(build));
}

INSTANTIATE_FOR_EVERY_PROGRAM(ProgramName, kNamingCases);

// Started without a folder in the path, or with a relative one: the program
// folder is empty or relative, and every file is named relative to the current
// folder. Wine keeps the program's path as given when cmd starts it, and so the
// base name is the name the program was started by, less four characters:
// "{stem}" is the Windows program's name without ".exe", which cmd completes.
struct StartCase {
    const char* title;
    bool fromAppFolder;  // else from the folder above it
    const char* linuxCommand;
    const char* windowsCommand;
    const char* folderSeen;  // the program folder in Linux form
};

void PrintTo(const StartCase& startCase, std::ostream* out) {
    *out << startCase.title;
}

const StartCase kStartCases[] = {
    {"BareName", true, "{program}", "{program}", ""},
    {"RelativePath", false, "app/{program}", "app\\{program}", "app/"},
};

// A Linux program has no extension to leave out.
const StartCase kWindowsStartCases[] = {
    {"BareNameWithoutExtension", true, "", "{stem}", ""},
};

std::string withProgram(const std::string& command, const std::string& program) {
    const std::string stem = program.substr(0, program.rfind(".exe"));
    return replaceAll(replaceAll(command, "{program}", program), "{stem}", stem);
}

// The base name the graphical program derives from the name in the command.
std::string baseNameStartedBy(const std::string& command) {
    const std::size_t separator = command.find_last_of("/\\");
    const std::string name = separator == std::string::npos ? command : command.substr(separator + 1);
    return name.size() < 4 ? "" : name.substr(0, name.size() - 4);
}

ProcessResult startBy(const StartCase& startCase, Build build, Variant variant, const TempFolder& root,
                      const AppFolder& app) {
    ProcessOptions options;
    options.workingFolder = startCase.fromAppFolder ? app.path() : root.path();
    const std::string program = programFileName(build, variant);
    // The application folder comes first on PATH, so that a bare program name is found there.
    if (build == Build::Windows) {
        options.environment["PATH"] = pathSeenBy(build, app.path()) + ";C:\\windows\\system32;C:\\windows";
        return runProgram(build, "cmd", {"/c", withProgram(startCase.windowsCommand, program)}, options);
    }
    const char* searched = std::getenv("PATH");
    EnvironmentOverride path;
    path.set("PATH", app.path() + ":" + (searched == nullptr ? "" : searched));
    return runProgram(build, withProgram(startCase.linuxCommand, program), {}, options);
}

class ProgramStart : public ::testing::TestWithParam<std::tuple<StartCase, Build, Variant>> {};

TEST_P(ProgramStart, NamesEveryFileRelativeToTheProgramFolderAsGiven) {
    const auto& [startCase, build, variant] = GetParam();
    SKIP_UNLESS_BUILT(build);
    TempFolder root;
    AppFolder app(root);
    app.installMatchingRuntime();
    app.write("loader64.config",
              "[JAR]\napp.jar\n[CLASSPATH]\nlib/a.jar\nlib/b.jar\n[XMX]\n512\n");
    app.write("memory.config", "768\n");
    app.installProgram(build, variant);

    const ProcessResult result = startBy(startCase, build, variant, root, app);

    const ProgramView view{build, variant, relativeNameFor(build, startCase.folderSeen)};
    const std::string command = withProgram(build == Build::Windows ? startCase.windowsCommand : startCase.linuxCommand,
                                             programFileName(build, variant));
    const std::string baseName = baseNameStartedBy(command);
    EXPECT_EQ(result.out,
              exeNameLog(view, baseName) + productFileLog(view, true) + configChoiceLog(view, baseName, false) +
                  memorySettingsLog(view.path("memory.config"), true) + runtimeCheckLog() +
                  listingUpToMissingJvm(view, "JAR:\napp.jar\nXMX:\n768\nCLASSPATH:\nlib/a.jar\nlib/b.jar\n",
                                        view.expand("-Djava.class.path={F}lib/a.jar{;}{F}lib/b.jar\n"
                                                    "-Xms32M\n-Xmx768M\n")));
    EXPECT_EQ(result.err, failureReportSeen(build, "Can't find jvm.dll!"));
    EXPECT_EQ(result.exitCode, failedExitCode(build));
}

INSTANTIATE_FOR_EVERY_PROGRAM(ProgramStart, kStartCases);
INSTANTIATE_TEST_SUITE_P(WindowsPrograms, ProgramStart,
                         ::testing::Combine(::testing::ValuesIn(kWindowsStartCases), ::testing::Values(Build::Windows),
                                            ::testing::Values(Variant::Graphical, Variant::Console)),
                         caseName<StartCase>);

// Found through PATH from another folder, a program started by its bare name
// has an empty program folder: it looks for its files in the current folder,
// not in the folder it was found in.
class ProgramFoundOnPath : public ::testing::TestWithParam<std::tuple<Build, Variant>> {};

TEST_P(ProgramFoundOnPath, LooksForItsFilesInTheCurrentFolder) {
    const auto& [build, variant] = GetParam();
    SKIP_UNLESS_BUILT(build);
    TempFolder root;
    AppFolder app(root);
    app.installMatchingRuntime();
    app.write("loader64.config", "[JAR]\napp.jar\n");
    app.installProgram(build, variant);
    const StartCase foundOnPath{"FoundOnPath", false, "{program}", "{program}", ""};

    const ProcessResult result = startBy(foundOnPath, build, variant, root, app);

    const ProgramView view{build, variant, ""};
    const std::string baseName = baseNameStartedBy(programFileName(build, variant));
    EXPECT_EQ(result.out, exeNameLog(view, baseName) + productFileLog(view, false) +
                              configChoiceLog(view, baseName, false) + configMissingLog(view, "loader64.config"));
    EXPECT_EQ(result.err, failureReportSeen(build, "Could not open config file."));
    EXPECT_EQ(result.exitCode, exitCodeOf(build, kStatusConfigMissing));
}

INSTANTIATE_FOR_EVERY_BUILD_AND_VARIANT(ProgramFoundOnPath);

}  // namespace
}  // namespace launcher::testing
