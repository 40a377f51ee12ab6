// The product code and the runtime check: where the code comes from, and which
// sizes of jre/lib/rt.jar match it.
#include "program_runs.h"

#include "launcher/product_code.h"

#include <ostream>

namespace launcher::testing {
namespace {

const std::uint64_t k4GiB = std::uint64_t{1} << 32;

struct RuntimeCase {
    const char* title;
    std::optional<std::string> productFile;  // its content, or no product file
    std::string config;                      // loader64.config
    std::optional<std::uint64_t> runtimeSize;  // size of rt.jar, or none
    std::optional<int> errorNumber;            // the failing check's number
};

void PrintTo(const RuntimeCase& runtimeCase, std::ostream* out) {
    *out << runtimeCase.title;
}

const RuntimeCase kRuntimeCases[] = {
    {"Matching", "demo\n", "", runtimeSizeFor("demo"), std::nullopt},
    {"RuntimeMissing", "demo\n", "", std::nullopt, 18},
    {"SizeOneMore", "demo\n", "", runtimeSizeFor("demo") + 1, 17},
    {"SizeOneLess", "demo\n", "", runtimeSizeFor("demo") - 1, 17},
    {"SizeBeyond4GiBCountsLowBits", "demo\n", "", k4GiB + runtimeSizeFor("demo"), std::nullopt},
    {"ProductFileWinsOverProductSection", "demo\n", "[PRODUCT]\nother\n", runtimeSizeFor("demo"), std::nullopt},
    {"ProductSectionIgnoredBesideProductFile", "demo\n", "[PRODUCT]\nother\n", runtimeSizeFor("other"), 17},
    {"ProductSectionWhenNoProductFile", std::nullopt, "[PRODUCT]\nother\n", runtimeSizeFor("other"), std::nullopt},
    {"ProductLineFoldingToZeroThenNext", std::nullopt, "[PRODUCT]\nUPPER 123\nother\nthird\n", runtimeSizeFor("other"),
     std::nullopt},
    {"ProductFileFoldingToZeroLeavesSection", "NO LOWER\n", "# [PRODUCT] comment\n[PRODUCT]\nother\n",
     runtimeSizeFor("other"), std::nullopt},
    {"ZeroCodeMatchesEmptyRuntime", std::nullopt, "", 0, std::nullopt},
    {"ZeroCodeMatches4GiB", std::nullopt, "", k4GiB, std::nullopt},
    {"ZeroCodeAgainstNonEmptyRuntime", std::nullopt, "", 1, 17},
    {"ZeroCodeRuntimeMissing", std::nullopt, "", std::nullopt, 18},
    // Settings files are 8-bit text: a zero byte ends a line. In a UTF-16 product
    // file with the low byte first, with or without a byte-order mark, it follows
    // the first character, which alone gives the code; with the high byte first
    // it comes before it, and the code is 0. A UTF-16 configuration holds no key.
    {"Utf16ProductFile", utf16LittleEndian("demo\r\n"), "", runtimeSizeFor("demo"), 17},
    {"Utf16ProductFileGivesItsFirstLetter", utf16LittleEndian("demo\r\n"), "", runtimeSizeFor("d"), std::nullopt},
    {"Utf16ProductFileWithoutMarkGivesItsFirstLetter", utf16LittleEndian("demo\r\n", false), "", runtimeSizeFor("d"),
     std::nullopt},
    {"Utf16BigEndianProductFileLeavesProductSection", utf16BigEndian("demo\r\n"), "[PRODUCT]\ndemo\n",
     runtimeSizeFor("demo"), std::nullopt},
    {"Utf16BigEndianProductFileWithoutMarkLeavesProductSection", utf16BigEndian("demo\r\n", false),
     "[PRODUCT]\ndemo\n", runtimeSizeFor("demo"), std::nullopt},
    {"Utf16ProductSection", std::nullopt, utf16LittleEndian("[PRODUCT]\r\nother\r\n"), runtimeSizeFor("other"), 17},
};

class RuntimeCheck : public ::testing::TestWithParam<std::tuple<RuntimeCase, Build, Variant>> {};

TEST_P(RuntimeCheck, ComparesRuntimeSizeWithProductCode) {
    const auto& [runtimeCase, build, variant] = GetParam();
    SKIP_UNLESS_BUILT(build);
    TempFolder root;
    AppFolder app(root);
    if (runtimeCase.productFile) {
        app.write("product64.config", *runtimeCase.productFile);
    }
    app.write("loader64.config", runtimeCase.config);
    if (runtimeCase.runtimeSize) {
        app.installRuntimeOfSize(*runtimeCase.runtimeSize);
    }
    const std::string program = app.installProgram(build, variant);

    const ProcessResult result = runProgram(build, program, {});

    const ProgramView view = viewOf(build, variant, app);
    const std::string head = logUpToConfigFile(view, runtimeCase.productFile.has_value()) +
                             memorySettingsLog(view.path("memory.config"), false) +
                             runtimeCheckLog(runtimeCase.errorNumber);
    if (runtimeCase.errorNumber) {
        EXPECT_EQ(result.out, head);
        EXPECT_EQ(result.err, failureReportSeen(build, "Error #" + std::to_string(*runtimeCase.errorNumber)));
    } else {
        EXPECT_EQ(result.out, head + listingUpToMissingJvm(view, "", "-Xms32M\n"));
        EXPECT_EQ(result.err, failureReportSeen(build, "Can't find jvm.dll!"));
    }
    EXPECT_EQ(result.exitCode, failedExitCode(build));
}

INSTANTIATE_FOR_EVERY_PROGRAM(RuntimeCheck, kRuntimeCases);

// A code of -1 is the pattern of all 32 bits: it matches a runtime of 2^32 - 1
// bytes, and no runtime one byte smaller.
class NegativeProductCode : public ::testing::TestWithParam<std::tuple<Build, Variant>> {};

TEST_P(NegativeProductCode, MatchesRuntimeOfAllOnesSize) {
    const auto& [build, variant] = GetParam();
    SKIP_UNLESS_BUILT(build);
    const std::optional<std::string> productLine = productLineFoldingTo(0xFFFFFFFFu);
    if (!productLine) {
        GTEST_SKIP() << "no product line folds to -1 with this build's fold constants";
    }
    ASSERT_EQ(foldProductCode(*productLine), -1);
    TempFolder root;
    AppFolder app(root);
    app.write("product64.config", *productLine + "\n");
    app.write("loader64.config", "");
    const std::string program = app.installProgram(build, variant);
    const ProgramView view = viewOf(build, variant, app);
    const std::string head = logUpToConfigFile(view, true) + memorySettingsLog(view.path("memory.config"), false);

    app.installRuntimeOfSize(k4GiB - 2);
    const ProcessResult smaller = runProgram(build, program, {});
    EXPECT_EQ(smaller.out, head + runtimeCheckLog(17));
    EXPECT_EQ(smaller.exitCode, failedExitCode(build));

    app.installRuntimeOfSize(k4GiB - 1);
    const ProcessResult matching = runProgram(build, program, {});
    EXPECT_EQ(matching.out, head + runtimeCheckLog() + listingUpToMissingJvm(view, "", "-Xms32M\n"));
    EXPECT_EQ(matching.exitCode, failedExitCode(build));
}

INSTANTIATE_FOR_EVERY_BUILD_AND_VARIANT(NegativeProductCode);

// For a code that only a [PRODUCT] line gives, the demo's runtime_file writes
// the runtime file from a file that holds that line.
class RuntimeFileTool : public ::testing::TestWithParam<std::tuple<Build, Variant>> {};

TEST_P(RuntimeFileTool, WritesTheRuntimeFileForAProductSectionLine) {
    const auto& [build, variant] = GetParam();
    SKIP_UNLESS_BUILT(build);
    TempFolder root;
    AppFolder app(root);
    app.write("loader64.config", "[PRODUCT]\nMy App 2\n");
    writeFile(root / "product-line.txt", "My App 2\n");
    makeFolder(app.file("jre/lib"));
    const ProcessResult written =
        runProgram(Build::Linux, LAUNCHER_TEST_RUNTIME_FILE, {root / "product-line.txt", app.file("jre/lib/rt.jar")});
    ASSERT_EQ(written.exitCode, 0) << written.err;
    const std::string program = app.installProgram(build, variant);

    const ProcessResult result = runProgram(build, program, {});

    const ProgramView view = viewOf(build, variant, app);
    EXPECT_EQ(result.out, logUpToConfigFile(view, false) + memorySettingsLog(view.path("memory.config"), false) +
                              runtimeCheckLog() + listingUpToMissingJvm(view, "", "-Xms32M\n"));
    EXPECT_EQ(result.exitCode, failedExitCode(build));
}

INSTANTIATE_FOR_EVERY_BUILD_AND_VARIANT(RuntimeFileTool);

}  // namespace
}  // namespace launcher::testing
