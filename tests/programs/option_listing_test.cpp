// The whole settings and option listing of a launch, for settings files with
// LF and with CRLF line ends.
#include "program_runs.h"

#include <filesystem>
#include <ostream>

namespace launcher::testing {
namespace {

// Texts: "{rel}" stands for a per-user folder name of the test's own; in the
// expected listing "{F}", "{/}" and "{;}" stand for the program folder, the
// folder separator and the class path separator.
struct ListingCase {
    const char* title;
    // When set, every settings file of the case is written with CRLF line ends instead of LF.
    bool crlf;
    std::string config;
    // nullopt writes no per-user file, so the configured maximum heap size stays in the listing.
    std::optional<std::string> userMemoryFile;  // memory.config in the per-user folder
    std::string dataLines;
    // Expected option lines, with the {F}, {/} and {;} placeholders filled in by view.expand.
    std::string optionLines;
};

void PrintTo(const ListingCase& listingCase, std::ostream* out) {
    *out << listingCase.title;
}

const char kRealisticConfig[] =
    "# Settings of the application\n"
    "[CLASS]\n"
    "boot/Loader.class\n"
    "[JAR]\n"
    "app.jar\n"
    "[VMPARAMS]\n"
    "-Dapp.mode=production\n"
    "\n"
    "-Dfile.encoding=UTF-8\n"
    "[CLASSPATH]\n"
    "lib/app.jar\n"
    "#lib/commented.jar\n"
    "\n"
    "lib/extra dir/util.jar\n"
    "[XMX]\n"
    "512\n"
    "[XSS]\n"
    "4\n"
    "[RELMEMCONFPATH]\n"
    "{rel}\n";

// The listing has its own order, not the file's: CLASSPATH comes last although the file names it
// before XMX. XMX is 1536, from the per-user memory.config, not the configured 512.
const char kRealisticData[] =
    "CLASS:\nboot/Loader.class\n"
    "JAR:\napp.jar\n"
    "XMX:\n1536\n"
    "XSS:\n4\n"
    "RELMEMCONFPATH:\n{rel}\n"
    "CLASSPATH:\nlib/app.jar\nlib/extra dir/util.jar\n";

// Each class path entry is prefixed with the program folder and joined by the class path
// separator; -Xms32M is always listed, and XSS 4 becomes -Xss4M.
const char kRealisticOptions[] =
    "-Dapp.mode=production\n"
    "-Dfile.encoding=UTF-8\n"
    "-Djava.class.path={F}lib/app.jar{;}{F}lib/extra dir/util.jar\n"
    "-Xms32M\n"
    "-Xmx1536M\n"
    "-Xss4M\n";

// Sections whose first line is empty list an empty value, and the second line "ignored.class" is
// not taken. The expected listing also shows XMX "abc" and XSS "-1" as empty, which gives -XmxM
// and -XssM.
const char kEmptyValuesConfig[] = "[CLASS]\n\nignored.class\n[JAR]\n\n[XMX]\nabc\n[XSS]\n-1\n";
const char kEmptyValuesData[] = "CLASS:\n\nJAR:\n\nXMX:\n\nXSS:\n\n";
const char kEmptyValuesOptions[] = "-Xms32M\n-XmxM\n-XssM\n";

const ListingCase kListingCases[] = {
    {"Realistic", false, kRealisticConfig, "1536\n", kRealisticData, kRealisticOptions},
    {"RealisticCrlf", true, kRealisticConfig, "1536\n", kRealisticData, kRealisticOptions},
    {"SetButEmptyValues", false, kEmptyValuesConfig, std::nullopt, kEmptyValuesData, kEmptyValuesOptions},
    {"SetButEmptyValuesCrlf", true, kEmptyValuesConfig, std::nullopt, kEmptyValuesData, kEmptyValuesOptions},
};

class OptionListing : public ::testing::TestWithParam<std::tuple<ListingCase, Build, Variant>> {};

TEST_P(OptionListing, ListsSettingsAndOptionsInOrder) {
    const auto& [listingCase, build, variant] = GetParam();
    SKIP_UNLESS_BUILT(build);
    TempFolder root;
    AppFolder app(root);
    // The temporary folder's own name serves as the per-user folder name, so it differs from test
    // to test.
    const std::string rel = std::filesystem::path(root.path()).filename().string();
    const std::string lineEnd = listingCase.crlf ? "\r\n" : "\n";
    const auto settingsText = [&](const std::string& text) {
        // {rel} is replaced before the line ends are converted.
        return replaceAll(replaceAll(text, "{rel}", rel), "\n", lineEnd);
    };

    // The per-user folder: HOMEDRIVE + HOMEPATH, the folder drive/home of the test's own.
    ProcessOptions options;
    options.environment["HOMEDRIVE"] = pathSeenBy(build, root / "drive");
    options.environment["HOMEPATH"] = relativeNameFor(build, "/home");
    if (listingCase.userMemoryFile) {
        // HOMEDRIVE, HOMEPATH and the RELMEMCONFPATH value together name this file.
        writeFile(root / ("drive/home/" + rel + "/memory.config"), settingsText(*listingCase.userMemoryFile));
    }
    app.write("product64.config", settingsText("demo\n"));
    // The runtime size is matched to the product "demo", so the runtime check passes.
    app.installRuntimeOfSize(runtimeSizeFor("demo"));
    app.write("loader64.config", settingsText(listingCase.config));
    const std::string program = app.installProgram(build, variant);

    const ProcessResult result = runProgram(build, program, {"--user-argument"}, options);

    const ProgramView view = viewOf(build, variant, app);
    // Without [RELMEMCONFPATH], the memory.config beside the program is looked for; the
    // empty-values cases write none there, so it is reported as not found.
    const bool perUser = listingCase.config.find("[RELMEMCONFPATH]") != std::string::npos;
    const std::string memoryPath =
        perUser ? pathSeenBy(build, root / ("drive/home/" + rel + "/memory.config"))
                : view.path("memory.config");
    EXPECT_EQ(result.out, logUpToConfigFile(view, true) +
                              memorySettingsLog(memoryPath, listingCase.userMemoryFile.has_value()) +
                              runtimeCheckLog() +
                              listingUpToMissingJvm(view, replaceAll(listingCase.dataLines, "{rel}", rel),
                                                    view.expand(listingCase.optionLines)));
    EXPECT_EQ(result.err, failureReportSeen(build, "Can't find jvm.dll!"));
    EXPECT_EQ(result.exitCode, failedExitCode(build));
}

// Each case runs for every build and program variant.
INSTANTIATE_FOR_EVERY_PROGRAM(OptionListing, kListingCases);

}  // namespace
}  // namespace launcher::testing
