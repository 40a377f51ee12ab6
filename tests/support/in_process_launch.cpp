/*
 * Captures what an in-process launch shows. Each TestLaunch points its state's log at its own
 * string stream and its message box hook at recordMessageBox, which keeps each box's text and a
 * copy of the newest TestLaunch's log in two function-local lists. Making a TestLaunch clears both
 * lists, so they hold only the boxes shown since then. EnvironmentOverride saves each variable's
 * first value and puts all of them back when destroyed.
 */
#include "in_process_launch.h"

#include <cstdlib>

namespace launcher::testing {

namespace {

// The log of the last TestLaunch made.
const std::ostringstream* currentLog = nullptr;

void recordMessageBox(const std::string& text) {
    shownMessageBoxes().push_back(text);
    logsWhenBoxesShown().push_back(currentLog == nullptr ? "" : currentLog->str());
}

std::optional<std::string> currentValue(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    return value == nullptr ? std::nullopt : std::optional<std::string>(value);
}

void applyValue(const std::string& name, const std::optional<std::string>& value) {
    if (value) {
        setenv(name.c_str(), value->c_str(), 1);
    } else {
        unsetenv(name.c_str());
    }
}

}  // namespace

std::vector<std::string>& shownMessageBoxes() {
    static std::vector<std::string> texts;
    return texts;
}

std::vector<std::string>& logsWhenBoxesShown() {
    static std::vector<std::string> logs;
    return logs;
}

TestLaunch::TestLaunch(Program program) : state(program) {
    state.log = &log;
    state.showMessageBox = recordMessageBox;
    currentLog = &log;
    shownMessageBoxes().clear();
    logsWhenBoxesShown().clear();
}

TestLaunch::~TestLaunch() {
    // If an older TestLaunch is destroyed after a newer one was made, currentLog keeps pointing at
    // the newer log.
    if (currentLog == &log) {
        currentLog = nullptr;
    }
}

EnvironmentOverride::~EnvironmentOverride() {
    for (const auto& [name, value] : saved_) {
        applyValue(name, value);
    }
}

void EnvironmentOverride::set(const std::string& name, const std::optional<std::string>& value) {
    saved_.emplace(name, currentValue(name));  // keeps the first, original value
    applyValue(name, value);
}

}  // namespace launcher::testing
