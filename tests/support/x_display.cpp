/*
 * Starts a private Xvfb server for graphical tests and stops it again, runs commands against its
 * display, takes screenshots with the import command and counts the pixels of one colour in a
 * binary PPM picture. A VirtualDisplay owns the Xvfb process from construction to destruction, so
 * runOnDisplay and takeScreenshot need it alive. RunningProgram runs runProgram on another thread,
 * letting a test watch the screen with eventually until a condition holds and then collect the
 * result.
 */
#include "x_display.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace launcher::testing {

namespace {

// Reads the display number that Xvfb writes to the pipe once it is ready.
std::string readDisplayNumber(int fd) {
    std::string number;
    pollfd waiting{fd, POLLIN, 0};
    while (number.empty() || number.back() != '\n') {
        if (poll(&waiting, 1, 30000) <= 0) {
            break;
        }
        char c = 0;
        if (read(fd, &c, 1) != 1) {
            break;
        }
        number.push_back(c);
    }
    if (number.empty() || number.back() != '\n') {
        return "";
    }
    number.pop_back();
    return number;
}

}  // namespace

// With -displayfd 3, Xvfb picks a free display itself and writes its number to descriptor 3, here
// the pipe's write end; its standard streams go to /dev/null.
VirtualDisplay::VirtualDisplay() {
    int ready[2];
    if (pipe(ready) != 0) {
        throw std::runtime_error("pipe");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, ready[1], 3);
    std::vector<std::string> argv = {"Xvfb", "-displayfd", "3", "-screen", "0", "1024x768x24", "-nolisten", "tcp"};
    std::vector<char*> pointers;
    for (std::string& argument : argv) {
        pointers.push_back(argument.data());
    }
    pointers.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, "Xvfb", &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write end must close so that a read ends at once if Xvfb exits without writing,
    // instead of waiting for the poll to time out.
    close(ready[1]);
    if (spawned != 0) {
        close(ready[0]);
        throw std::runtime_error("cannot start Xvfb");
    }
    pid_ = pid;
    const std::string number = readDisplayNumber(ready[0]);
    close(ready[0]);
    if (number.empty()) {
        throw std::runtime_error("Xvfb gave no display");
    }
    // A written "99\n" becomes ":99", the form DISPLAY takes.
    name_ = ":" + number;
}

VirtualDisplay::~VirtualDisplay() {
    if (pid_ > 0) {
        // Reaping after SIGTERM leaves no finished Xvfb process behind between tests.
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
}

ProcessResult runOnDisplay(const VirtualDisplay& display, std::vector<std::string> argv) {
    ProcessOptions options;
    options.argv = std::move(argv);
    options.environment["DISPLAY"] = display.name();
    options.timeoutSeconds = 60;
    return runProcess(options);
}

void takeScreenshot(const VirtualDisplay& display, const std::string& path) {
    const ProcessResult shot = runOnDisplay(display, {"import", "-window", "root", "-depth", "8", path});
    if (shot.exitCode != 0) {
        throw std::runtime_error("screenshot failed: " + shot.err);
    }
}

std::size_t countPixelsOfColour(const std::string& ppmPath, Rgb colour) {
    std::ifstream in(ppmPath, std::ios::binary);
    std::string magic;
    int width = 0;
    int height = 0;
    int maximum = 0;
    in >> magic >> width >> height >> maximum;
    in.get();  // the one white-space character before the pixels
    if (!in || magic != "P6" || maximum != 255) {
        throw std::runtime_error("not an 8-bit PPM picture: " + ppmPath);
    }
    std::size_t count = 0;
    char pixel[3];
    // Each pixel is three bytes: red, green, blue; a partial last pixel ends the loop uncounted.
    while (in.read(pixel, 3)) {
        if (static_cast<std::uint8_t>(pixel[0]) == colour.red && static_cast<std::uint8_t>(pixel[1]) == colour.green &&
            static_cast<std::uint8_t>(pixel[2]) == colour.blue) {
            ++count;
        }
    }
    return count;
}

std::string testOutputFolder() {
    makeFolder(LAUNCHER_TEST_OUTPUT_DIR);
    return LAUNCHER_TEST_OUTPUT_DIR;
}

RunningProgram::RunningProgram(Build build, const std::string& programPath, std::vector<std::string> arguments,
                               ProcessOptions options)
    : run_(std::async(std::launch::async, [=] { return runProgram(build, programPath, arguments, options); })) {}

// Waits for the program to end even when result was never taken.
RunningProgram::~RunningProgram() {
    if (run_.valid()) {
        run_.wait();
    }
}

bool RunningProgram::hasEnded() const {
    return run_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

// The result can be taken only once; afterwards run_ is no longer valid, which the destructor
// checks.
ProcessResult RunningProgram::result() {
    return run_.get();
}

// The condition is tested at least once, even with zero seconds, then about every 100 ms until it
// holds or the deadline has passed.
bool eventually(const std::function<bool()>& condition, int seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return true;
}

}  // namespace launcher::testing
