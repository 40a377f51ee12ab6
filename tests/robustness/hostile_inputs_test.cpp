// Hostile inputs against the built programs: every case ends in a launch (as
// far as its folder allows) or in a clear failure report with its status, never
// in a crash, a hang or a sanitizer report.
#include "robustness_support.h"

#include "launcher/launch_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace launcher::testing {
namespace {

using namespace std::string_literals;

const std::size_t kTenMegabytes = 10 * 1024 * 1024;

// One launch of a built program in a fresh application folder.
struct Launch {
    // The members are built in declaration order, so root exists before app is built inside it;
    // moving app above root would hand AppFolder a folder that is not built yet.
    explicit Launch(Build build) : build(build), app(root) {}

    Build build;
    Variant variant = Variant::Console;
    TempFolder root;
    // A case's prepare may replace this with a deeper folder below the same root, as the
    // program-path case does.
    AppFolder app;
    std::string programName;  // empty: the program's own file name
    std::vector<std::string> arguments;
    // Filled by prepare (environment, working folder, argument-vector flags) and completed by run,
    // which sets the timeout.
    ProcessOptions options;
    // Linux: the most memory the program may take for its data, in KiB.
    std::optional<std::uint64_t> dataLimitKiB;

    // The program folder as the program sees it, with its separator.
    std::string folder() const { return pathSeenBy(build, app.path()) + folderSeparatorOf(build); }
    // Appended to folder() in the expected lines, for example to build the jvm.dll path that the
    // graphical variant prints.
    std::string local(const std::string& name) const { return relativeNameFor(build, name); }
    // The real virtual machine runs only in the Linux build.
    bool reachesJava() const { return build == Build::Linux; }
};

// Chooses which builds hostileParams makes a test parameter for: Both yields a Linux and a Windows
// parameter, each other value yields one.
enum class Builds { Both, LinuxOnly, WindowsOnly };

// prepare shapes the folder and options before the program is installed and started; check runs
// last, after the common timeout, sanitizer and exit-status checks in the test.
struct HostileCase {
    std::string name;
    Builds builds;
    std::function<void(Launch&)> prepare;
    std::function<void(const Launch&, const ProcessResult&)> check;
};

std::string repeated(char c, std::size_t count) {
    return std::string(count, c);
}

// Character i is 'a' + i % 26, so size 28 gives "abc…zab"; unlike repeated, a prefix of this text
// has content of its own that depends on where it was cut.
std::string letterPattern(std::size_t size) {
    std::string text(size, 'a');
    for (std::size_t i = 0; i < size; ++i) {
        text[i] = static_cast<char>('a' + i % 26);
    }
    return text;
}

// Reproducible bytes of every value, zero bytes and carriage returns included.
std::string noise(std::size_t size) {
    // A fixed starting state makes every run write the same bytes, so a failure can be reproduced.
    std::string bytes(size, '\0');
    std::uint32_t state = 12345;
    for (char& byte : bytes) {
        // Unsigned arithmetic wraps modulo 2^32, so the state never overflows into undefined
        // behaviour.
        state = state * 1103515245u + 12345u;
        // Only the top 8 bits of the state become the byte, so all 256 values turn up, including
        // zero and '\r'.
        byte = static_cast<char>(state >> 24);
    }
    return bytes;
}

// The configuration with the Loader first (for the Linux launches) and the
// case's own lines behind it.
void writeConfig(const Launch& launch, const std::string& lines) {
    // Overwrites the whole file: javaSettings() comes first, and each case's sections follow it.
    launch.app.write("loader64.config", javaSettings() + lines);
}

// The runtime that matches the product file, and in the Linux build the real
// virtual machine and the stored Loader.
void installRuntime(const Launch& launch) {
    launch.app.installMatchingRuntime();
    if (launch.reachesJava()) {
        installJava(launch.app);
    }
}

void expectJvmMissing(const Launch& launch, const ProcessResult& result) {
    // Both variants fail with the build's failure status; only the message differs.
    EXPECT_EQ(result.exitCode, failedExitCode(launch.build));
    // The console variant names only the file; the graphical one appends the full expected path of
    // jre/bin/server/jvm.dll in the program folder.
    const std::string missing = launch.variant == Variant::Console
                                    ? "Error: Can't find jvm.dll!"
                                    : "Error: Can't find jvm.dll:" + launch.folder() + launch.local("jre/bin/server/jvm.dll");
    EXPECT_EQ(lastLines(result.out, 1), std::vector<std::string>{missing});
}

void expectLoaderRan(const ProcessResult& result, const std::string& jarPath) {
    EXPECT_EQ(result.exitCode, 0);
    // Loader.main prints the jar path it was given; an exit code of 0 together with these two
    // final lines shows the real machine ran the stored Loader.
    EXPECT_EQ(lastLines(result.out, 2), (std::vector<std::string>{"trying to find classes...", "Loader.main:" + jarPath}));
}

// Linux: Loader.main runs; Windows (no virtual machine under Wine): the launch
// goes as far as loading jvm.dll.
void expectLaunched(const Launch& launch, const ProcessResult& result) {
    if (launch.reachesJava()) {
        expectLoaderRan(result, launch.folder() + "app.jar");
    } else {
        expectJvmMissing(launch, result);
    }
}

void expectCreationRefused(const ProcessResult& result) {
    // Only the Linux build reaches the real virtual machine, so only its failure status applies
    // here.
    EXPECT_EQ(result.exitCode, failedExitCode(Build::Linux));
    const std::vector<std::string> last = lastLines(result.out, 1);
    ASSERT_EQ(last.size(), 1u);
    // rfind with position 0 can match only at the start, so this is a starts-with test: whatever
    // follows the dash is not checked.
    EXPECT_EQ(last[0].rfind("Fehler bei Ausführung der CreateJavaVM Methode...-", 0), 0u) << last[0];
}

// Used where the requested sizes cannot be met: Linux must get as far as the machine refusing to
// be created, and Windows as far as the missing jvm.dll.
void expectLaunchedOrRefused(const Launch& launch, const ProcessResult& result) {
    if (launch.reachesJava()) {
        expectCreationRefused(result);
    } else {
        expectJvmMissing(launch, result);
    }
}

// The bootstrap class file can't be used: the report, its box and status -1.
void expectWrongClassFile(const Launch&, const ProcessResult& result) {
    // This check is used only by Linux-only cases or under reachesJava, so the Linux failure
    // status is always the right one.
    EXPECT_EQ(result.exitCode, failedExitCode(Build::Linux));
    EXPECT_EQ(lastLines(result.out, 2),
              (std::vector<std::string>{"trying to find classes...", "Error: Wrong Loader.class"}));
    // Searched for rather than compared, so other text around the report on stderr does not fail
    // the case.
    EXPECT_NE(result.err.find(failureReportOnStderr("Wrong Loader.class!")), std::string::npos) << result.err;
}

// The class path option for these entries in this folder.
std::string classPathOption(const Launch& launch, const std::vector<std::string>& entries) {
    return classPathOptionOf(launch.build, launch.folder(), entries);
}

// Folders below root that make the program path exactly `length` characters,
// none of them longer than a file system allows.
std::string deepFolderFor(const TempFolder& root, const std::string& programName, std::size_t length) {
    // The 2 counts the separator after root and the one before the program name. For example, root
    // 20 characters, name 10, length 100 leaves 68, so the folder is one name of 68 'd's: 20 + 1 +
    // 68 + 1 + 10 = 100. length must exceed root size + 2 + name size, since size_t subtraction
    // cannot go below zero.
    std::size_t left = length - root.path().size() - 2 - programName.size();
    std::string relative;
    while (left > 0) {
        if (!relative.empty()) {
            // Each later folder name costs one separator out of the remaining budget.
            relative += '/';
            --left;
        }
        std::size_t component = std::min<std::size_t>(200, left);
        // With left 201, a 200-character name would leave 1, which the next separator uses up,
        // leaving an empty name. Taking 199 leaves 2, room for a separator and a one-character
        // name.
        if (left - component == 1) {
            --component;  // no folder name may be left empty
        }
        relative += repeated('d', component);
        left -= component;
    }
    return relative;
}

// For example ("e", ".jar", 3) gives e0.jar, e1.jar, e2.jar.
std::vector<std::string> numberedLines(const std::string& prefix, const std::string& suffix, std::size_t count) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < count; ++i) {
        lines.push_back(prefix + std::to_string(i) + suffix);
    }
    return lines;
}

// head is taken by value, so the caller's vector stays unchanged and the joined copy is returned.
std::vector<std::string> concat(std::vector<std::string> head, const std::vector<std::string>& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// Built once on first call and kept for the whole run; HostileParam holds raw pointers into this
// vector, so the static lifetime is what keeps them valid.
const std::vector<HostileCase>& hostileCases() {
    static const std::vector<HostileCase> cases = {
        {"ConfigurationLinesOf10MB", Builds::Both,
         [](Launch& launch) {
             installRuntime(launch);
             // Each value is ten million characters; the check expects each echoed value cut to
             // its first 255 characters, with the line after the cut still read as its own entry.
             writeConfig(launch, "[XSS]\n" + repeated('4', kTenMegabytes) + "\n[CLASSPATH]\n" +
                                     repeated('p', kTenMegabytes) + "\nlib/a.jar\n");
         },
         [](const Launch& launch, const ProcessResult& result) {
             const std::string p255 = repeated('p', 255);
             // The class path option holds only the cut 255-character entry and lib/a.jar, in that
             // order.
             EXPECT_TRUE(holdsLines(result.out, {"XSS:", repeated('4', 255), "CLASSPATH:", p255, "lib/a.jar", "VM PARAMS:",
                                                 classPathOption(launch, {p255, "lib/a.jar"}), "-Xms32M",
                                                 "-Xss" + repeated('4', 255) + "M"}));
             expectLaunchedOrRefused(launch, result);  // 255 digits of megabytes are too much for any machine
         }},
        {"ProductLineOf10MBWithoutNewline", Builds::Both,
         [](Launch& launch) {
             // The letter pattern makes the first 255 characters tell apart where the line was
             // cut, and the runtime is sized for exactly that prefix. So passing the version check
             // shows the product line without a newline was read as its first 255 characters.
             const std::string line = letterPattern(kTenMegabytes);
             launch.app.write("product64.config", line);
             launch.app.installRuntimeOfSize(runtimeSizeFor(line.substr(0, 255)));
             if (launch.reachesJava()) {
                 installJava(launch.app);
             }
             // Written after installJava, so it is the last file this case places in the folder.
             writeConfig(launch, "");
         },
         [](const Launch& launch, const ProcessResult& result) {
             // Passing the version check, shown by the empty line and "Using following data:",
             // depends on the product line being matched by the runtime installed above.
             EXPECT_TRUE(holdsLines(result.out, {"Check Java Version...", "", "Using following data:"}));
             expectLaunched(launch, result);
         }},
        {"MemorySettingsLineOf10MB", Builds::Both,
         [](Launch& launch) {
             installRuntime(launch);
             writeConfig(launch, "[XMX]\n512\n");
             // The check expects the [XMX] of 512 to give way to the memory file's first line, cut
             // to 1023 digits; the "64" on the next line is not echoed as the maximum heap.
             launch.app.write("memory.config", repeated('7', kTenMegabytes) + "\n64\n");
         },
         [](const Launch& launch, const ProcessResult& result) {
             const std::string digits = repeated('7', 1023);
             EXPECT_TRUE(holdsLines(result.out, {"XMX:", digits}));
             EXPECT_TRUE(holdsLines(result.out, {"-Xms32M", "-Xmx" + digits + "M", ""}));
             expectLaunchedOrRefused(launch, result);
         }},
        {"BinaryBytesInEverySettingsFile", Builds::Both,
         [](Launch& launch) {
             // The s suffix makes a std::string that keeps the embedded zero bytes; a plain
             // literal would end at the first one. The check expects the product code read as
             // "ab", which is the runtime size chosen below.
             launch.app.write("product64.config", "ab\0cd\r\rq\n"s + noise(4096));
             launch.app.installRuntimeOfSize(runtimeSizeFor("ab"));
             launch.app.write("memory.config", "\r12\n" + noise(4096));
             // No runtime matching a real machine is installed and the class file is never placed,
             // so both builds must stop at jvm.dll.
             launch.app.write("loader64.config",
                              "[CLASS]\r\nab\0cd\r\n"
                              "[JAR]\rjunk\n"
                              "\xff\xfe\x01 x\ry\r\n"
                              "[XSS]\n"
                              "\0\0\0\n"
                              "[USESPLASH]\0[VMPARAMS]\n"
                              "\0[VMPARAMS]\n"
                              "-Dnever=1\n"s +
                                  noise(65536));
         },
         [](const Launch& launch, const ProcessResult& result) {
             // The expected tail: CLASS cut at its zero byte, the JAR value keeping its lone
             // carriage return, XMX and XSS empty (giving -XmxM and -XssM), then the splash and
             // jvm.dll attempts both failing.
             EXPECT_EQ(result.exitCode, failedExitCode(launch.build));
             const std::vector<std::string> tail = {
                 "JRE:", launch.folder() + launch.local("jre/bin/server/jvm.dll"), "CLASS:", "ab", "JAR:",
                 "\xff\xfe\x01 x\ry", "XMX:", "", "XSS:", "", "VM PARAMS:", "-Xms32M", "-XmxM", "-XssM", "",
                 "Starting JVM", "", "Trying splash screen", "loading splashscreen.dll...",
                 "Error: Can't find splashscreen.dll!", "Initialize Java VM...", "loading jvm.dll...",
                 "Error: Can't find jvm.dll!"};
             // Compared line for line against the last lines of output, so any extra or missing
             // line in the tail fails the case.
             EXPECT_EQ(lastLines(result.out, tail.size()), tail);
         }},
        {"HundredThousandClassPathEntries", Builds::Both,
         [](Launch& launch) {
             installRuntime(launch);
             // One hundred thousand entries; the check expects only the first 256 (e0.jar to
             // e255.jar) to be echoed and placed in the class path option.
             writeConfig(launch, "[CLASSPATH]\n" + joinedLines(numberedLines("e", ".jar", 100000)));
         },
         [](const Launch& launch, const ProcessResult& result) {
             const std::vector<std::string> taken = numberedLines("e", ".jar", 256);
             EXPECT_TRUE(holdsLines(result.out, concat(concat({"CLASSPATH:"}, taken),
                                                       {"VM PARAMS:", classPathOption(launch, taken), "-Xms32M", ""})));
             expectLaunched(launch, result);
         }},
        {"HundredThousandParameterLines", Builds::Both,
         [](Launch& launch) {
             installRuntime(launch);
             // The [XSS] section after the hundred thousand lines must still be read: the check
             // expects -Xss2M, even though only 256 parameters are echoed.
             writeConfig(launch, "[VMPARAMS]\n" + joinedLines(numberedLines("-Dhostile.p", "=v", 100000)) + "[XSS]\n2\n");
         },
         [](const Launch& launch, const ProcessResult& result) {
             EXPECT_TRUE(holdsLines(result.out, concat(concat({"VM PARAMS:"}, numberedLines("-Dhostile.p", "=v", 256)),
                                                       {"-Xms32M", "-Xss2M", "", "Starting JVM"})));
             expectLaunched(launch, result);
         }},
        {"ClassPathOptionFarOver16000Bytes", Builds::Both,
         [](Launch& launch) {
             installRuntime(launch);
             // Each entry is about 130 characters, and 256 of them with the folder prefix added
             // make an option over 32000 bytes, which the check asserts before looking for it.
             writeConfig(launch, "[CLASSPATH]\n" + joinedLines(numberedLines("lib/" + repeated('x', 120), ".jar", 256)));
         },
         [](const Launch& launch, const ProcessResult& result) {
             const std::string option = classPathOption(launch, numberedLines("lib/" + repeated('x', 120), ".jar", 256));
             EXPECT_GT(option.size(), 32000u);
             EXPECT_TRUE(holdsLines(result.out, {"VM PARAMS:", option, "-Xms32M"}));
             expectLaunched(launch, result);
         }},
        {"MaxHeapOf200Digits", Builds::Both,
         [](Launch& launch) {
             installRuntime(launch);
             // 200 digits cannot fit any integer type, so they must pass through as text: the
             // check expects them unchanged in -Xmx.
             writeConfig(launch, "[XMX]\n" + repeated('9', 200) + "\n");
         },
         [](const Launch& launch, const ProcessResult& result) {
             EXPECT_TRUE(holdsLines(result.out, {"XMX:", repeated('9', 200)}));
             EXPECT_TRUE(holdsLines(result.out, {"-Xms32M", "-Xmx" + repeated('9', 200) + "M", ""}));
             expectLaunchedOrRefused(launch, result);
         }},
        // The deepest program paths the systems start: 4095 characters on Linux;
        // Wine refuses to start a program from a Unix path much over 4000, and
        // a Windows parent one over 259.
        {"ProgramPathOfOver4000Characters", Builds::Both,
         [](Launch& launch) {
             const std::string name = programFileName(launch.build, launch.variant);
             // 4095 on Linux and 4000 under Wine, the depths given in the comment above this case.
             const std::size_t length = launch.build == Build::Linux ? 4095 : 4000;
             // Wine then starts the program itself, so the test reads its exit status the way a
             // Linux one is read.
             launch.options.withoutWindowsParent = true;
             launch.app = AppFolder(launch.root, deepFolderFor(launch.root, name, length));
             // An ASSERT here ends only this lambda; the test sees the fatal failure and does not
             // launch.
             ASSERT_EQ(launch.app.file(name).size(), length);
             // installJava is not called, so on Linux too the launch can go no further than
             // jvm.dll.
             launch.app.installMatchingRuntime();
             writeConfig(launch, "");
         },
         [](const Launch& launch, const ProcessResult& result) {
             if (launch.build == Build::Linux) {
                 // The settings files fit the system's path limit; jvm.dll's path does not.
                 EXPECT_TRUE(holdsLines(result.out, {"Check Java Version...", ""}));
                 expectJvmMissing(launch, result);
             } else {
                 // Wine's file streams open the settings files this deep, but its
                 // file status gives up: the runtime file counts as missing.
                 EXPECT_TRUE(holdsLines(result.out, {"Looking for config file in " + launch.folder() + "loader64.config",
                                                     "Looking for user memory settings in " + launch.folder() +
                                                         "memory.config"}));
                 EXPECT_EQ(result.exitCode, exitCodeOf(Build::Linux, kStatusFailed)) << "the low 8 bits of -1";
                 EXPECT_EQ(lastLines(result.out, 2),
                           (std::vector<std::string>{"Check Java Version...", "Error: #18"}));
             }
         }},
        {"ProgramNameUnderFourCharacters", Builds::Both,
         [](Launch& launch) {
             // The graphical variant is chosen because the expected lines below include its "Exe
             // name is:" output.
             launch.variant = Variant::Graphical;
             // "ab" is shorter than the four characters the program cuts from its name, and the
             // check expects the own configuration file to be looked for as just ".config".
             launch.programName = "ab";
             installRuntime(launch);
             writeConfig(launch, "");
         },
         [](const Launch& launch, const ProcessResult& result) {
             const std::string folder = launch.folder();
             EXPECT_TRUE(holdsLines(result.out, {"Exe name is:", "Looking for product file in " + folder + "product64.config",
                                                 "Could not find config file " + folder + ".config",
                                                 "Looking for config file in " + folder + "loader64.config"}));
             expectLaunched(launch, result);
         }},
        {"HomeDriveAndHomePathOfThousandsOfCharacters", Builds::Both,
         [](Launch& launch) {
             installRuntime(launch);
             writeConfig(launch, "[RELMEMCONFPATH]\ncfg\n");
             // 3000 and 5000 characters; the check expects the memory file path built as
             // HOMEDRIVE, then HOMEPATH, then the relative folder "cfg" and memory.config, each
             // part joined by the separator.
             const std::string drive = repeated('D', 3000);
             launch.options.environment["HOMEDRIVE"] = drive;
             launch.options.environment["HOMEPATH"] = folderSeparatorOf(launch.build) + repeated('h', 5000);
         },
         [](const Launch& launch, const ProcessResult& result) {
             const char separator = folderSeparatorOf(launch.build);
             const std::string path =
                 repeated('D', 3000) + separator + repeated('h', 5000) + separator + "cfg" + separator + "memory.config";
             EXPECT_TRUE(holdsLines(result.out, {"Looking for user memory settings in " + path,
                                                 "Could not open user memory settings file " + path + "!",
                                                 "Check Java Version...", ""}));
             expectLaunched(launch, result);
         }},
        // Wine fills an empty command line with the program's own path; the
        // Linux programs meet an empty argument vector in no_program_path_test.
        {"EmptyCommandLine", Builds::WindowsOnly,
         [](Launch& launch) {
             // The program gets no arguments at all, not even its own name.
             launch.options.emptyArgumentVector = true;
             // Running from the program folder lets a product path without a folder still reach
             // the files, so the check accepts either spelling.
             launch.options.workingFolder = launch.app.path();
             installRuntime(launch);
             writeConfig(launch, "");
         },
         [](const Launch& launch, const ProcessResult& result) {
             const std::vector<std::string> lines = linesOf(result.out);
             ASSERT_FALSE(lines.empty());
             EXPECT_TRUE(lines[0] == "Looking for product file in product64.config" ||
                         lines[0] == "Looking for product file in " + launch.folder() + "product64.config")
                 << lines[0];
             EXPECT_TRUE(holdsLines(result.out, {"Check Java Version...", ""}));
             expectJvmMissing(launch, result);
         }},
        {"RuntimeFileIsAFolder", Builds::Both,
         [](Launch& launch) {
             // A product file is present, but the runtime file it is checked against is a folder;
             // the check expects Error #17 in the output, in the failure report and in the failure
             // status.
             launch.app.write("product64.config", "demo\n");
             makeFolder(launch.app.file("jre/lib/rt.jar"));
             writeConfig(launch, "");
         },
         [](const Launch& launch, const ProcessResult& result) {
             EXPECT_EQ(result.exitCode, failedExitCode(launch.build));
             EXPECT_EQ(lastLines(result.out, 2), (std::vector<std::string>{"Check Java Version...", "Error: #17"}));
             EXPECT_EQ(result.err, failureReportSeen(launch.build, "Error #17"));
         }},
        // The class buffer of a file just under 2 GiB is more than the program
        // may take: the class file can't be used.
        {"BootstrapClassFileWithoutRoomInMemory", Builds::LinuxOnly,
         [](Launch& launch) {
             installRuntime(launch);
             writeConfig(launch, "");
             std::filesystem::remove(launch.app.file("Loader.stored"));
             // 2^31 − 1 = 2147483647 bytes, one byte under 2 GiB, against a data limit of 1024 ×
             // 1024 KiB = 1 GiB.
             makeSizedFile(launch.app.file("Loader.stored"), (std::uint64_t{1} << 31) - 1);
             launch.dataLimitKiB = 1024 * 1024;
         },
         expectWrongClassFile},
        {"BootstrapClassFileIsAFolder", Builds::LinuxOnly,
         [](Launch& launch) {
             installRuntime(launch);
             writeConfig(launch, "");
             std::filesystem::remove(launch.app.file("Loader.stored"));
             makeFolder(launch.app.file("Loader.stored"));
         },
         expectWrongClassFile},
    };
    return cases;
}

// An empty product file and a runtime of its code 0; in the Linux build the
// real virtual machine and the stored Loader.
void installEmptyProductRuntime(const Launch& launch) {
    // Both files stay empty, so the product code read is empty and the runtime size is 0.
    launch.app.write("product64.config", "");
    launch.app.installRuntimeOfSize(0);
    if (launch.reachesJava()) {
        installJava(launch.app);
    }
}

// A folder in place of a settings file is a file that cannot be opened, on
// both builds: Windows opens no folder, and Linux, which would, treats it the
// same. Each file's own "Could not ..." line follows and the launch goes on as
// without the file.
const std::vector<HostileCase>& folderInPlaceOfSettingsFileCases() {
    static const std::vector<HostileCase> cases = {
        {"ProductFileIsAFolder", Builds::Both,
         [](Launch& launch) {
             installEmptyProductRuntime(launch);
             // The file written just above has to go before a folder can take its name.
             std::filesystem::remove(launch.app.file("product64.config"));
             makeFolder(launch.app.file("product64.config"));
             writeConfig(launch, "");
         },
         [](const Launch& launch, const ProcessResult& result) {
             const std::string path = launch.folder() + "product64.config";
             EXPECT_TRUE(holdsLines(result.out, {"Looking for product file in " + path,
                                                 "Could not open product file " + path + "!",
                                                 "Looking for config file in " + launch.folder() + "loader64.config"}));
             expectLaunched(launch, result);
         }},
        {"OwnConfigurationFileIsAFolder", Builds::Both,
         [](Launch& launch) {
             launch.variant = Variant::Graphical;
             installRuntime(launch);
             writeConfig(launch, "");
             const std::string name = programFileName(launch.build, launch.variant);
             // Drops the program name's last four characters and adds ".config", the same name the
             // check expects in its "Could not find" line.
             makeFolder(launch.app.file(name.substr(0, name.size() - 4) + ".config"));
         },
         [](const Launch& launch, const ProcessResult& result) {
             const std::string name = programFileName(launch.build, launch.variant);
             EXPECT_TRUE(holdsLines(result.out,
                                    {"Could not find config file " + launch.folder() + name.substr(0, name.size() - 4) +
                                         ".config",
                                     "Looking for config file in " + launch.folder() + "loader64.config"}));
             expectLaunched(launch, result);
         }},
        {"ConfigurationFileIsAFolder", Builds::Both,
         [](Launch& launch) {
             installRuntime(launch);
             // No configuration is written at all: the folder is the only loader64.config, and the
             // check expects the program to stop with the configuration-missing status.
             makeFolder(launch.app.file("loader64.config"));
         },
         [](const Launch& launch, const ProcessResult& result) {
             const std::string path = launch.folder() + "loader64.config";
             EXPECT_EQ(lastLines(result.out, 2), (std::vector<std::string>{"Looking for config file in " + path,
                                                                           "Error. Could not open config file " +
                                                                               path + "!"}));
             EXPECT_EQ(result.err, failureReportSeen(launch.build, "Could not open config file."));
             EXPECT_EQ(result.exitCode, exitCodeOf(launch.build, kStatusConfigMissing));
         }},
        {"MemorySettingsFileIsAFolder", Builds::Both,
         [](Launch& launch) {
             installRuntime(launch);
             writeConfig(launch, "[XMX]\n64\n");
             // The [XMX] of 64 written above must then stand, which the -Xmx64M check confirms.
             makeFolder(launch.app.file("memory.config"));
         },
         [](const Launch& launch, const ProcessResult& result) {
             const std::string path = launch.folder() + "memory.config";
             EXPECT_TRUE(holdsLines(result.out, {"Looking for user memory settings in " + path,
                                                 "Could not open user memory settings file " + path + "!"}));
             EXPECT_TRUE(holdsLines(result.out, {"-Xms32M", "-Xmx64M", ""}));
             expectLaunched(launch, result);
         }},
    };
    return cases;
}

// Settings files that open but cannot be read: a file whose every read fails
// on both builds (/proc/self/mem, which nobody may read at its start). Each
// reads as a file that ended where its reading failed, at its start: the launch
// goes on.
struct UnreadableKind {
    const char* name;
    Builds builds;
    std::function<void(const std::string& path)> make;
};

// Every entry here is crossed with every entry of kUnreadableFiles to make one case per pair.
const UnreadableKind kUnreadableKinds[] = {
    {"WhoseReadsFail", Builds::Both, [](const std::string& path) { makeLink("/proc/self/mem", path); }},
};

struct UnreadableFile {
    const char* name;
    const char* fileName;
    std::function<void(const Launch&, const ProcessResult&)> check;
};

const UnreadableFile kUnreadableFiles[] = {
    // As an empty product file: the code 0, which an empty rt.jar matches.
    {"ProductFile", "product64.config",
     [](const Launch& launch, const ProcessResult& result) {
         EXPECT_TRUE(holdsLines(result.out, {"Check Java Version...", "", "Using following data:"}));
         expectLaunched(launch, result);
     }},
    // As an empty configuration: no class file, no jar, no sizes.
    {"ConfigurationFile", "loader64.config",
     [](const Launch& launch, const ProcessResult& result) {
         EXPECT_TRUE(holdsLines(result.out, {"Looking for user memory settings in " + launch.folder() + "memory.config",
                                             "Could not open user memory settings file " + launch.folder() +
                                                 "memory.config!",
                                             "Check Java Version..."}));
         EXPECT_TRUE(holdsLines(result.out, {"Using following data:", "JRE:",
                                             launch.folder() + launch.local("jre/bin/server/jvm.dll"), "VM PARAMS:",
                                             "-Xms32M", ""}));
         if (launch.reachesJava()) {
             // With no class file named, Linux cannot use the stored Loader and fails with "Wrong
             // Loader.class"; Windows stops earlier, at jvm.dll.
             expectWrongClassFile(launch, result);
         } else {
             expectJvmMissing(launch, result);
         }
     }},
    // As an empty memory settings file: an empty maximum heap size.
    {"MemorySettingsFile", "memory.config",
     [](const Launch& launch, const ProcessResult& result) {
         EXPECT_TRUE(holdsLines(result.out, {"XMX:", "", "VM PARAMS:"}));
         EXPECT_TRUE(holdsLines(result.out, {"-Xms32M", "-XmxM", ""}));
         expectLaunchedOrRefused(launch, result);
     }},
};

const std::vector<HostileCase>& unreadableSettingsFileCases() {
    // The table is built once by a lambda that is called immediately; the inner lambdas capture
    // file and kind by reference, which stays valid because both refer into static arrays that
    // live for the whole program.
    static const std::vector<HostileCase> cases = [] {
        std::vector<HostileCase> made;
        for (const UnreadableFile& file : kUnreadableFiles) {
            for (const UnreadableKind& kind : kUnreadableKinds) {
                made.push_back({std::string(file.name) + kind.name, kind.builds,
                                [&file, &kind](Launch& launch) {
                                    installEmptyProductRuntime(launch);
                                    // Every case writes the same setup first, then replaces one of
                                    // these files, so only the replaced file differs from a normal
                                    // launch.
                                    writeConfig(launch, "[XMX]\n64\n");
                                    const std::string path = launch.app.file(file.fileName);
                                    // Removes whatever sits at the path first; for memory.config
                                    // nothing does, and remove then simply returns false.
                                    std::filesystem::remove(path);
                                    kind.make(path);
                                },
                                file.check});
            }
        }
        return made;
    }();
    return cases;
}

struct HostileParam {
    // Points into one of the static case tables, which outlive every test.
    const HostileCase* hostileCase;
    Build build;
};

// Bootstrap class files of 0 to 3 bytes: the passes leave them alone and the
// real virtual machine refuses them.
const std::vector<HostileCase>& tinyClassFileCases() {
    static const std::vector<HostileCase> cases = [] {
        std::vector<HostileCase> made;
        static const char* names[] = {"BootstrapClassFileOf0Bytes", "BootstrapClassFileOf1Byte",
                                      "BootstrapClassFileOf2Bytes", "BootstrapClassFileOf3Bytes"};
        for (std::size_t size = 0; size < 4; ++size) {
            made.push_back({names[size], Builds::LinuxOnly,
                            [size](Launch& launch) {
                                installRuntime(launch);
                                writeConfig(launch, "");
                                // The pointer-and-count constructor takes the first size bytes of
                                // the literal; size 0 makes an empty file.
                                launch.app.write("Loader.stored", std::string("\xca\xfe\xba", size));
                            },
                            [](const Launch&, const ProcessResult& result) {
                                EXPECT_EQ(result.exitCode, failedExitCode(Build::Linux));
                                const std::vector<std::string> last = lastLines(result.out, 2);
                                ASSERT_EQ(last.size(), 2u);
                                // Checked as a starts-with test; the exception text after the
                                // prefix is not compared.
                                EXPECT_EQ(last[0].rfind("Exception Message: ", 0), 0u) << last[0];
                                EXPECT_EQ(last[1], "Error defining Loader-class");
                                EXPECT_NE(result.err.find(failureReportOnStderr("Java Exception.")), std::string::npos)
                                    << result.err;
                            }});
        }
        return made;
    }();
    return cases;
}

std::vector<HostileParam> hostileParams() {
    std::vector<HostileParam> params;
    for (const std::vector<HostileCase>* table :
         {&hostileCases(), &tinyClassFileCases(), &folderInPlaceOfSettingsFileCases(), &unreadableSettingsFileCases()}) {
        for (const HostileCase& hostileCase : *table) {
            if (hostileCase.builds != Builds::WindowsOnly) {
                params.push_back({&hostileCase, Build::Linux});
            }
            if (hostileCase.builds != Builds::LinuxOnly) {
                params.push_back({&hostileCase, Build::Windows});
            }
        }
    }
    return params;
}

// A Linux program whose data may take at most launch.dataLimitKiB. The sanitizers
// keep their shadow memory as data and cannot start under such a limit: a
// sanitized run has their allocator refuse what is over the limit instead, and
// the warning it writes for each refusal is the one asked for.
ProcessResult runWithDataLimit(const std::string& program, Launch& launch) {
#if defined(__SANITIZE_ADDRESS__)
    // Any options already in the environment are kept, and the ones needed here are appended after
    // them.
    const char* sanitizerOptions = std::getenv("ASAN_OPTIONS");
    launch.options.environment["ASAN_OPTIONS"] =
        std::string(sanitizerOptions == nullptr ? "" : sanitizerOptions) +
        ":allocator_may_return_null=1:max_allocation_size_mb=" + std::to_string(*launch.dataLimitKiB / 1024);
    ProcessResult result = runProgram(Build::Linux, program, launch.arguments, launch.options);
    std::string errors;
    for (const std::string& line : linesOf(result.err)) {
        // Keeps every other stderr line, so reportsBreakage and the case checks never see the
        // expected refusals.
        if (line.find("WARNING: AddressSanitizer failed to allocate") == std::string::npos) {
            errors += line + "\n";
        }
    }
    result.err = errors;
    return result;
#else
    // sh gives the program as $0 and the case's arguments as "$@"; exec replaces the shell, so the
    // exit status is the program's own, and the && means the program is never started if ulimit
    // fails.
    std::vector<std::string> arguments = {"-c", "ulimit -d " + std::to_string(*launch.dataLimitKiB) + " && exec \"$0\" \"$@\"",
                                          program};
    arguments.insert(arguments.end(), launch.arguments.begin(), launch.arguments.end());
    return runProgram(Build::Linux, "/bin/sh", arguments, launch.options);
#endif
}

ProcessResult run(Launch& launch) {
    // Installed only now, after prepare, so that a replaced app folder, variant or program name is
    // the one used.
    const std::string program = launch.app.installProgram(launch.build, launch.variant, launch.programName);
    // Any run over 60 seconds is reported as timed out, which the test treats as a fatal failure.
    launch.options.timeoutSeconds = 60;
    // Only Linux-only cases set a data limit, so that path always runs the Linux build.
    if (launch.dataLimitKiB) {
        return runWithDataLimit(program, launch);
    }
    return runProgram(launch.build, program, launch.arguments, launch.options);
}

// Names the case in the test's output instead of its bytes.
void PrintTo(const HostileParam& param, std::ostream* out) {
    *out << param.hostileCase->name << " (" << buildName(param.build) << ")";
}

class HostileInput : public ::testing::TestWithParam<HostileParam> {};

TEST_P(HostileInput, EndsInALaunchOrAClearReport) {
    const HostileParam& param = GetParam();
    // The Windows parameters are always listed, and then skipped when no Windows programs were
    // built.
    if (param.build == Build::Windows && !windowsBuildAvailable()) {
        GTEST_SKIP() << "built without the Windows programs";
    }
    Launch launch(param.build);
    param.hostileCase->prepare(launch);
    // An ASSERT inside prepare returns only from the lambda, so the test has to check and stop
    // here itself.
    if (::testing::Test::HasFatalFailure()) {
        return;
    }
    const ProcessResult result = run(launch);
    // A hang ends the test here, before the partial output is checked.
    ASSERT_FALSE(result.timedOut);
    EXPECT_FALSE(reportsBreakage(result.err)) << result.err;
    // A program that Wine starts itself shows only the low 8 bits, as a Linux one does.
    const Build seenBy = launch.options.withoutWindowsParent ? Build::Linux : param.build;
    // Every case, whatever else it expects, must end in one of the three known statuses.
    EXPECT_TRUE(result.exitCode == exitCodeOf(seenBy, kStatusLaunched) ||
                result.exitCode == exitCodeOf(seenBy, kStatusConfigMissing) || result.exitCode == failedExitCode(seenBy))
        << "exit code " << result.exitCode << "\n" << result.err;
    // The case's own checks run last, after the rules every case shares.
    param.hostileCase->check(launch, result);
}

std::string paramName(const ::testing::TestParamInfo<HostileParam>& info) {
    // Joins the case name and the build name with an underscore, so each pair gets its own test
    // name.
    return info.param.hostileCase->name + "_" + buildName(info.param.build);
}

INSTANTIATE_TEST_SUITE_P(Programs, HostileInput, ::testing::ValuesIn(hostileParams()), paramName);

}  // namespace
}  // namespace launcher::testing
