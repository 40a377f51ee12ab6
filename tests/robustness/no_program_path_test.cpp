// A launch without a program path: an empty argument vector from the parent
// (Linux since 5.18 hands the program {""} instead), or argc 0 with argv
// {nullptr} given to the launch directly. Every file is then looked up in the
// current folder.
#include "robustness_support.h"

#include "in_process_launch.h"
#include "launcher/sequence.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

namespace launcher::testing {
namespace {

// The current folder of the test process for the lifetime of the object.
class CurrentFolder {
public:
    explicit CurrentFolder(const std::string& path) : saved_(std::filesystem::current_path()) {
        std::filesystem::current_path(path);
    }
    ~CurrentFolder() { std::filesystem::current_path(saved_); }

private:
    std::filesystem::path saved_;
};

// Standard output of this process (file descriptor 1, where the virtual
// machine's System.out writes) goes into a file for the lifetime of the object.
class StandardOutputToFile {
public:
    explicit StandardOutputToFile(const std::string& path) {
        std::fflush(stdout);
        saved_ = dup(STDOUT_FILENO);
        const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(file, STDOUT_FILENO);
        close(file);
    }
    ~StandardOutputToFile() {
        std::fflush(stdout);
        dup2(saved_, STDOUT_FILENO);
        close(saved_);
    }
    StandardOutputToFile(const StandardOutputToFile&) = delete;
    StandardOutputToFile& operator=(const StandardOutputToFile&) = delete;

private:
    int saved_ = -1;
};

// Runs the launch in this process with argc 0 and argv {nullptr}.
int launchWithoutArguments(TestLaunch& launch) {
    char* noArguments[] = {nullptr};
    return runLaunch(launch.state, 0, noArguments);
}

void installApplication(const AppFolder& app) {
    app.installMatchingRuntime();
    installJava(app);
    app.write("loader64.config", javaSettings());
}

TEST(NoProgramPath, EmptyArgumentVectorLaunchesFromTheCurrentFolder) {
    for (const Variant variant : {Variant::Console, Variant::Graphical}) {
        SCOPED_TRACE(variantName(variant));
        TempFolder root;
        AppFolder app(root);
        installApplication(app);
        const std::string program = app.installProgram(Build::Linux, variant);
        ProcessOptions options;
        options.emptyArgumentVector = true;
        options.workingFolder = app.path();
        const ProcessResult result = runProgram(Build::Linux, program, {}, options);

        EXPECT_FALSE(reportsBreakage(result.err)) << result.err;
        EXPECT_EQ(result.exitCode, 0) << result.err;
        const std::vector<std::string> start =
            variant == Variant::Console
                ? std::vector<std::string>{"Looking for product file in product64.config",
                                           "Looking for config file in loader64.config"}
                : std::vector<std::string>{"Exe name is:", "Looking for product file in product64.config",
                                           "Could not find config file .config",
                                           "Looking for config file in loader64.config"};
        EXPECT_TRUE(holdsLines(result.out, start)) << result.out;
        EXPECT_TRUE(holdsLines(result.out, {"JRE:", "jre/bin/server/jvm.dll"}));
        EXPECT_EQ(lastLines(result.out, 2),
                  (std::vector<std::string>{"trying to find classes...", "Loader.main:app.jar"}));
    }
}

TEST(NoProgramPath, NoArgumentsAtAllReachLoaderMain) {
    TempFolder root;
    AppFolder app(root);
    installApplication(app);
    CurrentFolder current(app.path());

    TestLaunch launch(Program::Console);
    const std::string javaOutput = root / "java-output";
    int status = -2;
    {
        StandardOutputToFile toFile(javaOutput);
        status = launchWithoutArguments(launch);
    }

    EXPECT_EQ(status, 0) << launch.logText();
    // Loader.main received exactly one argument: the jar path.
    EXPECT_EQ(readFile(javaOutput), "Loader.main:app.jar\n");
    EXPECT_TRUE(shownMessageBoxes().empty());
    EXPECT_EQ(linesOf(launch.logText()).front(), "Looking for product file in product64.config");
    EXPECT_EQ(lastLines(launch.logText(), 1), std::vector<std::string>{"trying to find classes..."});
}

TEST(NoProgramPath, NoArgumentsAndNoConfigurationEndWithStatusOne) {
    TempFolder root;
    CurrentFolder current(root.path());

    TestLaunch launch(Program::Graphical);
    const int status = launchWithoutArguments(launch);

    EXPECT_EQ(status, kStatusConfigMissing);
    EXPECT_EQ(launch.logText(),
              "Exe name is:\n"
              "Looking for product file in product64.config\n"
              "Could not open product file product64.config!\n"
              "Could not find config file .config\n"
              "Looking for config file in loader64.config\n"
              "Error. Could not open config file loader64.config!\n");
    EXPECT_EQ(shownMessageBoxes(), std::vector<std::string>{failureBoxText("Could not open config file.")});
}

}  // namespace
}  // namespace launcher::testing
