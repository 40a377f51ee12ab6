// The program's own name and folder in a double-byte code page: the Windows
// programs under Wine with code page 932, where the second byte of many
// characters (表, ソ, 能, 十) is 0x5C, the byte of '\'. Such a byte belongs to
// its character: the program folder and the base name end only at a real '\'.
#include "program_runs.h"

#include <filesystem>
#include <ostream>

namespace launcher::testing {
namespace {

// The names as the Unix files are named (UTF-8) and as the program sees them
// (the bytes of code page 932).
struct CodePageNameCase {
    const char* title;
    const char* folder;
    const char* folderSeen;
    const char* baseName;  // the program file is this name with ".exe"
    const char* baseNameSeen;
};

void PrintTo(const CodePageNameCase& nameCase, std::ostream* out) {
    *out << nameCase.title;
}

// Every application folder has a name outside ASCII, so that every path in a
// log shows the code page that Wine ran the program with.
const CodePageNameCase kCodePageNameCases[] = {
    // 日本 (93 FA 96 7B) holds no byte 0x5C; 表示 is 95 5C 8E A6.
    {"NameWithSecondByte5C", "日本", "\x93\xFA\x96\x7B", "表示", "\x95\x5C\x8E\xA6"},
    // 表 (95 5C) right before the extension.
    {"NameEndingInSecondByte5C", "日本", "\x93\xFA\x96\x7B", "表", "\x95\x5C"},
    // ソフト is 83 5C 83 74 83 67; ｿ (BF) is a character of one byte, 能 is 94 5C.
    {"FolderAndNameWithSecondBytes5C", "ソフト", "\x83\x5C\x83\x74\x83\x67", "ｿ能", "\xBF\x94\x5C"},
};

std::string japaneseLocaleFolder() {
    return std::string(LAUNCHER_TEST_LOCALE_FOLDER) + "/" + LAUNCHER_TEST_JAPANESE_LOCALE;
}

// Runs a Windows program under Wine with the Japanese locale, whose code page is
// 932, in the Wine prefix of these tests.
ProcessResult runInCodePage932(const std::string& program) {
    ProcessOptions options;
    options.environment = {{"WINEPREFIX", LAUNCHER_TEST_JAPANESE_WINEPREFIX},
                           {"LC_ALL", LAUNCHER_TEST_JAPANESE_LOCALE},
                           {"LOCPATH", LAUNCHER_TEST_LOCALE_FOLDER}};
    return runProgram(Build::Windows, program, {}, options);
}

class ProgramNameInCodePage932 : public ::testing::TestWithParam<std::tuple<CodePageNameCase, Variant>> {};

TEST_P(ProgramNameInCodePage932, EndsFolderAndBaseNameAtARealBackslash) {
    const auto& [nameCase, variant] = GetParam();
    ASSERT_TRUE(std::filesystem::is_regular_file(japaneseLocaleFolder() + "/LC_CTYPE"))
        << "The locale " << japaneseLocaleFolder() << " is missing: the test japanese_locale makes it.";
    TempFolder root;
    AppFolder app(root, nameCase.folder);
    app.installMatchingRuntime();
    app.write(std::string(nameCase.baseName) + ".config", "[CLASS]\nown.class\n");
    app.write("loader64.config", "[CLASS]\nshared.class\n");
    const std::string program = app.installProgram(Build::Windows, variant, std::string(nameCase.baseName) + ".exe");

    const ProcessResult result = runInCodePage932(program);

    const ProgramView view{Build::Windows, variant,
                           pathSeenBy(Build::Windows, root.path()) + "\\" + nameCase.folderSeen + "\\"};
    const std::string className = view.graphical() ? "own.class" : "shared.class";
    EXPECT_EQ(result.out, exeNameLog(view, nameCase.baseNameSeen) + productFileLog(view, true) +
                              configChoiceLog(view, nameCase.baseNameSeen, true) +
                              memorySettingsLog(view.path("memory.config"), false) + runtimeCheckLog() +
                              listingUpToMissingJvm(view, "CLASS:\n" + className + "\n", "-Xms32M\n"));
    EXPECT_EQ(result.err, failureReportSeen(Build::Windows, "Can't find jvm.dll!"));
    EXPECT_EQ(result.exitCode, failedExitCode(Build::Windows));
}

INSTANTIATE_TEST_SUITE_P(
    Programs, ProgramNameInCodePage932,
    ::testing::Combine(::testing::ValuesIn(kCodePageNameCases),
                       ::testing::Values(Variant::Graphical, Variant::Console)),
    [](const ::testing::TestParamInfo<std::tuple<CodePageNameCase, Variant>>& info) {
        return std::string(std::get<0>(info.param).title) + "_" + variantName(std::get<1>(info.param));
    });

}  // namespace
}  // namespace launcher::testing
