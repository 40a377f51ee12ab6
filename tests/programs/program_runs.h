// What the tests of the built programs share: the build and variant a test
// runs, the launch log that a program writes up to the loading of jvm.dll, and
// the failure report it leaves on standard error.
#ifndef LAUNCHER_TESTS_PROGRAM_RUNS_H
#define LAUNCHER_TESTS_PROGRAM_RUNS_H

#include "test_support.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

namespace launcher::testing {

// The application folder as one program sees it: the program folder in the
// build's own form (with its trailing separator, or empty) and the variant.
struct ProgramView {
    Build build;
    Variant variant;
    std::string folder;

    bool graphical() const { return variant == Variant::Graphical; }
    // A file of the application folder named as the program names it.
    std::string path(const std::string& relative) const;
    // The text with "{F}" turned into the program folder, "{/}" into the
    // folder separator and "{;}" into the class path separator.
    std::string expand(const std::string& text) const;
};

// The view of a program run by its full path from the application folder.
ProgramView viewOf(Build build, Variant variant, const AppFolder& app);

// Skips the test when the tests were configured without the build's programs.
#define SKIP_UNLESS_BUILT(build)                                           \
    do {                                                                   \
        if ((build) == Build::Windows && !windowsBuildAvailable()) {       \
            GTEST_SKIP() << "the Windows programs' tests are left out";    \
        }                                                                  \
    } while (false)

// "Exe name is:" with the base name for the graphical program; nothing for the console one.
std::string exeNameLog(const ProgramView& view, const std::string& baseName);
std::string productFileLog(const ProgramView& view, bool found);
// The choice of the configuration file and the "Looking for config file in " line.
// ownConfigFound: whether the graphical program found <base name>.config.
std::string configChoiceLog(const ProgramView& view, const std::string& baseName, bool ownConfigFound);
// The name of the configuration file the program reads ("loader64.config" or the own one).
std::string configFileRead(const ProgramView& view, const std::string& baseName, bool ownConfigFound);
std::string configMissingLog(const ProgramView& view, const std::string& configName);
// The base name of a program installed under its own file name: "launcher"
// from launcher.exe, "laun" from the Linux file launcher.
std::string installedBaseName(Build build);
// The log of a program installed under its own file name, without a
// configuration file of its base name, up to the "Looking for config file in "
// line of loader64.config.
std::string logUpToConfigFile(const ProgramView& view, bool productFileFound);
std::string memorySettingsLog(const std::string& path, bool found);
// "Check Java Version..." and, on a failing check, "Error: #<number>".
std::string runtimeCheckLog(std::optional<int> errorNumber = std::nullopt);
// The settings listing with the data lines after the JRE path, the option
// listing, and the failing load of the missing jvm.dll.
std::string listingUpToMissingJvm(const ProgramView& view, const std::string& dataLines,
                                  const std::string& optionLines);

// A product line whose fold is the given 32-bit pattern, if the build's fold
// constants reach it.
std::optional<std::string> productLineFoldingTo(std::uint32_t code);

// The name of a test of a table: the case's title, the build and the variant.
template <typename Case>
std::string caseName(const ::testing::TestParamInfo<std::tuple<Case, Build, Variant>>& info) {
    return std::string(std::get<0>(info.param).title) + "_" + buildName(std::get<1>(info.param)) + "_" +
           variantName(std::get<2>(info.param));
}

// Every case of a table for every build and both variants.
#define INSTANTIATE_FOR_EVERY_PROGRAM(suite, cases)                                                      \
    INSTANTIATE_TEST_SUITE_P(Programs, suite,                                                            \
                             ::testing::Combine(::testing::ValuesIn(cases),                              \
                                                ::testing::Values(Build::Linux, Build::Windows),         \
                                                ::testing::Values(Variant::Graphical, Variant::Console)), \
                             caseName<std::decay_t<decltype(cases[0])>>)

// The name of a test without a table: the build and the variant.
std::string programName(const ::testing::TestParamInfo<std::tuple<Build, Variant>>& info);

// A test without a table for every build and both variants.
#define INSTANTIATE_FOR_EVERY_BUILD_AND_VARIANT(suite)                                                   \
    INSTANTIATE_TEST_SUITE_P(Programs, suite,                                                            \
                             ::testing::Combine(::testing::Values(Build::Linux, Build::Windows),         \
                                                ::testing::Values(Variant::Graphical, Variant::Console)), \
                             programName)

}  // namespace launcher::testing

#endif
