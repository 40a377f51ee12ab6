// The Java steps of a launch (creating the virtual machine, defining Loader,
// calling its main, reporting Java exceptions) against the stand-in virtual
// machine library of tests/testlibs/jvm, which prints every JNI call it gets
// and fails the calls that TESTJVM_SCENARIO names. Each case runs both
// programs of every available build; the whole launch log from
// "Initialize Java VM..." on, the message box (Linux: on standard error) and
// the exit code are compared.
#include "launcher/launch_state.h"
#include "scramble_steps.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace launcher::testing {
namespace {

// A known class content: the stand-in shows what DefineClass receives.
const std::string kClassContent = std::string("\xCA\xFE\xBA\xBE\x00\x00\x00\x3D", 8) + "stand-in Loader";

const char kConfig[] =
    "[CLASS]\n"
    "Loader.class\n"
    "[JAR]\n"
    "app.jar\n"
    "[VMPARAMS]\n"
    "-Dtest.name=value\n"
    "[XMX]\n"
    "64\n";

enum class Library { Answering, WithoutEntry };

std::string libraryFile(Build build, Library library) {
    if (build == Build::Linux) {
        return library == Library::Answering ? TEST_JVM_LINUX : TEST_JVM_WITHOUT_ENTRY_LINUX;
    }
    return library == Library::Answering ? TEST_JVM_WINDOWS : TEST_JVM_WITHOUT_ENTRY_WINDOWS;
}

std::string hexOf(const std::string& bytes) {
    static const char kDigits[] = "0123456789abcdef";
    std::string result;
    for (const char byte : bytes) {
        const unsigned value = static_cast<unsigned char>(byte);
        result.push_back(kDigits[value >> 4]);
        result.push_back(kDigits[value & 0xF]);
    }
    return result;
}

using Lines = std::vector<std::string>;

Lines operator+(Lines head, const Lines& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// The launch log from "Initialize Java VM..." on.
std::string javaPartOf(const std::string& out) {
    const std::size_t start = out.find("Initialize Java VM...\n");
    return start == std::string::npos ? out : out.substr(start);
}

const Lines kNothingPending = {"jni: ExceptionOccurred none"};
const char kGetMessageLookup[] = "jni: GetMethodID java/lang/Exception.getMessage ()Ljava/lang/String;";

// The lines of one array element: the string made from the process's text,
// stored at its index, then its local reference given back. The text is given
// as the stand-in prints it.
Lines elementSet(int index, const std::string& printed) {
    return Lines{"jni: NewString \"" + printed + "\""} + kNothingPending +
           Lines{"jni: SetObjectArrayElement " + std::to_string(index) + " \"" + printed + "\""} +
           kNothingPending + Lines{"jni: DeleteLocalRef \"" + printed + "\""};
}

// Everything printed on a launch in which every call succeeds. The
// getMessage lookup lines stand between FindClass java/lang/Exception and the
// first class-loading call.
Lines successfulLaunch(const std::string& jarPath, const Lines& printedArguments, const Lines& getMessageLookup) {
    const Lines elements = Lines{jarPath} + printedArguments;
    Lines lines = {
        "Initialize Java VM...",
        "loading jvm.dll...",
        "jni: JNI_CreateJavaVM version=0x10006 nOptions=3 ignoreUnrecognized=0",
        "jni: option -Dtest.name=value",
        "jni: option -Xms32M",
        "jni: option -Xmx64M",
        "jni: extraInfo null in every option",
        "trying to find classes...",
        "jni: FindClass java/lang/Exception",
    };
    lines = lines + getMessageLookup + Lines{"jni: FindClass java/lang/ClassLoader"} + kNothingPending +
            Lines{"jni: GetStaticMethodID java/lang/ClassLoader.getSystemClassLoader ()Ljava/lang/ClassLoader;"} +
            kNothingPending + Lines{"jni: CallStaticObjectMethod java/lang/ClassLoader.getSystemClassLoader"} +
            kNothingPending +
            Lines{"jni: DefineClass Loader length=" + std::to_string(kClassContent.size()) +
                  " bytes=" + hexOf(kClassContent)} +
            kNothingPending + Lines{"jni: GetStaticMethodID Loader.main ([Ljava/lang/String;)V"} + kNothingPending +
            Lines{"jni: NewStringUTF \"\""} + kNothingPending + Lines{"jni: FindClass java/lang/String"} +
            kNothingPending + Lines{"jni: NewObjectArray " + std::to_string(elements.size()) + " java/lang/String \"\""} +
            kNothingPending;
    std::string mainArguments;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        lines = lines + elementSet(static_cast<int>(i), elements[i]);
        mainArguments += (i == 0 ? "\"" : ", \"") + elements[i] + "\"";
    }
    return lines + Lines{"jni: CallStaticVoidMethod Loader.main [" + mainArguments + "]"} + kNothingPending +
           Lines{"jni: DestroyJavaVM"};
}

// The lines from the start of a launch up to and including the first line that
// begins with callLine.
Lines upTo(const Lines& launch, const std::string& callLine) {
    Lines head;
    for (const std::string& line : launch) {
        head.push_back(line);
        if (line.compare(0, callLine.size(), callLine) == 0) {
            return head;
        }
    }
    ADD_FAILURE() << "no line begins with " << callLine;
    return head;
}

// The exception check with a pending RuntimeException.
Lines reportedWithMessage(const std::string& text) {
    return {"jni: ExceptionOccurred java/lang/RuntimeException: " + text,
            "jni: ExceptionClear",
            "jni: CallObjectMethod java/lang/Exception.getMessage",
            "jni: ExceptionOccurred none",
            "jni: GetStringUTFChars \"" + text + "\"",
            "Exception Message: " + text,
            "jni: ReleaseStringUTFChars \"" + text + "\"",
            "jni: ExceptionClear"};
}

const Lines kReportedWithoutMessage = {"jni: ExceptionOccurred java/lang/RuntimeException",
                                       "jni: ExceptionClear",
                                       "jni: CallObjectMethod java/lang/Exception.getMessage",
                                       "jni: ExceptionOccurred none",
                                       "Exception Message: ",
                                       "jni: ExceptionClear"};

const Lines kReportedWhenGetMessageThrows = {
    "jni: ExceptionOccurred java/lang/RuntimeException",
    "jni: ExceptionClear",
    "jni: CallObjectMethod java/lang/Exception.getMessage",
    "jni: ExceptionOccurred java/lang/IllegalStateException: thrown by getMessage",
    "Exception Message: ",
    "jni: ExceptionClear"};

// Without a getMessage method the check asks for no message at all.
const Lines kReportedWithoutGetMessage = {"jni: ExceptionOccurred java/lang/RuntimeException: abc",
                                          "jni: ExceptionClear", "jni: ExceptionOccurred none",
                                          "Exception Message: ", "jni: ExceptionClear"};

// ---------------------------------------------------------------------------
// The cases
// ---------------------------------------------------------------------------

struct Case {
    std::string name;
    std::string scenario;  // TESTJVM_SCENARIO
    Library library = Library::Answering;
    std::vector<std::string> arguments;  // the user's, as UTF-8 on the Unix side
    Lines printedArguments;              // as Loader.main receives them
    Lines getMessageLookup = {kGetMessageLookup};
    std::string lastCommonLine;  // empty: the whole successful launch
    Lines tail;                  // what follows it
    std::string boxFirstLine;    // empty: no message box
    int status = kStatusFailed;  // of the launch
};

struct FailingCall {
    std::string name;
    std::string scenarioTarget;
    std::string callLine;
    std::string failureLine;
    bool canGiveNull = true;
};

const char kArgumentsFailure[] = "Error building the arguments of Loader.main!";

const std::vector<FailingCall> kFailingCalls = {
    {"ClassLoaderClass", "FindClass java/lang/ClassLoader", "jni: FindClass java/lang/ClassLoader",
     "Error loading the default class loader!"},
    {"GetSystemClassLoaderId", "GetStaticMethodID getSystemClassLoader",
     "jni: GetStaticMethodID java/lang/ClassLoader.getSystemClassLoader", "Error getting method ID!"},
    {"SystemClassLoader", "CallStaticObjectMethod", "jni: CallStaticObjectMethod",
     "Error getting system classloader!"},
    {"DefineClass", "DefineClass Loader", "jni: DefineClass", "Error defining Loader-class"},
    {"MainId", "GetStaticMethodID main", "jni: GetStaticMethodID Loader.main",
     "Error getting method ID for Loader.main!"},
    {"EmptyString", "NewStringUTF", "jni: NewStringUTF", kArgumentsFailure},
    {"StringClass", "FindClass java/lang/String", "jni: FindClass java/lang/String", kArgumentsFailure},
    {"ArgumentArray", "NewObjectArray", "jni: NewObjectArray", kArgumentsFailure},
    {"JarString", "NewString", "jni: NewString \"", kArgumentsFailure},
    {"ArrayElement", "SetObjectArrayElement 0", "jni: SetObjectArrayElement", kArgumentsFailure, false},
};

// A launch that goes as far as the first line that begins with lastCommonLine,
// then prints the tail.
Case stoppingCase(const std::string& name, const std::string& scenario, const std::string& lastCommonLine,
                  const Lines& tail, const std::string& boxFirstLine = "", int status = kStatusFailed) {
    Case stopping;
    stopping.name = name;
    stopping.scenario = scenario;
    stopping.lastCommonLine = lastCommonLine;
    stopping.tail = tail;
    stopping.boxFirstLine = boxFirstLine;
    stopping.status = status;
    return stopping;
}

std::vector<Case> allCases() {
    std::vector<Case> cases;
    Case success;
    success.name = "Success";
    success.status = kStatusLaunched;
    cases.push_back(success);

    // An empty argument, one with a blank and a non-ASCII one. Linux decodes
    // the UTF-8 "é" in the C.UTF-8 locale; Wine hands it to the Windows
    // programs as the byte 0xE9 of code page 1252. Both must reach Java as U+00E9.
    Case arguments = success;
    arguments.name = "UserArguments";
    arguments.arguments = {"first", "", "two words", "\xC3\xA9"};
    arguments.printedArguments = {"first", "", "two words", "\\u00e9"};
    cases.push_back(arguments);

    for (const FailingCall& call : kFailingCalls) {
        if (call.canGiveNull) {
            cases.push_back(stoppingCase(call.name + "GivesNull", call.scenarioTarget + "=null", call.callLine,
                                         kNothingPending + Lines{call.failureLine}));
        }
        cases.push_back(stoppingCase(call.name + "Throws", call.scenarioTarget + "=throw:abc", call.callLine,
                                     reportedWithMessage("abc") + Lines{call.failureLine}, "Java Exception."));
    }

    const Lines defineFailure = {"Error defining Loader-class"};
    cases.push_back(stoppingCase("MessageIsNull", "DefineClass=throw-without-message", "jni: DefineClass",
                                 kReportedWithoutMessage + defineFailure, "Java Exception."));
    cases.push_back(stoppingCase("GetMessageThrows", "DefineClass=throw-from-getMessage", "jni: DefineClass",
                                 kReportedWhenGetMessageThrows + defineFailure, "Java Exception."));
    Case noExceptionClass =
        stoppingCase("NoExceptionClass", "FindClass java/lang/Exception=throw:gone;DefineClass=throw:abc",
                     "jni: DefineClass", kReportedWithoutGetMessage + defineFailure, "Java Exception.");
    noExceptionClass.getMessageLookup = {"jni: ExceptionClear"};
    cases.push_back(noExceptionClass);
    Case noGetMessage = stoppingCase("NoGetMessageMethod", "GetMethodID getMessage=null;DefineClass=throw:abc",
                                     "jni: DefineClass", kReportedWithoutGetMessage + defineFailure, "Java Exception.");
    noGetMessage.getMessageLookup = {kGetMessageLookup, "jni: ExceptionClear"};
    cases.push_back(noGetMessage);

    cases.push_back(stoppingCase("MainThrows", "CallStaticVoidMethod=throw:abc", "jni: CallStaticVoidMethod",
                                 {"jni: ExceptionOccurred java/lang/RuntimeException: abc",
                                  "jni: ExceptionDescribe java/lang/RuntimeException: abc", "jni: DestroyJavaVM"},
                                 "", kStatusLaunched));
    cases.push_back(stoppingCase("CreationFails", "JNI_CreateJavaVM=-4", "jni: extraInfo",
                                 {"Fehler bei Ausf\xC3\xBChrung der CreateJavaVM Methode...-4"}));
    Case noEntryPoint = stoppingCase("NoCreationEntryPoint", "", "loading jvm.dll...",
                                     {"Fehler bei Initialisierung der CreateJavaVM Methode..."});
    noEntryPoint.library = Library::WithoutEntry;
    cases.push_back(noEntryPoint);
    return cases;
}

// ---------------------------------------------------------------------------
// The runs
// ---------------------------------------------------------------------------

struct LaunchRun {
    Case launchCase;
    Build build;
    Variant variant;
};

std::vector<LaunchRun> allRuns() {
    std::vector<LaunchRun> runs;
    for (const Case& launchCase : allCases()) {
        for (Build build : availableBuilds()) {
            for (Variant variant : {Variant::Graphical, Variant::Console}) {
                runs.push_back({launchCase, build, variant});
            }
        }
    }
    return runs;
}

void PrintTo(const LaunchRun& run, std::ostream* out) {
    *out << run.launchCase.name << " (" << buildName(run.build) << ", " << variantName(run.variant) << ")";
}

class JavaSteps : public ::testing::TestWithParam<LaunchRun> {};

TEST_P(JavaSteps, LogBoxAndExitCode) {
    const LaunchRun& run = GetParam();
    const Case& launchCase = run.launchCase;
    TempFolder root;
    AppFolder app(root);
    const std::string program = app.installProgram(run.build, run.variant);
    app.installMatchingRuntime();
    copyFile(libraryFile(run.build, launchCase.library), app.file("jre/bin/server/jvm.dll"));
    app.write("loader64.config", kConfig);
    app.write("Loader.class", scrambledForThisBuild(kClassContent));

    ProcessOptions options;
    options.environment = {{"TESTJVM_SCENARIO", launchCase.scenario}, {"LANG", "C.UTF-8"}, {"LC_ALL", std::nullopt}};
    const ProcessResult result = runProgram(run.build, program, launchCase.arguments, options);

    const std::string jarPath = pathSeenBy(run.build, app.file("app.jar"));
    const Lines launch = successfulLaunch(jarPath, launchCase.printedArguments, launchCase.getMessageLookup);
    const Lines expected =
        launchCase.lastCommonLine.empty() ? launch : upTo(launch, launchCase.lastCommonLine) + launchCase.tail;

    EXPECT_EQ(result.out.find("jni: VIOLATION"), std::string::npos) << result.out;
    EXPECT_EQ(result.out.find("jni: unexpected call"), std::string::npos) << result.out;
    EXPECT_EQ(javaPartOf(result.out), joinedLines(expected));
    EXPECT_EQ(result.exitCode, exitCodeOf(run.build, launchCase.status));
    if (run.build == Build::Linux) {
        EXPECT_EQ(result.err, launchCase.boxFirstLine.empty() ? "" : failureReportOnStderr(launchCase.boxFirstLine));
    }
}

std::string runName(const ::testing::TestParamInfo<LaunchRun>& info) {
    return info.param.launchCase.name + "_" + buildName(info.param.build) + "_" + variantName(info.param.variant);
}

INSTANTIATE_TEST_SUITE_P(BothBuilds, JavaSteps, ::testing::ValuesIn(allRuns()), runName);

// The class path option as the virtual machine receives it: the program
// folder before every entry, the build's separator between the entries and
// none behind the last, which the virtual machine would read as one more entry,
// the current folder. A line is one entry, handed over as written even when it
// holds the separator itself ("{;}" in an entry).
TEST(ClassPathOption, ReachesTheVirtualMachineWithSeparatorsBetweenEntriesOnly) {
    const struct {
        const char* what;
        Lines entries;
    } cases[] = {
        {"one entry", {"lib/app.jar"}},
        {"three entries", {"lib/app.jar", "util.jar", "classes"}},
        {"a line that holds the separator", {"cp.jar{;}lib.jar"}},
    };
    for (Build build : availableBuilds()) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(buildName(build)) + ", " + c.what);
            Lines entries;
            for (const std::string& entry : c.entries) {
                entries.push_back(replaceAll(entry, "{;}", std::string(1, classPathSeparatorOf(build))));
            }
            TempFolder root;
            AppFolder app(root);
            const std::string program = app.installProgram(build, Variant::Console);
            app.installMatchingRuntime();
            copyFile(libraryFile(build, Library::Answering), app.file("jre/bin/server/jvm.dll"));
            app.write("loader64.config", "[CLASS]\nLoader.class\n[JAR]\napp.jar\n[CLASSPATH]\n" + joinedLines(entries));
            app.write("Loader.class", scrambledForThisBuild(kClassContent));

            const ProcessResult result = runProgram(build, program, {});

            const std::string option = classPathOptionOf(build, pathSeenBy(build, app.path() + "/"), entries);
            EXPECT_TRUE(holdsLines(result.out, {"VM PARAMS:", option, "-Xms32M", ""})) << result.out;
            EXPECT_TRUE(holdsLines(result.out, {"jni: JNI_CreateJavaVM version=0x10006 nOptions=2 ignoreUnrecognized=0",
                                                "jni: option " + option, "jni: option -Xms32M",
                                                "jni: extraInfo null in every option"}))
                << result.out;
            EXPECT_EQ(result.exitCode, 0);
        }
    }
}

// Settings files end at a Ctrl-Z, as text files do on Windows: nothing behind
// it becomes an option, a class path entry or a letter of the product code. A
// CR before LF is dropped, a lone CR kept.
TEST(SettingsFilesEndAtCtrlZ, OptionRecordsAndProductCode) {
    for (Build build : availableBuilds()) {
        SCOPED_TRACE(buildName(build));
        TempFolder root;
        AppFolder app(root);
        const std::string program = app.installProgram(build, Variant::Console);
        app.installMatchingRuntime("de");
        app.write("product64.config", "de\x1Amo\n");
        copyFile(libraryFile(build, Library::Answering), app.file("jre/bin/server/jvm.dll"));
        app.write("loader64.config",
                  "[CLASS]\r\nLoader.class\r\n[JAR]\r\napp.jar\r\n"
                  "[VMPARAMS]\r\n-Dcr=a\rb\r\n-Dlast=1\r\n\x1A-Dbogus=1\r\n[CLASSPATH]\r\nbogus.jar\r\n");
        app.write("Loader.class", scrambledForThisBuild(kClassContent));

        const ProcessResult result = runProgram(build, program, {});

        EXPECT_TRUE(holdsLines(result.out, {"Check Java Version...", ""})) << result.out;
        EXPECT_TRUE(holdsLines(result.out, {"jni: JNI_CreateJavaVM version=0x10006 nOptions=3 ignoreUnrecognized=0",
                                            "jni: option -Dcr=a\rb", "jni: option -Dlast=1", "jni: option -Xms32M",
                                            "jni: extraInfo null in every option"}))
            << result.out;
        EXPECT_EQ(result.exitCode, 0);
    }
}

// The launch keeps a launch log that nobody reads from ending the process by
// ignoring SIGPIPE until the virtual machine exists. HotSpot then has its own
// handler; the stand-in, like a virtual machine without one, shows that the
// ignoring does not reach Loader.main (it would stay in force in every process
// the application starts), and that a process started with SIGPIPE ignored
// keeps it ignored: that choice is its parent's.
TEST(JavaStepsSignals, MainRunsWithTheBrokenPipeHandlingTheProcessStartedWith) {
    const struct {
        const char* start;
        bool startedIgnoring;
    } starts[] = {{"started with the default handling", false}, {"started ignoring SIGPIPE", true}};
    for (const auto& start : starts) {
        for (const Variant variant : {Variant::Graphical, Variant::Console}) {
            SCOPED_TRACE(std::string(variantName(variant)) + ", " + start.start);
            TempFolder root;
            AppFolder app(root);
            const std::string program = app.installProgram(Build::Linux, variant);
            app.installMatchingRuntime();
            copyFile(libraryFile(Build::Linux, Library::Answering), app.file("jre/bin/server/jvm.dll"));
            app.write("loader64.config", kConfig);
            app.write("Loader.class", scrambledForThisBuild(kClassContent));
            const std::string markFile = root / "mark";

            ProcessOptions options;
            options.environment = {{"TESTJVM_MAIN_MARK", markFile}, {"LANG", "C.UTF-8"}, {"LC_ALL", std::nullopt}};
            // An ignored signal stays ignored across exec.
            const ProcessResult result =
                start.startedIgnoring
                    ? runProgram(Build::Linux, "/bin/sh", {"-c", "trap '' PIPE && exec \"$0\"", program}, options)
                    : runProgram(Build::Linux, program, {}, options);

            EXPECT_EQ(result.exitCode, 0) << result.err;
            EXPECT_EQ(result.out.find("jni: VIOLATION"), std::string::npos) << result.out;
            const Lines mark = linesOf(readFile(markFile));
            ASSERT_EQ(mark.size(), 1u) << "no SigIgn line in the mark";
            const std::optional<std::uint64_t> ignored = ignoredSignalsOf(mark[0]);
            ASSERT_TRUE(ignored) << mark[0];
            EXPECT_EQ(*ignored & kBrokenPipeBit, start.startedIgnoring ? kBrokenPipeBit : 0u) << mark[0];
        }
    }
}

}  // namespace
}  // namespace launcher::testing
