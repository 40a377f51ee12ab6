/*
 * Builds, piece by piece, the exact standard output the launcher programs are expected to write,
 * so a test can compare a run's output with a concatenation of these helpers. A ProgramView holds
 * the build, the variant and the program folder. viewOf makes one from an AppFolder, and each log
 * helper uses it to name files the way that build's program does and to choose the lines only the
 * graphical variant writes. Every helper returns whole lines, each ending in a newline through
 * line(). The file also searches, meeting in the middle over lowercase letters, for a product line
 * whose fold is a given 32-bit pattern.
 */
#include "program_runs.h"

#include "build_settings.h"
#include "launcher/product_code.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace launcher::testing {

namespace {

// Ends a log line with the newline the programs write after each message, so the helpers below
// return whole lines that join directly.
std::string line(const std::string& text) {
    return text + "\n";
}

}  // namespace

std::string ProgramView::path(const std::string& relative) const {
    // The folder already carries its trailing separator (see viewOf), so nothing is put between it
    // and the name.
    return folder + relativeNameFor(build, relative);
}

std::string ProgramView::expand(const std::string& text) const {
    // Each marker gets a pass of its own, so "{F}lib{/}a.jar" becomes the folder, "lib", the
    // build's folder separator and "a.jar".
    std::string result = replaceAll(text, "{F}", folder);
    result = replaceAll(result, "{/}", std::string(1, folderSeparatorOf(build)));
    return replaceAll(result, "{;}", std::string(1, classPathSeparatorOf(build)));
}

ProgramView viewOf(Build build, Variant variant, const AppFolder& app) {
    // Appends the separator so that path() and "{F}" can put a file name straight after the
    // folder.
    return {build, variant, pathSeenBy(build, app.path()) + folderSeparatorOf(build)};
}

std::string exeNameLog(const ProgramView& view, const std::string& baseName) {
    return view.graphical() ? line("Exe name is:" + baseName) : "";
}

std::string productFileLog(const ProgramView& view, bool found) {
    const std::string path = view.path("product64.config");
    // The failure line comes only when the file was not found, and it repeats the same path
    // followed by "!".
    return line("Looking for product file in " + path) + (found ? "" : line("Could not open product file " + path + "!"));
}

std::string configFileRead(const ProgramView& view, const std::string& baseName, bool ownConfigFound) {
    // Only the graphical program reads <base name>.config. The console program reads
    // loader64.config even when ownConfigFound is true.
    return view.graphical() && ownConfigFound ? baseName + ".config" : "loader64.config";
}

std::string configChoiceLog(const ProgramView& view, const std::string& baseName, bool ownConfigFound) {
    std::string log;
    // A graphical program without its own config first reports that miss and then falls back to
    // loader64.config. The console program goes straight to the "Looking for" line.
    if (view.graphical() && !ownConfigFound) {
        log += line("Could not find config file " + view.path(baseName + ".config"));
    }
    return log + line("Looking for config file in " + view.path(configFileRead(view, baseName, ownConfigFound)));
}

std::string installedBaseName(Build build) {
    return build == Build::Windows ? "launcher" : "laun";
}

std::string logUpToConfigFile(const ProgramView& view, bool productFileFound) {
    const std::string baseName = installedBaseName(view.build);
    // Passes ownConfigFound as false, so the last line always names loader64.config. For a Windows
    // graphical run the log is "Exe name is:launcher", the product file lines, the miss of
    // launcher.config, then the loader64.config line.
    return exeNameLog(view, baseName) + productFileLog(view, productFileFound) + configChoiceLog(view, baseName, false);
}

std::string programName(const ::testing::TestParamInfo<std::tuple<Build, Variant>>& info) {
    // Joins the build's and the variant's names with "_" to name the parameterised test.
    return std::string(buildName(std::get<0>(info.param))) + "_" + variantName(std::get<1>(info.param));
}

std::string configMissingLog(const ProgramView& view, const std::string& configName) {
    return line("Error. Could not open config file " + view.path(configName) + "!");
}

std::string memorySettingsLog(const std::string& path, bool found) {
    // Takes the path itself rather than a view, so the caller decides how the file is named.
    return line("Looking for user memory settings in " + path) +
           (found ? "" : line("Could not open user memory settings file " + path + "!"));
}

std::string runtimeCheckLog(std::optional<int> errorNumber) {
    // Without an error number only the first line is written, as for a check that passes.
    return line("Check Java Version...") + (errorNumber ? line("Error: #" + std::to_string(*errorNumber)) : "");
}

std::string listingUpToMissingJvm(const ProgramView& view, const std::string& dataLines,
                                  const std::string& optionLines) {
    const std::string jvmPath = view.path("jre/bin/server/jvm.dll");
    // The listing opens with an empty line. dataLines go right after the JRE path and optionLines
    // after "VM PARAMS:", so each of their lines must bring its own newline. Only the graphical
    // program names the jvm.dll path in the final error.
    return "\nUsing following data:\nJRE:\n" + line(jvmPath) + dataLines + "VM PARAMS:\n" + optionLines +
           "\nStarting JVM\n\n"
           "No splash screen used\n"
           "Initialize Java VM...\n"
           "loading jvm.dll...\n" +
           (view.graphical() ? line("Error: Can't find jvm.dll:" + jvmPath) : line("Error: Can't find jvm.dll!"));
}

namespace {

// Left parts are five letters long. The table holds the first 2^21 = 2,097,152 of them by index,
// fewer than all 26^5 = 11,881,376.
const int kLeftLength = 5;
const std::uint32_t kLeftCount = 1u << 21;

// The letters of a line numbered by index, in base 26.
std::string lettersOf(std::uint32_t index, int length) {
    std::string letters(static_cast<std::size_t>(length), 'a');
    // Writes the lowest base-26 digit first: index 27 with length 2 gives "bb", and index 0 gives
    // all 'a'. Digits beyond length are dropped.
    for (char& letter : letters) {
        letter = static_cast<char>('a' + index % 26);
        index /= 26;
    }
    return letters;
}

std::uint32_t foldOf(const std::string& line) {
    // Takes the fold's bit pattern as unsigned, so a fold of -1 becomes 0xFFFFFFFF and the
    // arithmetic below wraps modulo 2^32.
    return static_cast<std::uint32_t>(foldProductCode(line));
}

std::optional<std::string> lineWithRightLength(std::uint32_t code, int rightLength) {
    // shift ends as kFoldBase^rightLength modulo 2^32, and rightCount as 26^rightLength: 456,976
    // right parts for length 4 and 11,881,376 for length 5.
    std::uint32_t shift = 1;
    std::uint32_t rightCount = 1;
    for (int i = 0; i < rightLength; ++i) {
        shift *= build::kFoldBase;
        rightCount *= 26;
    }
    std::vector<std::pair<std::uint32_t, std::uint32_t>> lefts;
    // Reserving the whole table up front avoids regrowth while about two million pairs are added.
    // The table is rebuilt on each call.
    lefts.reserve(kLeftCount);
    for (std::uint32_t index = 0; index < kLeftCount; ++index) {
        lefts.emplace_back(foldOf(lettersOf(index, kLeftLength)) * shift, index);
    }
    // Sorting by the shifted fold, then by index, lets lower_bound find a left part in logarithmic
    // time. Among equal folds the smallest index comes first.
    std::sort(lefts.begin(), lefts.end());
    for (std::uint32_t index = 0; index < rightCount; ++index) {
        const std::string right = lettersOf(index, rightLength);
        // Unsigned subtraction wraps, so wanted is the shifted left fold that would complete this
        // right part modulo 2^32.
        const std::uint32_t wanted = code - foldOf(right);
        // Index 0 sorts no later than any entry with the same fold, so lower_bound lands on the
        // first match if there is one.
        const auto found = std::lower_bound(lefts.begin(), lefts.end(), std::make_pair(wanted, 0u));
        if (found != lefts.end() && found->first == wanted) {
            return lettersOf(found->second, kLeftLength) + right;
        }
    }
    // No left part in the table completes any right part of this length.
    return std::nullopt;
}

}  // namespace

// Meets in the middle: the fold of left + right is fold(left) * base^length(right)
// + fold(right), so a table of left parts answers which one completes a given
// right part. Both lengths of the whole line are tried, since odd letter values
// with an odd base fold a line of n letters to a code of n's parity.
std::optional<std::string> productLineFoldingTo(std::uint32_t code) {
    // Tries 9-letter lines before 10-letter ones and returns the first line found.
    for (const int rightLength : {4, 5}) {
        if (std::optional<std::string> line = lineWithRightLength(code, rightLength)) {
            return line;
        }
    }
    return std::nullopt;
}

}  // namespace launcher::testing
