// The splash screen step with stand-in splash libraries, in both builds and
// both programs: what it logs, where in the launch log, what it calls, and that
// the launch goes on whatever the library lacks.
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace launcher::testing {
namespace {

// The lines between "Starting JVM" with its empty line and "Initialize Java VM...".
std::vector<std::string> splashStepOf(const std::vector<std::string>& log) {
    const std::vector<std::string> before = {"Starting JVM", ""};
    const auto start = std::search(log.begin(), log.end(), before.begin(), before.end());
    if (start == log.end()) {
        return {"(no \"Starting JVM\" line)"};
    }
    const auto end = std::find(start + 2, log.end(), "Initialize Java VM...");
    if (end == log.end()) {
        return {"(no \"Initialize Java VM...\" line)"};
    }
    return {start + 2, end};
}

std::string standInSplashLibrary(Build build, const std::string& variant) {
    const std::string folder = build == Build::Linux ? LAUNCHER_TEST_SPLASH_LIBRARIES : windowsBuildFolder() + "/testlibs/splash";
    return folder + "/splash_" + variant + ".dll";
}

std::string imagePathSeenBy(Build build) {
    return relativeNameFor(build, "lib/splash.png");
}

const char kConfig[] = "[CLASS]\nLoader.class\n[JAR]\napp.jar\n";

struct SplashCase {
    const char* name;
    const char* configExtra;  // appended to the configuration
    const char* library;      // stand-in installed as the runtime's; nullptr: none
    // The step's lines; "<image>" stands for the image path in the build's form.
    std::vector<std::string> step;
};

std::ostream& operator<<(std::ostream& out, const SplashCase& splashCase) {
    return out << splashCase.name;
}

const SplashCase kCases[] = {
    {"NotAskedFor", "", "both", {"No splash screen used"}},
    {"NoLibrary",
     "[USESPLASH]\n",
     nullptr,
     {"Trying splash screen", "loading splashscreen.dll...", "Error: Can't find splashscreen.dll!"}},
    {"BothEntryPoints",
     "[USESPLASH]\n",
     "both",
     {"Trying splash screen", "loading splashscreen.dll...", "SplashInit called", "SplashLoadFile called with <image>"}},
    {"AskedForTwice",
     "[USESPLASH]\n[XMX]\n512\n[USESPLASH]\n",
     "both",
     {"Trying splash screen", "loading splashscreen.dll...", "SplashInit called", "SplashLoadFile called with <image>"}},
    {"WithoutSplashInit",
     "[USESPLASH]\n",
     "load_file_only",
     {"Trying splash screen", "loading splashscreen.dll...", "Error: Can't find function SplashInit!",
      "SplashLoadFile called with <image>"}},
    {"WithoutSplashLoadFile",
     "[USESPLASH]\n",
     "init_only",
     {"Trying splash screen", "loading splashscreen.dll...", "SplashInit called",
      "Error: Can't find function SplashLoadFile!"}},
    {"WithoutEitherEntryPoint",
     "[USESPLASH]\n",
     "neither",
     {"Trying splash screen", "loading splashscreen.dll...", "Error: Can't find function SplashInit!",
      "Error: Can't find function SplashLoadFile!"}},
};

std::vector<std::string> expectedStep(Build build, const SplashCase& splashCase) {
    std::vector<std::string> lines;
    for (const std::string& line : splashCase.step) {
        const std::size_t at = line.find("<image>");
        lines.push_back(at == std::string::npos ? line : line.substr(0, at) + imagePathSeenBy(build));
    }
    return lines;
}

class SplashStep : public ::testing::TestWithParam<SplashCase> {};

// No virtual machine library is installed: the launch goes on from the splash
// step to the virtual machine and ends there with -1.
TEST_P(SplashStep, LogsItsLinesBetweenOptionsAndVirtualMachineAndGoesOn) {
    const SplashCase& splashCase = GetParam();
    for (Build build : availableBuilds()) {
        for (Variant variant : {Variant::Graphical, Variant::Console}) {
            SCOPED_TRACE(std::string(buildName(build)) + " " + variantName(variant));
            TempFolder root;
            AppFolder app(root);
            const std::string program = app.installProgram(build, variant);
            app.installMatchingRuntime();
            app.write("loader64.config", std::string(kConfig) + splashCase.configExtra);
            if (splashCase.library != nullptr) {
                copyFile(standInSplashLibrary(build, splashCase.library), app.file("jre/bin/splashscreen.dll"));
            }

            const ProcessResult result = runProgram(build, program, {});
            const std::vector<std::string> log = linesOf(result.out);

            EXPECT_EQ(splashStepOf(log), expectedStep(build, splashCase)) << result.out;
            const std::vector<std::string> goesOn = {"Initialize Java VM...", "loading jvm.dll..."};
            EXPECT_NE(std::search(log.begin(), log.end(), goesOn.begin(), goesOn.end()), log.end()) << result.out;
            EXPECT_EQ(result.exitCode, failedExitCode(build));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Libraries, SplashStep, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<SplashCase>& info) { return info.param.name; });

// The image path is handed over relative, the same whatever folder the program
// was started from and whatever the current folder is; the library itself is
// found in the program folder.
TEST(SplashImagePath, IsRelativeWhateverTheProgramFolder) {
    for (Build build : availableBuilds()) {
        TempFolder root;
        AppFolder app(root, "deep/er folder/app");
        const std::string program = app.installProgram(build, Variant::Console);
        app.installMatchingRuntime();
        app.write("loader64.config", std::string(kConfig) + "[USESPLASH]\n");
        copyFile(standInSplashLibrary(build, "load_file_only"), app.file("jre/bin/splashscreen.dll"));
        const std::string expected = "SplashLoadFile called with " + imagePathSeenBy(build);

        struct Start {
            const char* what;
            std::string programPath;
            std::string currentFolder;
        };
        // Windows programs see a bare name as an empty program folder; a Linux
        // program must be named with a folder to be started at all.
        const std::string relativePath = build == Build::Windows ? programFileName(build, Variant::Console)
                                                                 : "./" + programFileName(build, Variant::Console);
        const Start starts[] = {
            {"full path from elsewhere", program, root.path()},
            {"full path from the program folder", program, app.path()},
            {"relative path from the program folder", relativePath, app.path()},
        };
        for (const Start& start : starts) {
            SCOPED_TRACE(std::string(buildName(build)) + ", " + start.what);
            ProcessOptions options;
            options.workingFolder = start.currentFolder;
            const ProcessResult result = runProgram(build, start.programPath, {}, options);
            const std::vector<std::string> step = splashStepOf(linesOf(result.out));
            EXPECT_NE(std::find(step.begin(), step.end(), expected), step.end()) << result.out;
        }
    }
}

// With a program folder, the library is looked for only there: a library in
// the current folder's jre is not taken.
TEST(SplashLibrary, IsLookedForInTheProgramFolderOnly) {
    for (Build build : availableBuilds()) {
        SCOPED_TRACE(buildName(build));
        TempFolder root;
        AppFolder app(root);
        AppFolder elsewhere(root, "elsewhere");
        const std::string program = app.installProgram(build, Variant::Console);
        app.installMatchingRuntime();
        app.write("loader64.config", std::string(kConfig) + "[USESPLASH]\n");
        copyFile(standInSplashLibrary(build, "both"), elsewhere.file("jre/bin/splashscreen.dll"));
        ProcessOptions options;
        options.workingFolder = elsewhere.path();
        const ProcessResult result = runProgram(build, program, {}, options);
        const std::vector<std::string> step = splashStepOf(linesOf(result.out));
        EXPECT_EQ(step, (std::vector<std::string>{"Trying splash screen", "loading splashscreen.dll...",
                                                  "Error: Can't find splashscreen.dll!"}))
            << result.out;
    }
}

}  // namespace
}  // namespace launcher::testing
