// Reading the configuration file into the launch settings and the head of the
// virtual machine option list.
#include "launcher/config_file.h"

#include "failing_read.h"
#include "launcher/product_code.h"
#include "in_process_launch.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace launcher {
namespace {

using namespace std::string_literals;
using testing::TempFolder;
using testing::TestLaunch;

// The settings that differ from a fresh launch, in a fixed order, as one line:
// class='..' jar='..' xmx='..' xss='..' rel='..' cp=['..'] vm=['..'] splash product=N
std::string changedSettings(const LaunchState& state) {
    // Builds the comparison line in a fixed field order so that each expected string below can be
    // compared whole; an unset optional is left out, while a set but empty one still prints as ''.
    const LaunchSettings& s = state.settings;
    std::string out;
    // Joins items with one space and puts none before the first.
    const auto add = [&out](const std::string& item) { out += (out.empty() ? "" : " ") + item; };
    const auto text = [&add](const char* name, const std::optional<std::string>& value) {
        if (value) {
            add(name + ("='" + *value + "'"));
        }
    };
    // An empty list is left out; a list holding a and b prints as name=['a','b'].
    const auto list = [&add](const char* name, const std::vector<std::string>& values) {
        if (values.empty()) {
            return;
        }
        std::string item = name + std::string("=[");
        for (std::size_t i = 0; i < values.size(); ++i) {
            item += (i == 0 ? "'" : ",'") + values[i] + "'";
        }
        add(item + "]");
    };
    text("class", s.classFile);
    text("jar", s.jarFile);
    text("xmx", s.xmx);
    text("xss", s.xss);
    text("rel", s.relMemConfPath);
    list("cp", s.classPath);
    list("vm", state.vmOptions);
    if (s.useSplash) {
        add("splash");
    }
    // A product code of 0 counts as unset, so it is not printed.
    if (s.productCode != 0) {
        add("product=" + std::to_string(s.productCode));
    }
    return out;
}

// The productCode argument seeds the state before reading, standing for a code that the product
// file already gave.
std::string settingsAfterReading(const std::string& content, std::int32_t productCode = 0) {
    TestLaunch launch;
    launch.state.settings.productCode = productCode;
    std::istringstream config(content);
    readConfigLines(config, launch.state);
    // Every call checks that readConfigLines itself writes nothing to the log, whatever the
    // content.
    EXPECT_EQ(launch.logText(), "");  // reading lines logs nothing
    return changedSettings(launch.state);
}

// A file whose reading fails at failAt reads as the file cut there.
TEST(ReadConfigLines, FailedReadEndsTheFileWhereItFailed) {
    const std::string content = "[CLASS]\nLoader.class\n[XMX]\n512\n[CLASSPATH]\na.jar\nb.jar\n";
    const std::size_t insideXmx = content.find("512") + 2;
    // The last case cuts only the final newline, so b.jar still reaches the class path as a last
    // line without newline.
    const struct {
        const char* what;
        std::size_t failAt;
        std::string settings;
    } cases[] = {
        {"fails at once", 0, ""},
        {"fails part-way", insideXmx, "class='Loader.class' xmx='51'"},
        {"fails before the last line", content.size() - 1, "class='Loader.class' xmx='512' cp=['a.jar','b.jar']"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestLaunch launch;
        testing::FailingReadStream config(content, c.failAt);
        readConfigLines(config, launch.state);
        EXPECT_EQ(changedSettings(launch.state), c.settings);
        // Cross-checks each failure against reading the same text cut at failAt with no failure at
        // all.
        EXPECT_EQ(changedSettings(launch.state), settingsAfterReading(content.substr(0, c.failAt)));
    }
}

struct ConfigCase {
    const char* what;
    std::string content;
    std::string settings;
};

TEST(ReadConfigLines, SectionsAndValueLines) {
    // The expectations pin down that keys are found anywhere in a line and checked in a fixed
    // order, the first value of a single-value section wins, sizes keep only their leading digits,
    // and list sections skip empty lines but keep blanks.
    const ConfigCase cases[] = {
        {"empty file sets nothing", "", ""},
        {"values before any key are ignored", "Loader.class\napp.jar\n", ""},
        {"all single-value keys",
         "[CLASS]\nLoader.class\n[JAR]\napp.jar\n[XMX]\n512\n[XSS]\n16\n[RELMEMCONFPATH]\nTool/Settings\n",
         "class='Loader.class' jar='app.jar' xmx='512' xss='16' rel='Tool/Settings'"},
        {"last line without newline is processed", "[JAR]\napp.jar", "jar='app.jar'"},
        {"CRLF line ends", "[CLASS]\r\nLoader.class\r\n[CLASSPATH]\r\na.jar\r\n", "class='Loader.class' cp=['a.jar']"},
        {"zero byte ends a line's text", "[CLASS]\nLoader\0.class\n"s, "class='Loader'"},

        // Comments
        {"# as first character comments a key out", "#[CLASS]\nLoader.class\n", ""},
        {"# comments a value out", "[CLASS]\n#Old.class\nLoader.class\n", "class='Loader.class'"},
        {"blank then # is a value line", "[CLASSPATH]\n #x\n#y\nz.jar\n", "cp=[' #x','z.jar']"},

        // Keys anywhere in a line; nothing else of the line is used
        {"text around a key is not a value", "[CLASS]\nfoo[JAR]bar\napp.jar\n", "jar='app.jar'"},
        {"key with a value on the same line", "[JAR]app.jar\nreal.jar\n", "jar='real.jar'"},
        {"earlier key in the search order wins", "[JAR][CLASS]\nv\n", "class='v'"},
        {"[CLASSPATH] before [XSS]", "[XSS] [CLASSPATH]\nv\n", "cp=['v']"},
        {"[PRODUCT] before [RELMEMCONFPATH]", "[RELMEMCONFPATH][PRODUCT]\nabc\n",
         "product=" + std::to_string(foldProductCode("abc"))},
        {"[USESPLASH] before [PRODUCT]", "[PRODUCT] [USESPLASH]\nabc\n", "splash"},
        {"a value holding a key's text is a key line", "[CLASSPATH]\nlib/a[XSS].jar\n7\n", "xss='7'"},
        {"keys are case-sensitive", "[CLASSPATH]\n[jar]\n[Class]\n", "cp=['[jar]','[Class]']"},
        {"[CLASSPATH] is not [CLASS]", "[CLASSPATH]\na.jar\n", "cp=['a.jar']"},
        {"[CLASS] inside a longer word still counts", "x[CLASS]y\nLoader.class\n", "class='Loader.class'"},
        {"a key line switches from any section", "[CLASSPATH]\na.jar\n[VMPARAMS]\n-Dx\n[CLASSPATH]\nb.jar\n",
         "cp=['a.jar','b.jar'] vm=['-Dx']"},

        // First value wins; an empty value counts
        {"empty [CLASS] value wins", "[CLASS]\n\nLoader.class\n[CLASS]\nOther.class\n", "class=''"},
        {"second [JAR] section changes nothing", "[JAR]\na.jar\n[JAR]\nb.jar\n", "jar='a.jar'"},
        {"empty [RELMEMCONFPATH] value counts", "[RELMEMCONFPATH]\n\nTool\n", "rel=''"},
        {"blanks of a value kept", "[CLASS]\n  Loader.class \n", "class='  Loader.class '"},

        // Sizes cut at the first non-digit
        {"[XMX] digits", "[XMX]\n0512\n", "xmx='0512'"},
        {"[XMX] digits and unit", "[XMX]\n1024m\n", "xmx='1024'"},
        {"[XMX] leading blank gives empty", "[XMX]\n 12\n100\n", "xmx=''"},
        {"[XMX] letter gives empty", "[XMX]\nmax\n100\n", "xmx=''"},
        {"[XMX] sign gives empty", "[XMX]\n-5\n", "xmx=''"},
        {"[XSS] digits and unit", "[XSS]\n16k\n32\n", "xss='16'"},
        {"[XSS] last line with final newline", "[CLASS]\nL\n[XSS]\n", "class='L' xss=''"},
        {"[XSS] last line without final newline", "[CLASS]\nL\n[XSS]", "class='L'"},
        {"[JAR] last line with final newline", "[CLASS]\nL\n[JAR]\n", "class='L' jar=''"},
        {"[JAR] then only comments, final newline", "[CLASS]\nL\n[JAR]\n# old.jar\n#\n", "class='L' jar=''"},
        {"[JAR] then only comments, no final newline", "[CLASS]\nL\n[JAR]\n# old.jar\n#", "class='L'"},
        {"a key directly followed by a key gets no value", "[XMX]\n[XSS]\n1\n", "xss='1'"},
        {"a key, a comment, then a key: no value", "[JAR]\n# old.jar\n[CLASS]\nL\n", "class='L'"},

        // 8-bit text
        {"UTF-8 byte-order mark before a key", "\xEF\xBB\xBF[CLASS]\nL\n", "class='L'"},
        {"UTF-8 byte-order mark before a comment", "\xEF\xBB\xBF# the [JAR] line below\napp.jar\n", "jar='app.jar'"},
        {"UTF-16 holds no key", "\xFF\xFE[\0C\0L\0A\0S\0S\0]\0\n\0L\0\n\0"s, ""},
        {"UTF-16 with the high byte first holds no key", testing::utf16BigEndian("[CLASS]\nL\n"), ""},

        // Splash
        {"[USESPLASH] with text around it", "[CLASS]\nA\nfoo [USESPLASH] bar\nB\n", "class='A' splash"},
        {"[USESPLASH] goes back to neutral", "[USESPLASH]\nLoader.class\n", "splash"},
        {"neutral until the next key", "[CLASSPATH]\na\n[USESPLASH]\nb\n[CLASSPATH]\nc", "cp=['a','c'] splash"},

        // List sections
        {"empty lines skipped, order and blanks kept", "[VMPARAMS]\n -Dx=1 \n\n-Dy\n\n[CLASSPATH]\n\nb.jar\na.jar \n",
         "cp=['b.jar','a.jar '] vm=[' -Dx=1 ','-Dy']"},
        {"a line of blanks is no empty line", "[VMPARAMS]\n   \n[CLASSPATH]\n \n", "cp=[' '] vm=['   ']"},
    };
    for (const ConfigCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(settingsAfterReading(c.content), c.settings);
    }
}

TEST(ReadConfigLines, ProductLinesOnlyWhileTheCodeIsZero) {
    // The expected code for abc comes from the launcher's own foldProductCode, so the test does
    // not depend on its value.
    const std::string abc = std::to_string(foldProductCode("abc"));
    // productFileCode is set before reading; the cases expect [PRODUCT] lines to be used only
    // while it is 0, and in the ABC case none of the lines before abc leaves a code, so abc sets
    // it and xyz after it changes nothing.
    const struct {
        const char* what;
        std::int32_t productFileCode;
        std::string content;
        std::string settings;
    } cases[] = {
        {"product file gave a code: lines ignored", 42, "[PRODUCT]\nabc\n", "product=42"},
        {"negative code from the product file", -7, "[PRODUCT]\nabc\n", "product=-7"},
        {"no code yet: first line folds", 0, "[PRODUCT]\nabc\nxyz\n", "product=" + abc},
        {"lines folding to 0 leave room for the next", 0, "[PRODUCT]\nABC\n\n1234\nabc\nxyz\n", "product=" + abc},
        {"only lines of the product section", 0, "abc\n[PRODUCT]\n", ""},
        {"a later product section after a code", 0, "[PRODUCT]\nabc\n[PRODUCT]\nxyz\n", "product=" + abc},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(settingsAfterReading(c.content, c.productFileCode), c.settings);
    }
}

// Gives prefix1 up to prefixN; numbered("-Dp", 3) is -Dp1, -Dp2, -Dp3.
std::vector<std::string> numbered(const std::string& prefix, int count) {
    std::vector<std::string> values;
    for (int i = 1; i <= count; ++i) {
        values.push_back(prefix + std::to_string(i));
    }
    return values;
}

TEST(ReadConfigLines, ListsTakeAtMost256NonEmptyLines) {
    // Each class path entry is followed by an empty line and each parameter preceded by one, so
    // each list meets 300 non-empty lines among empty ones it skips.
    std::string content = "[CLASSPATH]\n";
    for (const std::string& entry : numbered("lib/e", 300)) {
        content += entry + "\n\n";
    }
    content += "[VMPARAMS]\n";
    for (const std::string& parameter : numbered("-Dp", 300)) {
        content += "\n" + parameter + "\n";
    }
    content += "[JAR]\napp.jar\n";  // the reading goes on behind full lists

    TestLaunch launch;
    std::istringstream config(content);
    readConfigLines(config, launch.state);
    // Only the first 256 of the 300 entries are kept in each list, in file order.
    EXPECT_EQ(launch.state.settings.classPath, numbered("lib/e", 256));
    EXPECT_EQ(launch.state.vmOptions, numbered("-Dp", 256));
    EXPECT_EQ(launch.state.settings.jarFile, "app.jar");
}

TEST(ReadConfigLines, LineLengthLimit) {
    // 255 characters is the longest line read whole; in the over-long case the yyyy past it is
    // dropped rather than read as a line of its own, since b.jar is the next entry.
    const std::string x255(255, 'x');
    // 250 x's and the 5 characters of [JAR] make exactly 255, so that key is within reach, while
    // the one behind 255 x's is not.
    const ConfigCase cases[] = {
        {"255 characters read whole", "[CLASS]\n" + x255 + "\n", "class='" + x255 + "'"},
        {"over-long line does not stop the reading", "[CLASSPATH]\n" + x255 + "yyyy\nb.jar\n",
         "cp=['" + x255 + "','b.jar']"},
        {"a key behind character 255 is not seen", "[CLASSPATH]\n" + x255 + "[JAR]\nb.jar\n",
         "cp=['" + x255 + "','b.jar']"},
        {"a key within the first 255 characters is seen", "[CLASSPATH]\n" + std::string(250, 'x') + "[JAR]\nb.jar\n",
         "jar='b.jar'"},
    };
    for (const ConfigCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(settingsAfterReading(c.content), c.settings);
    }
}

TEST(ReadConfigFile, MissingFileIsReportedAndNotRead) {
    TempFolder folder;
    TestLaunch launch;
    // The folder gets a trailing slash because the config path is built by plain concatenation, as
    // the expected log shows: folder, then /, then loader64.config.
    launch.state.programFolder = folder.path() + "/";
    useDefaultConfigFile(launch.state);
    const std::string path = folder.path() + "/loader64.config";
    // A missing file makes readConfigFile return false after logging both where it looked and the
    // error.
    EXPECT_FALSE(readConfigFile(launch.state));
    EXPECT_EQ(launch.logText(),
              "Looking for config file in " + path + "\nError. Could not open config file " + path + "!\n");
    EXPECT_EQ(testing::shownMessageBoxes(),
              std::vector<std::string>{testing::failureBoxText("Could not open config file.")});
    // The only box was shown when the log already held both lines, so the log is written before
    // the box appears.
    EXPECT_EQ(testing::logsWhenBoxesShown(), std::vector<std::string>{launch.logText()});
}

TEST(ReadConfigFile, ReadsTheFileThenTheMemorySettings) {
    TempFolder folder;
    // The CRLF file gives xmx 512, but memory.config in the same folder is read afterwards and its
    // leading digits 2048 replace it.
    testing::writeFile(folder / "loader64.config", "[CLASS]\r\nLoader.class\r\n[XMX]\r\n512\r\n");
    testing::writeFile(folder / "memory.config", "2048M\r\n");
    TestLaunch launch;
    launch.state.programFolder = folder.path() + "/";
    useDefaultConfigFile(launch.state);
    ASSERT_TRUE(readConfigFile(launch.state));
    EXPECT_EQ(changedSettings(launch.state), "class='Loader.class' xmx='2048'");
    // The log order shows the config file is looked up before the memory settings file.
    EXPECT_EQ(launch.logText(), "Looking for config file in " + folder.path() + "/loader64.config\n" +
                                    "Looking for user memory settings in " + folder.path() + "/memory.config\n");
    // No box is shown when both files read.
    EXPECT_TRUE(testing::shownMessageBoxes().empty());
}

}  // namespace
}  // namespace launcher
