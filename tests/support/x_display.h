// A virtual X display for the tests that look at what appears on screen, and
// the tools they use on it: screenshots, pixel counts, a program left running.
#ifndef LAUNCHER_TESTS_X_DISPLAY_H
#define LAUNCHER_TESTS_X_DISPLAY_H

#include "test_support.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <future>
#include <string>

namespace launcher::testing {

// An Xvfb server of its own (screen 1024x768, 24-bit colour), stopped with the object.
class VirtualDisplay {
public:
    VirtualDisplay();
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // The value for DISPLAY, e.g. ":3".
    const std::string& name() const { return name_; }

private:
    int pid_ = -1;
    std::string name_;
};

// Runs a command with DISPLAY set to the display.
ProcessResult runOnDisplay(const VirtualDisplay& display, std::vector<std::string> argv);

// Saves the whole screen to a picture file; its format follows the extension.
void takeScreenshot(const VirtualDisplay& display, const std::string& path);

struct Rgb {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
};

// How many pixels of a PPM (P6, 8-bit) picture have exactly this colour.
std::size_t countPixelsOfColour(const std::string& ppmPath, Rgb colour);

// Where the tests leave pictures for people to look at; made when asked for.
std::string testOutputFolder();

// A program started now whose result is collected later.
class RunningProgram {
public:
    RunningProgram(Build build, const std::string& programPath, std::vector<std::string> arguments,
                   ProcessOptions options);
    ~RunningProgram();

    bool hasEnded() const;
    // Waits for the end (at most the run's own time-out) and gives the result.
    ProcessResult result();

private:
    std::future<ProcessResult> run_;
};

// Asks again and again, until it is true or the deadline has passed: for
// something that another process brings about in its own time.
bool eventually(const std::function<bool()>& condition, int seconds = 60);

}  // namespace launcher::testing

#endif
