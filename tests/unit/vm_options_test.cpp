// The virtual machine library path, the settings listing and the completed
// option list. On Linux the class path separator is ':' and the library path
// keeps its '/' form.
#include "launcher/vm_options.h"

#include "in_process_launch.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace launcher {
namespace {

using testing::linesOf;
using testing::TestLaunch;
using Lines = std::vector<std::string>;

// The option listing at the end of the step's log.
Lines optionListing(const Lines& options) {
    Lines lines{"VM PARAMS:"};
    lines.insert(lines.end(), options.begin(), options.end());
    lines.insert(lines.end(), {"", "Starting JVM", ""});
    return lines;
}

// Parameters first, then the class path, -Xms32M, and -Xmx and -Xss when set.
// The class path option has separators between its entries only: an empty
// entry behind a trailing one would be the current folder.
TEST(BuildVmOptions, AddsClassPathAndMemoryOptionsAfterTheParameters) {
    const std::string cp1 = "-Djava.class.path=/opt/app/a.jar";
    const std::string cp3 = "-Djava.class.path=/opt/app/a.jar:/opt/app/b.jar:/opt/app/c.jar";
    const struct {
        Lines parameters;
        Lines classPath;
        bool xmxSet;
        bool xssSet;
        Lines options;
    } cases[] = {
        {{}, {}, false, false, {"-Xms32M"}},
        {{"-Dp1=1", "-Dp2=2"}, {}, true, false, {"-Dp1=1", "-Dp2=2", "-Xms32M", "-Xmx512M"}},
        {{}, {"a.jar"}, false, true, {cp1, "-Xms32M", "-Xss16M"}},
        {{"-Dp1=1", "-Dp2=2"},
         {"a.jar", "b.jar", "c.jar"},
         true,
         true,
         {"-Dp1=1", "-Dp2=2", cp3, "-Xms32M", "-Xmx512M", "-Xss16M"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.options.size()) + " options");
        TestLaunch launch;
        launch.state.programFolder = "/opt/app/";
        launch.state.vmOptions = c.parameters;
        launch.state.settings.classPath = c.classPath;
        if (c.xmxSet) {
            launch.state.settings.xmx = "512";
        }
        if (c.xssSet) {
            launch.state.settings.xss = "16";
        }
        buildVmOptions(launch.state);
        EXPECT_EQ(launch.state.vmOptions, c.options);
        EXPECT_EQ(launch.state.jvmLibraryPath, "/opt/app/jre/bin/server/jvm.dll");
        const Lines listing = optionListing(c.options);
        EXPECT_EQ(testing::lastLines(launch.logText(), listing.size()), listing);
    }
}

// The whole log for [CLASS], [JAR], one class path entry and [XMX].
TEST(BuildVmOptions, WholeLogOfATypicalConfiguration) {
    TestLaunch launch;
    launch.state.programFolder = "/opt/app/";
    launch.state.settings.classFile = "Loader.class";
    launch.state.settings.jarFile = "app.jar";
    launch.state.settings.xmx = "1024";
    launch.state.settings.classPath = {"lib/a.jar"};
    buildVmOptions(launch.state);
    EXPECT_EQ(launch.logText(),
              "\n"
              "Using following data:\n"
              "JRE:\n"
              "/opt/app/jre/bin/server/jvm.dll\n"
              "CLASS:\n"
              "Loader.class\n"
              "JAR:\n"
              "app.jar\n"
              "XMX:\n"
              "1024\n"
              "CLASSPATH:\n"
              "lib/a.jar\n"
              "VM PARAMS:\n"
              "-Djava.class.path=/opt/app/lib/a.jar\n"
              "-Xms32M\n"
              "-Xmx1024M\n"
              "\n"
              "Starting JVM\n"
              "\n");
    EXPECT_TRUE(testing::shownMessageBoxes().empty());
}

TEST(BuildVmOptions, SetButEmptyValuesAreListedAndUsed) {
    TestLaunch launch;
    launch.state.settings.classFile = "";
    launch.state.settings.jarFile = "";
    launch.state.settings.xmx = "";
    launch.state.settings.xss = "";
    launch.state.settings.relMemConfPath = "";
    launch.state.settings.classPath = {" a b.jar", "c.jar"};
    buildVmOptions(launch.state);
    EXPECT_EQ(linesOf(launch.logText()),
              (Lines{"", "Using following data:", "JRE:", "jre/bin/server/jvm.dll", "CLASS:", "", "JAR:", "", "XMX:",
                     "", "XSS:", "", "RELMEMCONFPATH:", "", "CLASSPATH:", " a b.jar", "c.jar", "VM PARAMS:",
                     "-Djava.class.path= a b.jar:c.jar", "-Xms32M", "-XmxM", "-XssM", "", "Starting JVM", ""}));
    EXPECT_EQ(launch.state.jvmLibraryPath, "jre/bin/server/jvm.dll");
}

TEST(BuildVmOptions, MemoryFolderIsListedButAddsNoOption) {
    TestLaunch launch;
    launch.state.programFolder = "/opt/app/";
    launch.state.settings.xss = "8";
    launch.state.settings.relMemConfPath = "Tool/Settings";
    buildVmOptions(launch.state);
    EXPECT_EQ(linesOf(launch.logText()),
              (Lines{"", "Using following data:", "JRE:", "/opt/app/jre/bin/server/jvm.dll", "XSS:", "8",
                     "RELMEMCONFPATH:", "Tool/Settings", "VM PARAMS:", "-Xms32M", "-Xss8M", "", "Starting JVM", ""}));
    EXPECT_EQ(launch.state.vmOptions, (Lines{"-Xms32M", "-Xss8M"}));
}

TEST(BuildVmOptions, FullParameterListKeepsAllFourOptions) {
    TestLaunch launch;
    launch.state.programFolder = "/opt/app/";
    Lines parameters;
    for (int i = 0; i < 256; ++i) {
        parameters.push_back("-Dparameter" + std::to_string(i) + "=" + std::to_string(i));
    }
    launch.state.vmOptions = parameters;
    launch.state.settings.classPath = {"a.jar"};
    launch.state.settings.xmx = "2048";
    launch.state.settings.xss = "4";
    buildVmOptions(launch.state);

    Lines expected = parameters;
    expected.insert(expected.end(), {"-Djava.class.path=/opt/app/a.jar", "-Xms32M", "-Xmx2048M", "-Xss4M"});
    EXPECT_EQ(launch.state.vmOptions, expected);
    const Lines listing = optionListing(expected);
    EXPECT_EQ(testing::lastLines(launch.logText(), listing.size()), listing);
}

TEST(BuildVmOptions, LongClassPathOptionIsKeptWhole) {
    TestLaunch launch;
    launch.state.programFolder = "/" + std::string(300, 'f') + "/";
    std::string expected = "-Djava.class.path=";
    for (int i = 0; i < 256; ++i) {
        const std::string entry = "lib/" + std::string(200, static_cast<char>('a' + i % 26)) + std::to_string(i);
        launch.state.settings.classPath.push_back(entry);
        expected += (i == 0 ? "" : ":") + launch.state.programFolder + entry;
    }
    buildVmOptions(launch.state);
    ASSERT_EQ(launch.state.vmOptions.size(), 2u);
    EXPECT_GT(launch.state.vmOptions[0].size(), 100000u);
    EXPECT_EQ(launch.state.vmOptions[0], expected);
    EXPECT_EQ(launch.state.vmOptions[1], "-Xms32M");
}

}  // namespace
}  // namespace launcher
