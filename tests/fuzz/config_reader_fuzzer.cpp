// The configuration reader on any bytes, read through a stream that may fail at
// a position the input chooses: it reads as the file cut there, takes at most
// 256 class path entries and parameter lines, keeps every value within a line's
// 255 characters without a zero byte, and the option list built from it keeps
// the appended options' room.
#include "fuzz_support.h"

#include "launcher/config_file.h"
#include "launcher/vm_options.h"

#include <optional>
#include <ostream>

namespace {

using launcher::fuzzing::require;

void requireLineText(const std::string& text) {
    require(text.size() <= launcher::kMaxLineLength);
    require(text.find('\0') == std::string::npos);
}

void requireOptionalLineText(const std::optional<std::string>& text) {
    if (text) {
        requireLineText(*text);
    }
}

bool sameSettings(const launcher::LaunchState& a, const launcher::LaunchState& b) {
    const launcher::LaunchSettings& x = a.settings;
    const launcher::LaunchSettings& y = b.settings;
    return x.classFile == y.classFile && x.jarFile == y.jarFile && x.xmx == y.xmx && x.xss == y.xss &&
           x.relMemConfPath == y.relMemConfPath && x.classPath == y.classPath && x.useSplash == y.useSplash &&
           x.productCode == y.productCode && a.vmOptions == b.vmOptions;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const launcher::fuzzing::FuzzedFile file(data, size);
    std::ostream nowhere(nullptr);
    launcher::LaunchState state(launcher::Program::Console);
    state.log = &nowhere;
    auto config = file.failingStream();
    launcher::readConfigLines(config, state);

    launcher::LaunchState cutState(launcher::Program::Console);
    cutState.log = &nowhere;
    auto cutConfig = file.cutStream();
    launcher::readConfigLines(cutConfig, cutState);
    require(sameSettings(state, cutState));

    const launcher::LaunchSettings& settings = state.settings;
    requireOptionalLineText(settings.classFile);
    requireOptionalLineText(settings.jarFile);
    requireOptionalLineText(settings.relMemConfPath);
    require(!settings.xmx || launcher::fuzzing::allDigits(*settings.xmx));
    require(!settings.xss || launcher::fuzzing::allDigits(*settings.xss));
    require(settings.classPath.size() <= launcher::kMaxClassPathEntries);
    for (const std::string& entry : settings.classPath) {
        require(!entry.empty());
        requireLineText(entry);
    }
    require(state.vmOptions.size() <= launcher::kMaxVmParameters);
    for (const std::string& parameter : state.vmOptions) {
        require(!parameter.empty());
        requireLineText(parameter);
    }

    const std::size_t parameters = state.vmOptions.size();
    state.programFolder = "/opt/app/";
    launcher::buildVmOptions(state);
    require(state.vmOptions.size() >= parameters + 1 && state.vmOptions.size() <= parameters + 4);
    return 0;
}
