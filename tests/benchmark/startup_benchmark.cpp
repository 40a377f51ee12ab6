// startup_benchmark [--runs N]
//
// Measures the time from process start to the first line that the Java program
// prints, for the Linux console launcher and for "java -Xms32M -cp <jar> <Main>"
// of the same JDK, in interleaved runs, and prints both medians and their
// ratio. Fails only when a program does not print its line.
#include "test_support.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace {

using launcher::testing::AppFolder;
using launcher::testing::TempFolder;

const char kFirstLine[] = "first line from Java";
const char kMainClass[] = "FirstLine";

// Starts the program and answers the milliseconds until it wrote the line
// kFirstLine on standard output; nothing when it never did. Waits for the end
// of the process either way.
std::optional<double> millisecondsToFirstLine(const std::vector<std::string>& argv) {
    int outPipe[2];
    if (pipe2(outPipe, O_CLOEXEC) != 0) {
        return std::nullopt;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> pointers;
    for (const std::string& argument : argv) {
        pointers.push_back(const_cast<char*>(argument.c_str()));
    }
    pointers.push_back(nullptr);

    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(outPipe[1]);
    if (spawned != 0) {
        close(outPipe[0]);
        return std::nullopt;
    }

    std::optional<double> elapsed;
    std::string line;
    char buffer[4096];
    ssize_t got = 0;
    while ((got = read(outPipe[0], buffer, sizeof buffer)) > 0) {
        for (ssize_t i = 0; i < got && !elapsed; ++i) {
            if (buffer[i] != '\n') {
                line.push_back(buffer[i]);
                continue;
            }
            if (line == kFirstLine) {
                elapsed = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            }
            line.clear();
        }
    }
    close(outPipe[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return elapsed;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

int runsFromArguments(int argc, char** argv) {
    int runs = 10;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0) {
            runs = std::max(1, std::atoi(argv[i + 1]));
        }
    }
    return runs;
}

// An application folder in which the console launcher starts the Loader that
// prints the line.
std::string installLauncherApplication(const AppFolder& app) {
    const std::string program = app.installWithRealJvm(launcher::testing::Variant::Console,
                                                       "[CLASS]\nLoader.class\n[JAR]\nfirst-line.jar\n");
    launcher::testing::copyFile(LAUNCHER_BENCHMARK_LOADER, app.file("Loader.class"));
    launcher::testing::copyFile(LAUNCHER_BENCHMARK_JAR, app.file("first-line.jar"));
    return program;
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = runsFromArguments(argc, argv);
    TempFolder root;
    AppFolder app(root);
    const std::vector<std::string> launcherCommand{installLauncherApplication(app), "an argument"};
    const std::vector<std::string> javaCommand{LAUNCHER_BENCHMARK_JAVA, "-Xms32M", "-cp", LAUNCHER_BENCHMARK_JAR,
                                               kMainClass};

    std::vector<double> launcherTimes;
    std::vector<double> javaTimes;
    for (int run = 0; run < runs; ++run) {
        const std::optional<double> launcherTime = millisecondsToFirstLine(launcherCommand);
        const std::optional<double> javaTime = millisecondsToFirstLine(javaCommand);
        if (!launcherTime || !javaTime) {
            std::fprintf(stderr, "run %d: %s printed no \"%s\"\n", run + 1, launcherTime ? "java" : "the launcher",
                         kFirstLine);
            return 1;
        }
        launcherTimes.push_back(*launcherTime);
        javaTimes.push_back(*javaTime);
    }

    const double launcherMedian = median(launcherTimes);
    const double javaMedian = median(javaTimes);
    const std::string javaLabel = std::string("java -Xms32M -cp first-line.jar ") + kMainClass + ":";
    std::printf("start to first Java line, median of %d runs each:\n", runs);
    std::printf("  %-45s %8.1f ms\n", "launcher-console:", launcherMedian);
    std::printf("  %-45s %8.1f ms\n", javaLabel.c_str(), javaMedian);
    std::printf("  %-45s %8.2f\n", "ratio launcher / java:", launcherMedian / javaMedian);
    return 0;
}
