// The runtime's real splash screen library (Linux build, the JDK's
// libsplashscreen) with the real virtual machine: the splash image is on
// screen while Loader.main runs, and a launch without a display or without the
// image goes on all the same.
#include "test_support.h"
#include "x_display.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace launcher::testing {
namespace {

namespace fs = std::filesystem;

const Rgb kSplashColour = {0xff, 0x00, 0xff};
const int kSplashWidth = 200;
const int kSplashHeight = 120;


// An application folder of the Linux console program with the real runtime
// parts and the waiting Loader; the splash image only when asked for.
struct SplashApp {
    TempFolder root;
    AppFolder app{root};
    std::string program;
    std::string readyFile = root / "loader-running";
    std::string releaseFile = root / "loader-may-end";

    explicit SplashApp(bool withImage) {
        program =
            app.installWithRealJvm(Variant::Console, "[CLASS]\nLoader.class\n[JAR]\napp.jar\n[USESPLASH]\n");
        makeLink(LAUNCHER_TEST_LIBSPLASHSCREEN, app.file("jre/bin/splashscreen.dll"));
        // The splash library finds the runtime libraries it needs beside itself.
        const std::string runtimeLibraries = fs::path(LAUNCHER_TEST_LIBSPLASHSCREEN).parent_path().string();
        makeLink(runtimeLibraries + "/libjava.so", app.file("jre/bin/libjava.so"));
        makeLink(runtimeLibraries + "/server/libjvm.so", app.file("jre/bin/libjvm.so"));
        copyFile(LAUNCHER_TEST_SPLASH_LOADER, app.file("Loader.class"));
        app.write("app.jar", "");
        if (withImage) {
            makeFolder(app.file("lib"));
            const ProcessResult made = runProcess(
                {{"convert", "-size", std::to_string(kSplashWidth) + "x" + std::to_string(kSplashHeight),
                  "xc:#ff00ff", app.file("lib/splash.png")}});
            if (made.exitCode != 0) {
                throw std::runtime_error("cannot make the splash image: " + made.err);
            }
        }
    }

    // The image path is relative: the program runs in its own folder.
    ProcessOptions options(const std::optional<std::string>& display) const {
        ProcessOptions result;
        result.workingFolder = app.path();
        result.environment["DISPLAY"] = display;
        return result;
    }

    std::vector<std::string> arguments() const { return {readyFile, releaseFile}; }

    // Lets Loader.main end: it waits for this as long as it takes.
    void releaseLoader() const { writeFile(releaseFile, ""); }
};

// Releases Loader.main at the end of the scope, also when an assertion ends the
// test early: the launch is then waited for, not left to its time-out.
class LoaderReleasedAtEnd {
public:
    explicit LoaderReleasedAtEnd(const SplashApp& splash) : splash_(splash) {}
    ~LoaderReleasedAtEnd() { splash_.releaseLoader(); }
    LoaderReleasedAtEnd(const LoaderReleasedAtEnd&) = delete;
    LoaderReleasedAtEnd& operator=(const LoaderReleasedAtEnd&) = delete;

private:
    const SplashApp& splash_;
};

void expectCompletedLaunch(const ProcessResult& result) {
    EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
    EXPECT_NE(result.out.find("Starting JVM\n\nTrying splash screen\nloading splashscreen.dll...\nInitialize Java VM...\n"),
              std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find("Loader.main running\nLoader.main done\n"), std::string::npos) << result.out;
}

TEST(RealSplashScreen, ShowsTheImageWhileLoaderMainRuns) {
    VirtualDisplay display;
    SplashApp splash(true);
    RunningProgram launch(Build::Linux, splash.program, splash.arguments(), splash.options(display.name()));
    const LoaderReleasedAtEnd released(splash);

    ASSERT_TRUE(eventually([&] { return fs::exists(splash.readyFile) || launch.hasEnded(); }))
        << "Loader.main never ran";
    const std::string screenshot = splash.root / "screen.ppm";
    std::size_t splashPixels = 0;
    const bool seen = eventually(
        [&] {
            takeScreenshot(display, screenshot);
            splashPixels = countPixelsOfColour(screenshot, kSplashColour);
            return splashPixels >= kSplashWidth * kSplashHeight * 9 / 10;
        },
        8);
    takeScreenshot(display, testOutputFolder() + "/real-splash-screen.png");
    EXPECT_FALSE(launch.hasEnded()) << "the screenshot must be taken while Loader.main runs";
    splash.releaseLoader();

    EXPECT_TRUE(seen) << splashPixels << " pixels of the splash colour on screen";
    EXPECT_LE(splashPixels, static_cast<std::size_t>(kSplashWidth * kSplashHeight)) << "more than the image";
    expectCompletedLaunch(launch.result());
}

struct WithoutCase {
    const char* name;
    bool withDisplay;
    bool withImage;
};

std::ostream& operator<<(std::ostream& out, const WithoutCase& without) {
    return out << "without " << without.name;
}

class RealSplashScreenWithout : public ::testing::TestWithParam<WithoutCase> {};

TEST_P(RealSplashScreenWithout, LaunchGoesOn) {
    const WithoutCase& without = GetParam();
    std::optional<VirtualDisplay> display;
    if (without.withDisplay) {
        display.emplace();
    }
    SplashApp splash(without.withImage);
    splash.releaseLoader();  // nothing to look at: Loader.main need not wait
    const ProcessResult result =
        runProgram(Build::Linux, splash.program, splash.arguments(),
                   splash.options(display ? std::optional<std::string>(display->name()) : std::nullopt));
    expectCompletedLaunch(result);
}

INSTANTIATE_TEST_SUITE_P(Splash, RealSplashScreenWithout,
                         ::testing::Values(WithoutCase{"Display", false, true}, WithoutCase{"Image", true, false},
                                           WithoutCase{"DisplayOrImage", false, false}),
                         [](const ::testing::TestParamInfo<WithoutCase>& info) { return info.param.name; });

// The splash library loads the runtime libraries it needs from its own folder:
// without either of them beside it, it cannot be loaded, and the launch goes on.
TEST(RealSplashScreen, LibraryWithoutTheRuntimeLibrariesBesideItIsNotLoaded) {
    for (const char* missing : {"libjava.so", "libjvm.so"}) {
        SCOPED_TRACE(missing);
        SplashApp splash(true);
        fs::remove(splash.app.file(std::string("jre/bin/") + missing));
        splash.releaseLoader();
        const ProcessResult result =
            runProgram(Build::Linux, splash.program, splash.arguments(), splash.options(std::nullopt));
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_NE(result.out.find("Trying splash screen\nloading splashscreen.dll...\n"
                                  "Error: Can't find splashscreen.dll!\nInitialize Java VM...\n"),
                  std::string::npos)
            << result.out;
        EXPECT_NE(result.out.find("Loader.main running\nLoader.main done\n"), std::string::npos) << result.out;
    }
}

}  // namespace
}  // namespace launcher::testing
