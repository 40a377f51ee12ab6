#include "launcher/vm_options.h"

#include "launcher/launch_log.h"
#include "launcher/platform.h"

namespace launcher {

namespace {

const char kJvmLibraryName[] = "jre/bin/server/jvm.dll";
const char kInitialHeapOption[] = "-Xms32M";

void listSetting(LaunchState& state, const char* label, const std::optional<std::string>& value) {
    if (value) {
        logLine(state, label);
        logLine(state, *value);
    }
}

void listSettings(LaunchState& state) {
    const LaunchSettings& settings = state.settings;
    logLine(state);
    logLine(state, "Using following data:");
    logLine(state, "JRE:");
    logLine(state, state.jvmLibraryPath);
    listSetting(state, "CLASS:", settings.classFile);
    listSetting(state, "JAR:", settings.jarFile);
    listSetting(state, "XMX:", settings.xmx);
    listSetting(state, "XSS:", settings.xss);
    listSetting(state, "RELMEMCONFPATH:", settings.relMemConfPath);
    if (!settings.classPath.empty()) {
        logLine(state, "CLASSPATH:");
        for (const std::string& entry : settings.classPath) {
            logLine(state, entry);
        }
    }
}

// A growing string: however many entries and however long the program folder,
// the class path option is never cut. Separators stand only between entries:
// the virtual machine reads the empty entry behind a trailing separator as the
// current folder, where anyone could have put a class.
std::string classPathOption(const LaunchState& state) {
    std::string option = "-Djava.class.path=";
    const std::vector<std::string>& entries = state.settings.classPath;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i > 0) {
            option += platform::kClassPathSeparator;
        }
        option += state.programFolder;
        option += entries[i];
    }
    return option;
}

void appendOptions(LaunchState& state) {
    const LaunchSettings& settings = state.settings;
    if (!settings.classPath.empty()) {
        state.vmOptions.push_back(classPathOption(state));
    }
    state.vmOptions.push_back(kInitialHeapOption);
    // The sizes are given room as they are: a value the virtual machine cannot
    // take is refused by it, with its own code in the creation's log line.
    if (settings.xmx) {
        state.vmOptions.push_back("-Xmx" + *settings.xmx + "M");
    }
    if (settings.xss) {
        state.vmOptions.push_back("-Xss" + *settings.xss + "M");
    }
}

void listOptions(LaunchState& state) {
    logLine(state, "VM PARAMS:");
    for (const std::string& option : state.vmOptions) {
        logLine(state, option);
    }
    logLine(state);
    logLine(state, "Starting JVM");
    logLine(state);
}

}  // namespace

void buildVmOptions(LaunchState& state) {
    state.jvmLibraryPath = state.programFolder + platform::localName(kJvmLibraryName);
    listSettings(state);
    appendOptions(state);
    listOptions(state);
}

}  // namespace launcher
