// Helpers of the in-process tests: a launch state whose log and message boxes
// are captured, and temporary changes of environment variables.
#ifndef LAUNCHER_TESTS_IN_PROCESS_LAUNCH_H
#define LAUNCHER_TESTS_IN_PROCESS_LAUNCH_H

#include "launcher/launch_state.h"

#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace launcher::testing {

// The texts of the message boxes shown since the last TestLaunch was made.
std::vector<std::string>& shownMessageBoxes();
// For each of those boxes, the launch log as it stood when the box was shown.
std::vector<std::string>& logsWhenBoxesShown();

// A launch state of the program (the graphical one unless told) whose log goes
// into a string and whose failure reports are recorded instead of shown.
struct TestLaunch {
    explicit TestLaunch(Program program = Program::Graphical);
    ~TestLaunch();
    TestLaunch(const TestLaunch&) = delete;
    TestLaunch& operator=(const TestLaunch&) = delete;

    std::string logText() const { return log.str(); }

    std::ostringstream log;
    LaunchState state;
};

// Sets or removes environment variables for the lifetime of the object and
// puts the earlier values back afterwards.
class EnvironmentOverride {
public:
    EnvironmentOverride() = default;
    ~EnvironmentOverride();
    EnvironmentOverride(const EnvironmentOverride&) = delete;
    EnvironmentOverride& operator=(const EnvironmentOverride&) = delete;

    // nullopt removes the variable.
    void set(const std::string& name, const std::optional<std::string>& value);

private:
    std::map<std::string, std::optional<std::string>> saved_;
};

}  // namespace launcher::testing

#endif
