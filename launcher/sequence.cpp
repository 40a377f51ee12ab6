#include "launcher/sequence.h"

#include "launcher/bootstrap_class.h"
#include "launcher/config_file.h"
#include "launcher/jvm.h"
#include "launcher/launch_log.h"
#include "launcher/platform.h"
#include "launcher/product_code.h"
#include "launcher/splash.h"
#include "launcher/vm_options.h"

namespace launcher {

namespace {
const std::size_t kExtensionLength = 4;
// The runtime's library folder: what its virtual machine and splash screen
// libraries import lies there.
const char kRuntimeLibraryFolder[] = "jre/bin";
}  // namespace

std::string programFolderOf(const std::string& programPath) {
    const std::size_t separator = platform::lastFolderSeparator(programPath);
    return separator == std::string::npos ? std::string() : programPath.substr(0, separator + 1);
}

// A name of fewer than four characters has no extension to drop: the base name
// is then empty, and the program looks for ".config" before "loader64.config".
std::string programBaseNameOf(const std::string& programPath) {
    const std::size_t separator = platform::lastFolderSeparator(programPath);
    const std::string name = separator == std::string::npos ? programPath : programPath.substr(separator + 1);
    return name.size() < kExtensionLength ? std::string() : name.substr(0, name.size() - kExtensionLength);
}

int runLaunch(LaunchState& state, int argc, char** argv) {
    // Whether the launch log reaches a reader is never checked: a log that
    // leads nowhere must not end the launch.
    const bool brokenPipeIgnored = platform::ignoreBrokenPipe();
    // Without an argument vector the program has no path: its files are then
    // looked for in the current folder.
    const std::string programPath = argc > 0 && argv != nullptr && argv[0] != nullptr ? argv[0] : "";
    state.programFolder = programFolderOf(programPath);
    if (state.program == Program::Graphical) {
        state.baseName = programBaseNameOf(programPath);
        logLine(state, "Exe name is:", state.baseName);
    }

    state.settings.productCode = readProductCode(state);
    if (state.program == Program::Graphical) {
        chooseConfigFile(state);
    } else {
        useDefaultConfigFile(state);
    }
    if (!readConfigFile(state)) {
        return kStatusConfigMissing;
    }
    if (!checkJavaVersion(state)) {
        return kStatusFailed;
    }
    buildVmOptions(state);
    platform::findLibraryImportsIn(state.programFolder + platform::localName(kRuntimeLibraryFolder));
    showSplashScreen(state);
    if (!createJavaVm(state)) {
        return kStatusFailed;
    }
    // The application and the processes it starts get the default handling of
    // a broken pipe back; a failed creation ends the launch, so only here.
    if (brokenPipeIgnored) {
        platform::stopIgnoringBrokenPipe();
    }
    return runBootstrapClass(state, argc, argv);
}

int launchMain(Program program, int argc, char** argv) {
    LaunchState state(program);
    return runLaunch(state, argc, argv);
}

}  // namespace launcher
