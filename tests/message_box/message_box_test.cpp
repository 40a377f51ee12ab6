// The failure report's message box as a user meets it: the graphical Windows
// program under Wine on a virtual display shows a box titled "Launch Error"
// with the failure, the request to contact support and the support address,
// an OK button and no icon, and waits until the box is closed. A screenshot of
// each box is kept in the test output folder.
#include "test_support.h"
#include "x_display.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <sstream>

namespace launcher::testing {
namespace {

const char kCaption[] = "Launch Error";

// Windows programs of these tests run in a Wine prefix of their own, whose
// desktop belongs to the test's display; one test at a time uses it.
ProcessOptions optionsOnDisplay(const VirtualDisplay& display) {
    ProcessOptions options;
    options.environment["DISPLAY"] = display.name();
    options.environment["WINEPREFIX"] = LAUNCHER_TEST_DISPLAY_WINEPREFIX;
    return options;
}

// Waits until the prefix's Wine processes have ended, before the display goes.
struct WineProcessesEnded {
    ~WineProcessesEnded() {
        ProcessOptions options;
        options.argv = {LAUNCHER_TEST_WINESERVER, "-w"};
        options.environment["WINEPREFIX"] = LAUNCHER_TEST_DISPLAY_WINEPREFIX;
        runProcess(options);
    }
};

std::string visibleWindowTitled(const VirtualDisplay& display, const std::string& title) {
    const ProcessResult found = runOnDisplay(display, {"xdotool", "search", "--onlyvisible", "--name", "^" + title + "$"});
    std::istringstream ids(found.out);
    std::string first;
    ids >> first;
    return first;
}

// What the box shows, from its window: "caption=...", then one "<class>=<text>"
// line per visible control (line breaks written as \n).
struct SeenBox {
    std::string caption;
    std::vector<std::string> texts;
    std::vector<std::string> buttons;
    std::vector<std::string> icons;
};

// The text with its line breaks written as \n, the way a SeenBox holds it.
std::string withWrittenLineBreaks(const std::string& text) {
    std::string written;
    for (const char c : text) {
        written += c == '\n' ? std::string("\\n") : std::string(1, c);
    }
    return written;
}

SeenBox readMessageBox(const VirtualDisplay& display) {
    const ProcessResult read =
        runProgram(Build::Windows, windowsBuildFolder() + "/testlibs/read_message_box.exe", {kCaption},
                   optionsOnDisplay(display));
    SeenBox seen;
    std::istringstream lines(read.out);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t equals = line.find('=');
        const std::string kind = line.substr(0, equals);
        const std::string text = equals == std::string::npos ? "" : line.substr(equals + 1);
        if (kind == "caption") {
            seen.caption = text;
        } else if (kind == "Button") {
            seen.buttons.push_back(text);
        } else if (kind == "Static+icon") {
            seen.icons.push_back(text);
        } else if (kind == "Static" && !text.empty()) {
            seen.texts.push_back(text);
        }
    }
    return seen;
}

void closeWithEnter(const VirtualDisplay& display, const std::string& window) {
    runOnDisplay(display, {"xdotool", "windowfocus", "--sync", window});
    runOnDisplay(display, {"xdotool", "key", "Return"});
}

struct BoxCase {
    const char* name;
    std::function<void(const AppFolder&)> prepare;
    const char* firstLine;
    const char* logLine;  // a line of the launch log that goes with the box
    int status;
    std::map<std::string, std::optional<std::string>> environment = {};
};

// The stand-in virtual machine library of the Windows build.
std::string standInJvm() {
    return windowsBuildFolder() + "/testjvm.dll";
}

void installApplication(const AppFolder& app) {
    app.installMatchingRuntime();
    app.write("loader64.config", "[CLASS]\nLoader.class\n[JAR]\napp.jar\n");
    app.write("Loader.class", "stored class bytes");
    app.write("app.jar", "");
}

std::ostream& operator<<(std::ostream& out, const BoxCase& boxCase) {
    return out << boxCase.name;
}

const BoxCase kCases[] = {
    {"ConfigFileMissing", [](const AppFolder&) {}, "Could not open config file.",
     "Error. Could not open config file ", 1},
    {"RuntimeFileMissing",
     [](const AppFolder& app) {
         app.write("product64.config", "demo\n");
         app.write("loader64.config", "[CLASS]\nLoader.class\n[JAR]\napp.jar\n");
     },
     "Error #18", "Error: #18", -1},
    {"JavaExceptionPending",
     [](const AppFolder& app) {
         installApplication(app);
         copyFile(standInJvm(), app.file("jre/bin/server/jvm.dll"));
     },
     "Java Exception.", "Exception Message: no such class", -1, {{"TESTJVM_SCENARIO", "DefineClass Loader=throw:no such class"}}},
};

class MessageBoxOnScreen : public ::testing::TestWithParam<BoxCase> {};

TEST_P(MessageBoxOnScreen, ShowsTheFailureAndWaitsUntilClosed) {
    if (!windowsBuildAvailable()) {
        GTEST_SKIP() << "no Windows build";
    }
    const BoxCase& boxCase = GetParam();
    if (boxCase.environment.count("TESTJVM_SCENARIO") != 0) {
        ASSERT_TRUE(std::filesystem::exists(standInJvm()))
            << "the Windows build has no stand-in virtual machine library " << standInJvm();
    }
    VirtualDisplay display;
    WineProcessesEnded wineEnded;
    TempFolder root;
    AppFolder app(root);
    const std::string program = app.installProgram(Build::Windows, Variant::Graphical);
    boxCase.prepare(app);

    ProcessOptions options = optionsOnDisplay(display);
    options.environment.insert(boxCase.environment.begin(), boxCase.environment.end());
    RunningProgram launch(Build::Windows, program, {}, options);
    std::string window;
    ASSERT_TRUE(eventually([&] {
        window = visibleWindowTitled(display, kCaption);
        return !window.empty() || launch.hasEnded();
    }));
    ASSERT_FALSE(window.empty()) << "no message box; the program ended:\n" << launch.result().out;
    takeScreenshot(display, testOutputFolder() + "/message-box-" + boxCase.name + ".png");

    const SeenBox seen = readMessageBox(display);
    EXPECT_EQ(seen.caption, kCaption);
    EXPECT_EQ(seen.texts, std::vector<std::string>{withWrittenLineBreaks(failureBoxText(boxCase.firstLine))});
    EXPECT_EQ(seen.buttons, std::vector<std::string>{"OK"});
    EXPECT_TRUE(seen.icons.empty());
    EXPECT_FALSE(launch.hasEnded()) << "the program must wait while its box is open";

    closeWithEnter(display, window);
    const ProcessResult result = launch.result();
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitCode, exitCodeOf(Build::Windows, boxCase.status));
    EXPECT_NE(result.out.find(boxCase.logLine), std::string::npos) << result.out;
}

INSTANTIATE_TEST_SUITE_P(Failures, MessageBoxOnScreen, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<BoxCase>& info) { return info.param.name; });

}  // namespace
}  // namespace launcher::testing
