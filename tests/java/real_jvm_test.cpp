// Whole launches of the Linux programs against the machine's real HotSpot: the
// bootstrap class is compiled by javac, stored scrambled and run as Loader.
#include "in_process_launch.h"
#include "test_support.h"

#include "launcher/unscramble.h"
#include "scramble_steps.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace launcher::testing {
namespace {

const char kJarName[] = "app.jar";
const char kLogStart[] = "Starting JVM\n";
const char kVmCreated[] =
    "Starting JVM\n"
    "\n"
    "No splash screen used\n"
    "Initialize Java VM...\n"
    "loading jvm.dll...\n";
const char kClassesLookedUp[] = "trying to find classes...\n";

std::string fixtureFile(const std::string& name) {
    return std::string(LAUNCHER_JAVA_FIXTURES) + "/" + name + "/Loader.class";
}

std::string storedFixture(const std::string& name) {
    return readFile(fixtureFile(name));
}

// HotSpot's message for bytes whose first four, read big-endian, are not 0xCAFEBABE.
std::string magicValueMessage(const std::string& classBytes) {
    std::uint32_t magic = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        magic = (magic << 8) | static_cast<std::uint8_t>(classBytes.at(i));
    }
    return "Incompatible magic value " + std::to_string(magic) + " in class file Loader";
}

// The bytes that the launcher hands to the virtual machine for a stored file.
std::string unscrambledByThisBuild(const std::string& stored) {
    std::string bytes = stored;
    unscramble(reinterpret_cast<std::uint8_t*>(bytes.data()), static_cast<std::int32_t>(bytes.size()));
    return bytes;
}

std::string javaExceptionBox() {
    return failureReportOnStderr("Java Exception.");
}

const char kNotAClass[] = "This is a text, not a class file.\n";

struct JavaCase {
    const char* name;
    // The stored class file; nothing: no class file at all.
    std::function<std::optional<std::string>()> classFile;
    std::vector<std::string> vmParameters;
    std::vector<std::string> arguments;
    // The launch log and the Java output from "Starting JVM" on; the jar path
    // is passed in.
    std::function<std::string(const std::string& jarPath)> expectedLog;
    int exitCode;
    // Standard error: exactly this text, when set ...
    std::optional<std::string> exactErr;
    // ... else it holds this text and no message box.
    std::string errHolds;
};

std::optional<std::string> argsFixture() {
    return storedFixture("args");
}

// The argument printer as a newer Java's compiler writes it: class file
// version 65 (Java 21), which the runtime's Java 17 does not read.
std::optional<std::string> newerJavaFixture() {
    std::string plain = unscrambledByThisBuild(storedFixture("args"));
    plain.at(6) = 0;
    plain.at(7) = 65;
    return scrambledForThisBuild(plain);
}

std::string printedArguments(const std::vector<std::string>& arguments) {
    std::string lines;
    for (const std::string& argument : arguments) {
        lines += "[" + argument + "]\n";
    }
    return lines;
}

// HotSpot's own check of every JNI call of the launch; what it finds amiss it
// prints as a warning in the log, and a fatal error ends the process.
const char kCheckJni[] = "-Xcheck:jni";

const std::vector<JavaCase>& javaCases() {
    static const std::vector<JavaCase> cases = {
        {"NoArgumentsGiveTheJarPathAlone", argsFixture, {kCheckJni}, {},
         [](const std::string& jar) { return kVmCreated + std::string(kClassesLookedUp) + printedArguments({jar}); },
         0, "", ""},
        // A character beyond U+FFFF arrives as its surrogate pair; a byte that is
        // no UTF-8 arrives as U+FFFD.
        {"ArgumentsFollowTheJarPathInOrder", argsFixture, {kCheckJni},
         {"first", "", "two words", "\xC3\xBCn\xC3\xAF", "\xF0\x9F\x98\x80", "a\xFF" "b", "last"},
         [](const std::string& jar) {
             return kVmCreated + std::string(kClassesLookedUp) +
                    printedArguments({jar, "first", "", "two words", "\xC3\xBCn\xC3\xAF", "\xF0\x9F\x98\x80",
                                      "a\xEF\xBF\xBD" "b", "last"});
         },
         0, "", ""},
        {"UnrecognisedVmOptionFailsTheCreation", argsFixture, {"-Xunrecognised"}, {"ignored"},
         [](const std::string&) {
             return kVmCreated + std::string("Fehler bei Ausf\xC3\xBChrung der CreateJavaVM Methode...-1\n");
         },
         failedExitCode(Build::Linux), std::nullopt, "Unrecognized option: -Xunrecognised"},
        // Options of the form -XX: are refused with their own code.
        {"UnrecognisedXxOptionFailsTheCreation", argsFixture, {"-XX:+NoSuchOption"}, {"ignored"},
         [](const std::string&) {
             return kVmCreated + std::string("Fehler bei Ausf\xC3\xBChrung der CreateJavaVM Methode...-6\n");
         },
         failedExitCode(Build::Linux), "Unrecognized VM option 'NoSuchOption'\n", ""},
        // An [XMX] value without digits gives "-XmxM".
        {"MaxHeapWithoutDigitsFailsTheCreation", argsFixture, {"-XmxM"}, {},
         [](const std::string&) {
             return kVmCreated + std::string("Fehler bei Ausf\xC3\xBChrung der CreateJavaVM Methode...-6\n");
         },
         failedExitCode(Build::Linux), std::nullopt, "Invalid maximum heap size: -XmxM"},
        {"ForeignScrambleConstantsAreRefused", [] { return std::optional(storedFixture("foreign-constants")); }, {}, {},
         [](const std::string&) {
             return kVmCreated + std::string(kClassesLookedUp) + "Exception Message: " +
                    magicValueMessage(unscrambledByThisBuild(storedFixture("foreign-constants"))) +
                    "\nError defining Loader-class\n";
         },
         failedExitCode(Build::Linux), javaExceptionBox(), ""},
        {"TextInsteadOfAClassIsRefused", [] { return std::optional(scrambledForThisBuild(kNotAClass)); }, {}, {},
         [](const std::string&) {
             return kVmCreated + std::string(kClassesLookedUp) + "Exception Message: " + magicValueMessage(kNotAClass) +
                    "\nError defining Loader-class\n";
         },
         failedExitCode(Build::Linux), javaExceptionBox(), ""},
        {"EmptyClassFileIsRefused", [] { return std::optional<std::string>(""); }, {}, {},
         [](const std::string&) {
             return kVmCreated + std::string(kClassesLookedUp) +
                    "Exception Message: Truncated class file\nError defining Loader-class\n";
         },
         failedExitCode(Build::Linux), javaExceptionBox(), ""},
        {"LoaderInAPackageIsRefused", [] { return std::optional(storedFixture("packaged")); }, {}, {},
         [](const std::string&) {
             return kVmCreated + std::string(kClassesLookedUp) +
                    "Exception Message: Loader (wrong name: boot/Loader)\nError defining Loader-class\n";
         },
         failedExitCode(Build::Linux), javaExceptionBox(), ""},
        {"LoaderForANewerJavaIsRefused", newerJavaFixture, {}, {},
         [](const std::string&) {
             return kVmCreated + std::string(kClassesLookedUp) +
                    "Exception Message: Loader has been compiled by a more recent version of the Java Runtime (class "
                    "file version 65.0), this version of the Java Runtime only recognizes class file versions up to "
                    "61.0\nError defining Loader-class\n";
         },
         failedExitCode(Build::Linux), javaExceptionBox(), ""},
        {"MissingClassFileIsAWrongLoader", [] { return std::optional<std::string>(); }, {}, {},
         [](const std::string&) { return kVmCreated + std::string(kClassesLookedUp) + "Error: Wrong Loader.class\n"; },
         failedExitCode(Build::Linux),
         failureReportOnStderr("Wrong Loader.class!"),
         ""},
        {"ClassWithoutMainIsReported", [] { return std::optional(storedFixture("nomain")); }, {}, {},
         [](const std::string&) {
             return kVmCreated + std::string(kClassesLookedUp) +
                    "Exception Message: static LLoader;.main([Ljava/lang/String;)V\n"
                    "Error getting method ID for Loader.main!\n";
         },
         failedExitCode(Build::Linux), javaExceptionBox(), ""},
        // The class that GetStaticMethodID initializes throws: the error that
        // wraps the exception has no message of its own.
        {"StaticInitializerThatThrowsIsReported", [] { return std::optional(storedFixture("initializer")); }, {}, {},
         [](const std::string&) {
             return kVmCreated + std::string(kClassesLookedUp) +
                    "Exception Message: \nError getting method ID for Loader.main!\n";
         },
         failedExitCode(Build::Linux), javaExceptionBox(), ""},
        // Only Loader itself is defined from memory: its nested class is looked
        // for on the class path.
        {"NestedClassIsNotFound", [] { return std::optional(storedFixture("nested")); }, {}, {},
         [](const std::string&) { return kVmCreated + std::string(kClassesLookedUp); }, 0, std::nullopt,
         "Exception in thread \"main\" java.lang.NoClassDefFoundError: Loader$Helper\n"},
        {"MainThatThrowsIsDescribedAndEndsWithZero", [] { return std::optional(storedFixture("throws")); }, {kCheckJni}, {},
         [](const std::string&) { return kVmCreated + std::string(kClassesLookedUp); }, 0, std::nullopt,
         "Exception in thread \"main\" java.lang.IllegalStateException: thrown by Loader.main\n\tat Loader.main("},
        {"LauncherWaitsForNonDaemonThreads", [] { return std::optional(storedFixture("thread")); }, {kCheckJni}, {},
         [](const std::string&) {
             return kVmCreated + std::string(kClassesLookedUp) + "main returns\nworker finished\n";
         },
         0, "", ""},
        {"SystemExitSetsTheExitCode", [] { return std::optional(storedFixture("exit")); }, {kCheckJni}, {},
         [](const std::string&) { return kVmCreated + std::string(kClassesLookedUp) + "exiting with 7\n"; }, 7, "",
         ""},
    };
    return cases;
}

std::string configurationFor(const JavaCase& javaCase) {
    std::string config = "# real virtual machine\n[CLASS]\nLoader.class\n[JAR]\n" + std::string(kJarName) + "\n";
    if (!javaCase.vmParameters.empty()) {
        config += "[VMPARAMS]\n";
        for (const std::string& parameter : javaCase.vmParameters) {
            config += parameter + "\n";
        }
    }
    return config;
}

std::string logFromStart(const std::string& out) {
    const std::size_t start = out.find(kLogStart);
    return start == std::string::npos ? "(no \"Starting JVM\" in the log)\n" + out : out.substr(start);
}

// Arguments decode as UTF-8, and no option reaches the virtual machine from
// the environment.
ProcessOptions realJvmOptions() {
    ProcessOptions options;
    options.environment["LANG"] = "C.UTF-8";
    options.environment["LC_ALL"] = std::nullopt;
    options.environment["JAVA_TOOL_OPTIONS"] = std::nullopt;
    return options;
}

// Test names and failure messages show the program and the case by name.
struct ProgramVariant {
    Variant variant;
};

void PrintTo(const ProgramVariant& program, std::ostream* out) {
    *out << variantName(program.variant);
}

void PrintTo(const JavaCase& javaCase, std::ostream* out) {
    *out << javaCase.name;
}

class RealJvmLaunch : public ::testing::TestWithParam<std::tuple<ProgramVariant, JavaCase>> {
protected:
    Variant variant() const { return std::get<0>(GetParam()).variant; }
    const JavaCase& javaCase() const { return std::get<1>(GetParam()); }
};

TEST_P(RealJvmLaunch, LogOutputAndExitCode) {
    const JavaCase& javaCase = this->javaCase();
    TempFolder root;
    AppFolder app(root);
    const std::string program = app.installWithRealJvm(variant(), configurationFor(javaCase));
    if (const std::optional<std::string> classFile = javaCase.classFile()) {
        app.write("Loader.class", *classFile);
    }

    const ProcessResult result = runProgram(Build::Linux, program, javaCase.arguments, realJvmOptions());

    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(logFromStart(result.out), javaCase.expectedLog(app.file(kJarName)));
    EXPECT_EQ(result.exitCode, javaCase.exitCode);
    if (javaCase.exactErr) {
        EXPECT_EQ(result.err, *javaCase.exactErr);
    } else {
        EXPECT_NE(result.err.find(javaCase.errHolds), std::string::npos) << result.err;
        EXPECT_EQ(result.err.find("Launch Error"), std::string::npos) << result.err;
    }
}

INSTANTIATE_TEST_SUITE_P(Linux, RealJvmLaunch,
                         ::testing::Combine(::testing::Values(ProgramVariant{Variant::Graphical}, ProgramVariant{Variant::Console}),
                                            ::testing::ValuesIn(javaCases())),
                         [](const ::testing::TestParamInfo<RealJvmLaunch::ParamType>& info) {
                             return std::string(variantName(std::get<0>(info.param).variant)) + "_" +
                                    std::get<1>(info.param).name;
                         });

// The first line of the text that holds the word, or nothing.
std::optional<std::string> lineHolding(const std::string& text, const std::string& word) {
    for (const std::string& line : linesOf(text)) {
        if (line.find(word) != std::string::npos) {
            return line;
        }
    }
    return std::nullopt;
}

// Far more arguments than the 16 local references JNI guarantees a native
// caller: every one arrives in order, and HotSpot's check of the JNI calls
// warns of nothing.
TEST(RealJvmLaunchWithThousandsOfArguments, AllArriveWithinTheLocalReferenceCapacity) {
    std::vector<std::string> arguments;
    for (int i = 1; i <= 5000; ++i) {
        arguments.push_back("argument " + std::to_string(i));
    }
    for (const Variant variant : {Variant::Graphical, Variant::Console}) {
        SCOPED_TRACE(variantName(variant));
        TempFolder root;
        AppFolder app(root);
        const std::string program = app.installWithRealJvm(
            variant, "[CLASS]\nLoader.class\n[JAR]\napp.jar\n[VMPARAMS]\n" + std::string(kCheckJni) + "\n");
        app.write("Loader.class", storedFixture("args"));

        const ProcessResult result = runProgram(Build::Linux, program, arguments, realJvmOptions());

        EXPECT_FALSE(result.timedOut);
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(lineHolding(result.out, "WARNING"), std::nullopt);
        EXPECT_EQ(lineHolding(result.err, "WARNING"), std::nullopt);
        std::vector<std::string> all{app.file(kJarName)};
        all.insert(all.end(), arguments.begin(), arguments.end());
        const std::string expected = kVmCreated + std::string(kClassesLookedUp) + printedArguments(all);
        // The whole log would bury the report: only whether it matches is shown.
        EXPECT_TRUE(logFromStart(result.out) == expected) << "not the launch log and every argument in order";
    }
}

// Nobody reads the launch log: the reader of standard output is gone before the
// program starts. The launch still reaches Loader.main and its status, and
// neither the application nor a process it starts is left ignoring SIGPIPE.
TEST(RealJvmLaunchWithoutLogReader, ReachesMainWithoutIgnoringBrokenPipes) {
    for (const Variant variant : {Variant::Graphical, Variant::Console}) {
        SCOPED_TRACE(variantName(variant));
        TempFolder root;
        AppFolder app(root);
        const std::string program = app.installWithRealJvm(variant, "[CLASS]\nLoader.class\n[JAR]\napp.jar\n");
        app.write("Loader.class", storedFixture("signals"));
        const std::string markFile = root / "mark";

        ProcessOptions options = realJvmOptions();
        options.closedOutput = true;
        const ProcessResult result = runProgram(Build::Linux, program, {markFile}, options);

        EXPECT_FALSE(result.timedOut);
        EXPECT_EQ(result.exitCode, 0) << result.err;
        const std::string mark = readFile(markFile);
        const std::optional<std::uint64_t> javaIgnores = ignoredSignalsOf(mark, "java ");
        const std::optional<std::uint64_t> childIgnores = ignoredSignalsOf(mark, "child ");
        ASSERT_TRUE(javaIgnores && childIgnores) << "mark: \"" << mark << "\"";
        EXPECT_EQ(*javaIgnores & kBrokenPipeBit, 0u) << mark;
        EXPECT_EQ(*childIgnores & kBrokenPipeBit, 0u) << mark;
    }
}

// Settings or runtime folders that end a launch once the virtual machine
// library is loaded.
//  - No class file or no jar path to hand over: a clear report and status -1,
//    never unread memory or a made-up path reaching the virtual machine.
//  - What the virtual machine itself refuses while it starts: it writes its
//    reason after the launch log and ends the process with status 1 before
//    JNI_CreateJavaVM returns; the launcher reports nothing.
struct EndingCase {
    const char* name;
    const char* configuration;
    std::function<void(const AppFolder&)> prepare;
    const char* logTail;       // after "loading jvm.dll..."
    const char* boxFirstLine;  // nullptr: no failure report
    int exitCode;
};

void withArgsLoader(const AppFolder& app) {
    app.write("Loader.class", storedFixture("args"));
}

const std::vector<EndingCase>& endingCases() {
    const int failed = failedExitCode(Build::Linux);
    static const std::vector<EndingCase> cases = {
        {"NoClassValue", "[JAR]\napp.jar\n", [](const AppFolder&) {},
         "trying to find classes...\nError: Wrong Loader.class\n", "Wrong Loader.class!", failed},
        // Keys are case-sensitive: "[Class]" is no key, and its line no value.
        {"MisspeltClassKey", "[Class]\nLoader.class\n[JAR]\napp.jar\n", withArgsLoader,
         "trying to find classes...\nError: Wrong Loader.class\n", "Wrong Loader.class!", failed},
        // The first line after the key is the value, a blank one too: the
        // class file's path is then the program folder itself.
        {"BlankLineAfterClassKey", "[CLASS]\n\nLoader.class\n[JAR]\napp.jar\n", withArgsLoader,
         "trying to find classes...\nError: Wrong Loader.class\n", "Wrong Loader.class!", failed},
        {"ClassFileOfTwoGibibytes", "[CLASS]\nLoader.class\n[JAR]\napp.jar\n",
         [](const AppFolder& app) { makeSizedFile(app.file("Loader.class"), std::uint64_t{1} << 31); },
         "trying to find classes...\nError: Wrong Loader.class\n", "Wrong Loader.class!", failed},
        {"NoJarValue", "[CLASS]\nLoader.class\n", withArgsLoader,
         "trying to find classes...\nError: No jar file configured\n", "No jar file configured!", failed},
        {"JarKeyOnTheLastLineWithoutNewline", "[CLASS]\nLoader.class\n[JAR]", withArgsLoader,
         "trying to find classes...\nError: No jar file configured\n", "No jar file configured!", failed},
        // The virtual machine finds its own files from where its library really
        // lies: a copy of it in jre/bin/server finds none of them.
        {"CopiedVmLibrary", "[CLASS]\nLoader.class\n[JAR]\napp.jar\n",
         [](const AppFolder& app) {
             withArgsLoader(app);
             const std::string link = app.file("jre/bin/server/jvm.dll");
             const std::string library = std::filesystem::canonical(link).string();
             std::filesystem::remove(link);
             copyFile(library, link);
         },
         "Error occurred during initialization of VM\nFailed setting boot class path.\n", nullptr, 1},
        // -Xms32M always goes with the options: a smaller maximum heap is refused.
        {"MaxHeapBelowTheInitialHeap", "[CLASS]\nLoader.class\n[JAR]\napp.jar\n[XMX]\n16\n", withArgsLoader,
         "Error occurred during initialization of VM\n"
         "Initial heap size set to a larger value than the maximum heap size\n",
         nullptr, 1},
    };
    return cases;
}

TEST(RealJvmLaunchThatEnds, LogLinesReportAndStatus) {
    for (const EndingCase& ending : endingCases()) {
        SCOPED_TRACE(ending.name);
        TempFolder root;
        AppFolder app(root);
        const std::string program = app.installWithRealJvm(Variant::Console, ending.configuration);
        ending.prepare(app);

        const ProcessResult result = runProgram(Build::Linux, program, {}, realJvmOptions());

        EXPECT_EQ(logFromStart(result.out), kVmCreated + std::string(ending.logTail));
        EXPECT_EQ(result.err, ending.boxFirstLine != nullptr ? failureReportOnStderr(ending.boxFirstLine) : "");
        EXPECT_EQ(result.exitCode, ending.exitCode);
    }
}

// Settings as the launch reads them, shown by the options that reach the real
// virtual machine and by the jar path that the argument printer receives.
//  - A key's value is the first line after it that is neither a comment nor a
//    key line: a key followed by another key gets none. A key on the last line,
//    or followed by nothing but comments, gets an empty value when a newline
//    ends the file, and none without one.
//  - An empty [JAR] value hands Loader.main the program folder alone.
//  - The files are 8-bit text: a UTF-16 file holds no key that the launch can
//    find, while a UTF-8 byte-order mark before a key does no harm.
struct ReadingCase {
    const char* name;
    std::string configuration;
    std::vector<std::string> options;  // the option listing
    const char* logTail;               // after "loading jvm.dll..."; "{F}" stands for the program folder
    int exitCode;
    std::string err;
    bool startedByBareName = false;  // from the program's folder, found through PATH
};

const std::vector<ReadingCase>& readingCases() {
    const int failed = failedExitCode(Build::Linux);
    static const std::vector<ReadingCase> cases = {
        {"MaxHeapKeyOnTheLastLine", "[CLASS]\nLoader.class\n[JAR]\napp.jar\n[XMX]\n", {"-Xms32M", "-XmxM"},
         "Fehler bei Ausf\xC3\xBChrung der CreateJavaVM Methode...-6\n", failed,
         "Invalid maximum heap size: -XmxM\n"},
        {"MaxHeapKeyFollowedByAKey", "[CLASS]\nLoader.class\n[XMX]\n[XSS]\n1\n[JAR]\napp.jar\n",
         {"-Xms32M", "-Xss1M"}, "trying to find classes...\n[{F}app.jar]\n", 0, ""},
        {"BlankLineAfterTheJarKey", "[CLASS]\nLoader.class\n[JAR]\n\napp.jar\n", {"-Xms32M"},
         "trying to find classes...\n[{F}]\n", 0, ""},
        {"JarKeyOnTheLastLine", "[CLASS]\nLoader.class\n[JAR]\n", {"-Xms32M"}, "trying to find classes...\n[{F}]\n", 0,
         ""},
        {"JarKeyFollowedOnlyByComments", "[CLASS]\nLoader.class\n[JAR]\n# old.jar\n#\n", {"-Xms32M"},
         "trying to find classes...\n[{F}]\n", 0, ""},
        {"JarKeyFollowedOnlyByCommentsWithoutNewline", "[CLASS]\nLoader.class\n[JAR]\n# old.jar\n#", {"-Xms32M"},
         "trying to find classes...\nError: No jar file configured\n", failed,
         failureReportOnStderr("No jar file configured!")},
        {"ByteOrderMarkBeforeAKey", "\xEF\xBB\xBF[CLASS]\nLoader.class\n[JAR]\napp.jar\n[XSS]\n1\n",
         {"-Xms32M", "-Xss1M"}, "trying to find classes...\n[{F}app.jar]\n", 0, ""},
        {"Utf16File", utf16LittleEndian("[CLASS]\r\nLoader.class\r\n[JAR]\r\napp.jar\r\n[XSS]\r\n1\r\n"), {"-Xms32M"},
         "trying to find classes...\nError: Wrong Loader.class\n", failed,
         failureReportOnStderr("Wrong Loader.class!")},
        {"StartedByABareName", "[CLASS]\nLoader.class\n[JAR]\napp.jar\n", {"-Xms32M"},
         "trying to find classes...\n[app.jar]\n", 0, "", true},
    };
    return cases;
}

TEST(RealJvmLaunchReadsTheSettings, OptionsJarPathAndStatus) {
    for (const ReadingCase& reading : readingCases()) {
        SCOPED_TRACE(reading.name);
        TempFolder root;
        AppFolder app(root);
        const std::string program = app.installWithRealJvm(Variant::Console, reading.configuration);
        withArgsLoader(app);

        ProcessOptions options = realJvmOptions();
        ProcessResult result;
        std::string folder = app.path() + "/";
        if (reading.startedByBareName) {
            options.workingFolder = app.path();
            EnvironmentOverride path;
            path.set("PATH", app.path() + ":/usr/bin:/bin");
            result = runProgram(Build::Linux, programFileName(Build::Linux, Variant::Console), {}, options);
            folder = "";
        } else {
            result = runProgram(Build::Linux, program, {}, options);
        }

        std::vector<std::string> listing{"VM PARAMS:"};
        listing.insert(listing.end(), reading.options.begin(), reading.options.end());
        listing.insert(listing.end(), {"", "Starting JVM"});
        EXPECT_TRUE(holdsLines(result.out, listing)) << result.out;
        EXPECT_EQ(logFromStart(result.out), kVmCreated + replaceAll(reading.logTail, "{F}", folder));
        EXPECT_EQ(result.exitCode, reading.exitCode);
        EXPECT_EQ(result.err, reading.err);
    }
}

// Whom the class loader that defines Loader asks for a class: the system class
// loader, whose class path is the [CLASSPATH] entries. The folder the program
// is started from, where anyone may have put a class, is not among them; the
// application jar is only when it is listed. Without any entry, the virtual
// machine's own default class path applies, and that is the current folder.
// An entry is handed over as written: a wildcard names no jar. The demo's
// Loader asks the system class loader before the application jar: a
// Main.class planted in the current folder then runs in place of the
// application's own.
struct ClassPathCase {
    const char* name;
    const char* loader;     // "demo", or a fixture
    const char* classPath;  // the [CLASSPATH] lines
    std::vector<std::string> arguments;
    const char* output;  // how the output after "trying to find classes..." begins;
                         // "{F}" stands for the program folder, "{S}" for the start folder
};

const ClassPathCase kClassPathCases[] = {
    {"DemoWithAListedJarWithoutMain", "demo", "lib/library.jar\n", {}, "Hello from the demo application!\n"},
    {"DemoWithItsJarListed", "demo", "demo.jar\n", {}, "Hello from the demo application!\n"},
    {"DemoWithoutClassPath", "demo", "", {}, "planted Main ran\n"},
    {"ListedJarOnly", "finds", "lib/library.jar\n", {"Listed", "Main"},
     "defined by the system class loader: true\nListed: file:{F}lib/library.jar\nMain: not found\n"},
    {"ApplicationJarListed", "finds", "lib/library.jar\ndemo.jar\n", {"Listed", "Main"},
     "defined by the system class loader: true\nListed: file:{F}lib/library.jar\nMain: file:{F}demo.jar\n"},
    {"NoClassPath", "finds", "", {"Listed", "Main"},
     "defined by the system class loader: true\nListed: not found\nMain: file:{S}\n"},
    {"WildcardIsNotExpanded", "finds", "lib/*\n", {"Listed", "Main"},
     "defined by the system class loader: true\nListed: not found\nMain: not found\n"},
};

TEST(RealJvmLaunchClassPath, PlantedClassInTheStartFolder) {
    const std::string demo = LAUNCHER_DEMO_APP;
    for (const ClassPathCase& classPath : kClassPathCases) {
        SCOPED_TRACE(classPath.name);
        TempFolder root;
        AppFolder app(root);
        const std::string program = app.installWithRealJvm(
            Variant::Console,
            "[CLASS]\nLoader.class\n[JAR]\ndemo.jar\n[CLASSPATH]\n" + std::string(classPath.classPath));
        app.write("Loader.class", std::string(classPath.loader) == "demo" ? readFile(demo + "/Loader.class")
                                                                          : storedFixture(classPath.loader));
        copyFile(demo + "/demo.jar", app.file("demo.jar"));
        copyFile(std::string(LAUNCHER_JAVA_FIXTURES) + "/library.jar", app.file("lib/library.jar"));
        const std::string start = root / "start";
        copyFile(std::string(LAUNCHER_JAVA_FIXTURES) + "/planted/Main.class", start + "/Main.class");

        ProcessOptions options = realJvmOptions();
        options.workingFolder = start;
        const ProcessResult result = runProgram(Build::Linux, program, classPath.arguments, options);

        const std::string out = logFromStart(result.out);
        const std::string head = kVmCreated + std::string(kClassesLookedUp);
        const std::string expected =
            head + replaceAll(replaceAll(classPath.output, "{F}", app.path() + "/"), "{S}", start + "/");
        EXPECT_EQ(out.substr(0, expected.size()), expected) << result.out;
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(result.err, "");
    }
}

// The demo application as tools/demo assembles and starts it: its settings,
// the option list they give and the application's own lines.
TEST(DemoApplication, StartsWithItsSettings) {
    const std::string app = LAUNCHER_DEMO_APP;
    // The graphical program's base name is "launcher" less its last four characters.
    const struct {
        const char* program;
        std::string baseNameLine;
        std::string ownConfigLine;
    } programs[] = {
        {"launcher-console", "", ""},
        {"launcher", "Exe name is:laun\n", "Could not find config file " + app + "/laun.config\n"},
    };
    for (const auto& program : programs) {
        SCOPED_TRACE(program.program);
        const ProcessResult result =
            runProgram(Build::Linux, app + "/" + program.program, {"Hello", "demo world"}, realJvmOptions());

        const std::string versionLine = lineHolding(result.out, "Running on Java ").value_or("(no Java version)");
        EXPECT_EQ(result.out, program.baseNameLine + "Looking for product file in " + app + "/product64.config\n" +
                                  program.ownConfigLine + "Looking for config file in " + app + "/loader64.config\n" +
                                  "Looking for user memory settings in " + app + "/memory.config\n" +
                                  "Could not open user memory settings file " + app + "/memory.config!\n" +
                                  "Check Java Version...\n\nUsing following data:\nJRE:\n" + app +
                                  "/jre/bin/server/jvm.dll\n"
                                  "CLASS:\nLoader.class\nJAR:\ndemo.jar\nXMX:\n256\nXSS:\n1\nCLASSPATH:\ndemo.jar\n"
                                  "VM PARAMS:\n-Dfile.encoding=UTF-8\n-Djava.class.path=" +
                                  app + "/demo.jar\n-Xms32M\n-Xmx256M\n-Xss1M\n\n" +
                                  kVmCreated + kClassesLookedUp + "Hello from the demo application!\n" + versionLine +
                                  "\nArgument 1: Hello\nArgument 2: demo world\n");
        EXPECT_EQ(versionLine.rfind("Running on Java ", 0), 0u);
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(result.err, "");
    }
}

// The demo lists its own jar on the class path: a Main.class in the folder it
// is started from does not run in place of its own.
TEST(DemoApplication, RunsItsOwnMainWhateverTheStartFolderHolds) {
    TempFolder root;
    copyFile(std::string(LAUNCHER_JAVA_FIXTURES) + "/planted/Main.class", root / "Main.class");
    ProcessOptions options = realJvmOptions();
    options.workingFolder = root.path();

    const ProcessResult result =
        runProgram(Build::Linux, std::string(LAUNCHER_DEMO_APP) + "/launcher-console", {}, options);

    EXPECT_TRUE(holdsLines(result.out, {"trying to find classes...", "Hello from the demo application!"})) << result.out;
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, "");
}

}  // namespace
}  // namespace launcher::testing
