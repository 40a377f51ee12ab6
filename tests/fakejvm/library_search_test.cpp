// Where the Windows programs let the loader find the libraries that the
// runtime's libraries import: in the runtime's jre\bin, never in a current
// folder other than the program folder. Stand-ins of tests/testlibs/imports
// under Wine: a virtual machine library (and a splash screen library) that
// import testjvm_import.dll, which answers -7. The virtual machine library
// loads only when that import is found, and then fails the creation with -7.
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace launcher::testing {
namespace {

using Lines = std::vector<std::string>;

const char kImportName[] = "testjvm_import.dll";
const char kConfig[] = "[CLASS]\nLoader.class\n[JAR]\napp.jar\n";

// How the program is started, and from which current folder.
enum class Start {
    FullPathFromElsewhere,      // by its full path, from a folder beside the application's
    BareNameFromProgramFolder,  // by its bare name, from its own folder: the program folder is empty
    RelativePathFromAbove,      // as app\<program>, from the folder above: the program folder is relative
};

struct SearchCase {
    const char* title;
    Start start;
    // Where testjvm_import.dll lies, below the folder that holds the
    // application folder "app" and the other current folder "elsewhere".
    const char* importFolder;
    bool splash;       // [USESPLASH], with the importing splash screen library
    bool importFound;  // else the virtual machine library cannot be loaded
};

void PrintTo(const SearchCase& searchCase, std::ostream* out) {
    *out << searchCase.title;
}

const SearchCase kCases[] = {
    {"ImportInRuntimeBin", Start::FullPathFromElsewhere, "app/jre/bin", false, true},
    {"ImportInCurrentFolderOnly", Start::FullPathFromElsewhere, "elsewhere", false, false},
    {"SplashImportInRuntimeBin", Start::FullPathFromElsewhere, "app/jre/bin", true, true},
    {"BareNameImportInRuntimeBin", Start::BareNameFromProgramFolder, "app/jre/bin", false, true},
    {"RelativePathImportInRuntimeBin", Start::RelativePathFromAbove, "app/jre/bin", false, true},
    // The import in the program's own folder, which Windows always searches:
    // jvm.dll itself, named relative to the current folder, is still loaded
    // although the current folder is out of the search.
    {"RelativePathImportInProgramFolder", Start::RelativePathFromAbove, "app", false, true},
};

std::string importingLibrariesFolder() {
    return windowsBuildFolder() + "/testlibs/imports";
}

// The program folder as the program names it: Windows form, with its
// trailing separator, or empty.
std::string programFolderSeen(Start start, const AppFolder& app) {
    switch (start) {
    case Start::FullPathFromElsewhere:
        return pathSeenBy(Build::Windows, app.path()) + "\\";
    case Start::BareNameFromProgramFolder:
        return "";
    case Start::RelativePathFromAbove:
        return "app\\";
    }
    return "";
}

ProcessResult startProgram(Start start, Variant variant, const TempFolder& root, const AppFolder& app,
                           const std::string& programPath) {
    ProcessOptions options;
    const std::string name = programFileName(Build::Windows, variant);
    switch (start) {
    case Start::FullPathFromElsewhere:
        options.workingFolder = root / "elsewhere";
        return runProgram(Build::Windows, programPath, {}, options);
    case Start::BareNameFromProgramFolder:
        options.workingFolder = app.path();
        return runProgram(Build::Windows, "cmd", {"/c", name}, options);
    case Start::RelativePathFromAbove:
        options.workingFolder = root.path();
        return runProgram(Build::Windows, "cmd", {"/c", "app\\" + name}, options);
    }
    return {};
}

// The launch log from "Starting JVM" on: the splash step and the virtual machine's.
Lines expectedTail(const SearchCase& searchCase, Variant variant, const std::string& programFolder) {
    Lines lines = {"Starting JVM", ""};
    if (searchCase.splash) {
        lines.insert(lines.end(), {"Trying splash screen", "loading splashscreen.dll...",
                                   "SplashInit called, import answers -7",
                                   "SplashLoadFile called with lib\\splash.png, import answers -7"});
    } else {
        lines.push_back("No splash screen used");
    }
    lines.insert(lines.end(), {"Initialize Java VM...", "loading jvm.dll..."});
    if (searchCase.importFound) {
        lines.push_back("Fehler bei Ausf\xC3\xBChrung der CreateJavaVM Methode...-7");
    } else if (variant == Variant::Graphical) {
        lines.push_back("Error: Can't find jvm.dll:" + programFolder + "jre\\bin\\server\\jvm.dll");
    } else {
        lines.push_back("Error: Can't find jvm.dll!");
    }
    return lines;
}

Lines tailFromStartingJvm(const std::string& out) {
    const Lines lines = linesOf(out);
    const auto start = std::find(lines.begin(), lines.end(), "Starting JVM");
    return {start, lines.end()};
}

class LibrarySearch : public ::testing::TestWithParam<std::tuple<SearchCase, Variant>> {};

TEST_P(LibrarySearch, ImportsOfTheRuntimesLibrariesComeFromItsBinFolder) {
    const auto& [searchCase, variant] = GetParam();
    if (!windowsBuildAvailable()) {
        GTEST_SKIP() << "the Windows programs' tests are left out";
    }
    const std::string libraries = importingLibrariesFolder();
    for (const char* file : {kImportName, "testjvm_importing.dll", "splash_importing.dll"}) {
        ASSERT_TRUE(std::filesystem::is_regular_file(libraries + "/" + file))
            << libraries << "/" << file
            << " is missing: build the Windows test libraries (tools/build) into " << windowsBuildFolder();
    }
    TempFolder root;
    AppFolder app(root);
    makeFolder(root / "elsewhere");
    const std::string program = app.installProgram(Build::Windows, variant);
    app.installMatchingRuntime();
    app.write("loader64.config", std::string(kConfig) + (searchCase.splash ? "[USESPLASH]\n" : ""));
    copyFile(libraries + "/testjvm_importing.dll", app.file("jre/bin/server/jvm.dll"));
    if (searchCase.splash) {
        copyFile(libraries + "/splash_importing.dll", app.file("jre/bin/splashscreen.dll"));
    }
    copyFile(libraries + "/" + kImportName, root / searchCase.importFolder + "/" + kImportName);

    const ProcessResult result = startProgram(searchCase.start, variant, root, app, program);

    const Lines expected = expectedTail(searchCase, variant, programFolderSeen(searchCase.start, app));
    EXPECT_EQ(joinedLines(tailFromStartingJvm(result.out)), joinedLines(expected)) << result.out;
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.exitCode, failedExitCode(Build::Windows));
}

std::string caseName(const ::testing::TestParamInfo<std::tuple<SearchCase, Variant>>& info) {
    return std::string(std::get<0>(info.param).title) + "_Windows_" + variantName(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(WindowsPrograms, LibrarySearch,
                         ::testing::Combine(::testing::ValuesIn(kCases),
                                            ::testing::Values(Variant::Graphical, Variant::Console)),
                         caseName);

}  // namespace
}  // namespace launcher::testing
