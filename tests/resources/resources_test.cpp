// The built Windows programs as files: their subsystem, the graphical
// program's icon, the console program's lack of resources, and the libraries
// that they import.
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <regex>
#include <set>

namespace launcher::testing {
namespace {

// Lowers each byte through unsigned char, as std::tolower requires, so library names compare
// without regard to case.
std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The fields of a PE image header that these tests look at.
struct PeHeader {
    // Both fields stay 0 unless peHeaderOf reads them from a 64-bit PE image.
    std::uint16_t subsystem = 0;
    std::uint32_t resourceTableSize = 0;
};

// Reads size bytes starting at at, least significant first, by shifting in from the last byte
// down: the bytes 0B 02 give 0x020B. bytes.at throws if the file ends before them, and size must
// stay at most 4 for the result to fit.
std::uint32_t littleEndian(const std::string& bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) {
        value = (value << 8) | static_cast<std::uint8_t>(bytes.at(at + static_cast<std::size_t>(i)));
    }
    return value;
}

PeHeader peHeaderOf(const std::string& path) {
    const std::string bytes = readFile(path);
    // The DOS header keeps the offset of the PE signature at 0x3C. A foreign file fails the "MZ"
    // or "PE\0\0" check and throws, and substr throws when that offset lies past the end.
    const std::size_t signature = littleEndian(bytes, 0x3C, 4);
    if (bytes.substr(0, 2) != "MZ" || bytes.substr(signature, 4) != std::string("PE\0\0", 4)) {
        throw std::runtime_error("not a PE image: " + path);
    }
    // The optional header follows the 4-byte signature and the 20-byte file header. It starts with
    // its magic, which is 0x20B for a 64-bit image.
    const std::size_t optionalHeader = signature + 24;
    if (littleEndian(bytes, optionalHeader, 2) != 0x20B) {
        throw std::runtime_error("not a 64-bit image: " + path);
    }
    PeHeader header;
    // Offset 68 of the 64-bit optional header holds the subsystem: 2 for a Windows GUI program, 3
    // for a console one.
    header.subsystem = static_cast<std::uint16_t>(littleEndian(bytes, optionalHeader + 68, 2));
    // Data directories start at 112 in the 64-bit optional header; the
    // resource table is the third, 8 bytes each.
    header.resourceTableSize = littleEndian(bytes, optionalHeader + 112 + 2 * 8 + 4, 4);
    return header;
}

class WindowsPrograms : public ::testing::Test {
protected:
    // Skipping in SetUp spares each test its own check when the tests were configured without the
    // Windows programs.
    void SetUp() override {
        if (!windowsBuildAvailable()) {
            GTEST_SKIP() << "no Windows build";
        }
    }
};

TEST_F(WindowsPrograms, RunInTheirSubsystems) {
    // Pairs each variant with the subsystem value its header must carry, so a program built for
    // the wrong subsystem fails with the variant named.
    const struct {
        Variant variant;
        std::uint16_t subsystem;
    } expected[] = {{Variant::Graphical, 2}, {Variant::Console, 3}};
    for (const auto& program : expected) {
        EXPECT_EQ(peHeaderOf(builtProgram(Build::Windows, program.variant)).subsystem, program.subsystem)
            << variantName(program.variant);
    }
}

TEST_F(WindowsPrograms, ConsoleProgramHasNoResources) {
    const std::string program = builtProgram(Build::Windows, Variant::Console);
    // Checks the header and wrestool both: an empty resource directory gives size 0, and wrestool
    // -l lists no entry.
    EXPECT_EQ(peHeaderOf(program).resourceTableSize, 0u);
    const ProcessResult listed = runProcess({{LAUNCHER_TEST_WRESTOOL, "-l", program}});
    EXPECT_EQ(listed.out, "");
}

// The graphical program's resources are one icon group "A" in US English and
// the three icons it is made of, nothing else.
TEST_F(WindowsPrograms, GraphicalProgramCarriesOneIconGroupNamedA) {
    const ProcessResult listed =
        runProcess({{LAUNCHER_TEST_WRESTOOL, "-l", builtProgram(Build::Windows, Variant::Graphical)}});
    ASSERT_EQ(listed.exitCode, 0) << listed.err;
    // Every listed resource must have this form, capturing type, name and language. The name keeps
    // its quotes, hence "'A'" below.
    const std::regex entry(R"(--type=(\d+) --name=(\S+) --language=(\d+) \[.*)");
    std::vector<std::string> groups;
    int icons = 0;
    for (const std::string& line : linesOf(listed.out)) {
        std::smatch match;
        ASSERT_TRUE(std::regex_match(line, match, entry)) << line;
        EXPECT_EQ(match[3], "1033") << line;
        // Type 14 is an icon group and type 3 a single icon. Any other type fails the test.
        if (match[1] == "14") {
            groups.push_back(match[2]);
        } else {
            EXPECT_EQ(match[1], "3") << "a resource that is no icon: " << line;
            ++icons;
        }
    }
    // Requires exactly one group and three icons, so both an extra group and a missing image fail.
    EXPECT_EQ(groups, std::vector<std::string>{"'A'"});
    EXPECT_EQ(icons, 3);
}

TEST_F(WindowsPrograms, IconGroupHoldsTheThreeImageFormats) {
    TempFolder folder;
    const std::string icon = folder / "A.ico";
    // Extracts the group named A in language 1033 to an .ico file that icotool can list.
    const ProcessResult extracted =
        runProcess({{LAUNCHER_TEST_WRESTOOL, "-x", "--type=14", "--name=A", "--language=1033", "-o", icon,
                     builtProgram(Build::Windows, Variant::Graphical)}});
    ASSERT_EQ(extracted.exitCode, 0) << extracted.err;
    const ProcessResult listed = runProcess({{LAUNCHER_TEST_ICOTOOL, "-l", icon}});
    ASSERT_EQ(listed.exitCode, 0) << listed.err;

    // Turns each listed image into "WxH N-bit P palette". Keeping them in a set makes the
    // comparison ignore the order icotool lists them in.
    const std::regex entry(R"(--icon --index=\d+ --width=(\d+) --height=(\d+) --bit-depth=(\d+) --palette-size=(\d+))");
    std::set<std::string> formats;
    for (const std::string& line : linesOf(listed.out)) {
        std::smatch match;
        ASSERT_TRUE(std::regex_match(line, match, entry)) << line;
        formats.insert(match[1].str() + "x" + match[2].str() + " " + match[3].str() + "-bit " + match[4].str() +
                       " palette");
    }
    EXPECT_EQ(formats, (std::set<std::string>{"16x16 8-bit 256 palette", "32x32 32-bit 0 palette",
                                              "48x48 24-bit 0 palette"}))
        << listed.out;
}

// Only Windows' own libraries: each one imported is there in a fresh Wine
// prefix's system folder, and none is a compiler runtime.
TEST_F(WindowsPrograms, ImportOnlySystemLibraries) {
    // The system folder of the Wine prefix the tests use stands for Windows' own libraries. Its
    // file names are lowered to match the lowered import names.
    const std::string systemFolder = std::string(LAUNCHER_TEST_WINEPREFIX) + "/drive_c/windows/system32";
    std::set<std::string> systemLibraries;
    for (const auto& file : std::filesystem::directory_iterator(systemFolder)) {
        systemLibraries.insert(lowerCase(file.path().filename().string()));
    }
    // An empty folder would make every import fail, so it is caught here first.
    ASSERT_FALSE(systemLibraries.empty());
    // Searched anywhere in the name, so a name that contains libgcc with any suffix is also
    // caught.
    const std::regex runtime("libstdc\\+\\+|libgcc|libwinpthread");
    for (Variant variant : {Variant::Graphical, Variant::Console}) {
        const ProcessResult dumped =
            runProcess({{LAUNCHER_TEST_OBJDUMP, "-p", builtProgram(Build::Windows, variant)}});
        ASSERT_EQ(dumped.exitCode, 0) << dumped.err;
        // objdump -p prints one "DLL Name:" line for each imported library, and other lines are
        // skipped.
        const std::regex dllName(R"(\s*DLL Name: (\S+))");
        int imported = 0;
        for (const std::string& line : linesOf(dumped.out)) {
            std::smatch match;
            if (!std::regex_match(line, match, dllName)) {
                continue;
            }
            ++imported;
            const std::string name = lowerCase(match[1]);
            EXPECT_FALSE(std::regex_search(name, runtime)) << variantName(variant) << " imports " << name;
            EXPECT_EQ(systemLibraries.count(name), 1u) << variantName(variant) << " imports " << name;
        }
        // Without this check, a dump with no import lines would pass every check above without
        // testing anything.
        EXPECT_GT(imported, 0) << variantName(variant);
    }
}

}  // namespace
}  // namespace launcher::testing
