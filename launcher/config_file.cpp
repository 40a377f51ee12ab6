/*
 * Turns a configuration file into the launch settings. chooseConfigFile or useDefaultConfigFile
 * sets the path first; readConfigFile then opens it, hands the stream to readConfigLines and
 * finishes with the memory settings. readConfigLines keeps a current section, switched by any line
 * holding a key of kKeys, and passes every other non-comment line to takeValueLine, which stores
 * it in that section's field.
 */
#include "launcher/config_file.h"

#include "launcher/launch_log.h"
#include "launcher/memory_settings.h"
#include "launcher/product_code.h"
#include "launcher/text_lines.h"

namespace launcher {

namespace {

const char kDefaultConfigName[] = "loader64.config";
const char kConfigExtension[] = ".config";

enum class Section { Neutral, BootstrapClass, VmParameters, Jar, ClassPath, MaxHeap, StackSize, Product, MemoryFolder };

struct Key {
    const char* text;
    Section section;
    bool asksForSplash;
};

// Searched in this order: the first key that a line holds wins.
// "[USESPLASH]" sets the flag and returns to the neutral section.
const Key kKeys[] = {
    {"[CLASS]", Section::BootstrapClass, false},
    {"[VMPARAMS]", Section::VmParameters, false},
    {"[JAR]", Section::Jar, false},
    {"[CLASSPATH]", Section::ClassPath, false},
    {"[XMX]", Section::MaxHeap, false},
    {"[XSS]", Section::StackSize, false},
    {"[USESPLASH]", Section::Neutral, true},
    {"[PRODUCT]", Section::Product, false},
    {"[RELMEMCONFPATH]", Section::MemoryFolder, false},
};

// Matches anywhere in the line, so the rest of a key line is never a value; null marks a value
// line.
const Key* findKey(const std::string& line) {
    for (const Key& key : kKeys) {
        if (line.find(key.text) != std::string::npos) {
            return &key;
        }
    }
    return nullptr;
}

// The first line of a section wins: later lines, even in a repeated section, leave the field as it
// is, and an empty line counts as a value.
void takeFirst(std::optional<std::string>& field, const std::string& line) {
    if (!field) {
        field = line;
    }
}

void takeValueLine(Section section, const std::string& line, LaunchState& state) {
    LaunchSettings& settings = state.settings;
    switch (section) {
        case Section::Neutral:
            break;
        case Section::BootstrapClass:
            takeFirst(settings.classFile, line);
            break;
        case Section::VmParameters:
            // Empty lines are skipped here and in the class path; lines past the limit are dropped
            // without a log line.
            if (!line.empty() && state.vmOptions.size() < kMaxVmParameters) {
                state.vmOptions.push_back(line);
            }
            break;
        case Section::Jar:
            takeFirst(settings.jarFile, line);
            break;
        case Section::ClassPath:
            if (!line.empty() && settings.classPath.size() < kMaxClassPathEntries) {
                settings.classPath.push_back(line);
            }
            break;
        case Section::MaxHeap:
            // Only the leading digits are kept, so "512m" is stored as "512".
            takeFirst(settings.xmx, leadingDigits(line));
            break;
        case Section::StackSize:
            takeFirst(settings.xss, leadingDigits(line));
            break;
        case Section::Product:
            // A code of 0 counts as unset, so a line that folds to 0 lets the next product line
            // try again.
            if (settings.productCode == 0) {
                settings.productCode = foldProductCode(line);
            }
            break;
        case Section::MemoryFolder:
            takeFirst(settings.relMemConfPath, line);
            break;
    }
}

}  // namespace

void chooseConfigFile(LaunchState& state) {
    // With the program folder "/opt/app/" and base name "tool", the path tried is
    // "/opt/app/tool.config".
    const std::string ownConfig = state.programFolder + state.baseName + kConfigExtension;
    if (openSettingsFile(ownConfig).is_open()) {
        state.configPath = ownConfig;
        return;
    }
    logLine(state, "Could not find config file ", ownConfig);
    useDefaultConfigFile(state);
}

void useDefaultConfigFile(LaunchState& state) {
    state.configPath = state.programFolder + kDefaultConfigName;
}

void readConfigLines(std::istream& config, LaunchState& state) {
    Section section = Section::Neutral;
    // Splash and class path are reset before reading; vmOptions keeps what it holds, and parameter
    // lines are appended behind it.
    state.settings.useSplash = false;
    state.settings.classPath.clear();
    for (;;) {
        const TextLine line = readTextLine(config, kMaxLineLength);
        // Only a non-empty line starting with '#' is a comment; an empty line still reaches
        // takeValueLine.
        if (line.text.empty() || line.text[0] != '#') {
            if (const Key* key = findKey(line.text)) {
                section = key->section;
                if (key->asksForSplash) {
                    state.settings.useSplash = true;
                }
            } else {
                takeValueLine(section, line.text, state);
            }
        }
        // The line that ends the file is handled before the loop stops, so a last line without a
        // newline is kept.
        if (line.endOfFile) {
            break;
        }
    }
}

bool readConfigFile(LaunchState& state) {
    logLine(state, "Looking for config file in ", state.configPath);
    std::ifstream config = openSettingsFile(state.configPath);
    if (!config.is_open()) {
        reportFailure(state, "Could not open config file.", "Error. Could not open config file ", state.configPath, "!");
        return false;
    }
    readConfigLines(config, state);
    // Comes after the configuration: memorySettingsPath needs "[RELMEMCONFPATH]", and the memory
    // file's heap size replaces one from "[XMX]".
    readMemorySettings(state);
    return true;
}

}  // namespace launcher
