// Helpers of the tests: temporary folders, files, processes, and application
// folders for the built programs.
#ifndef LAUNCHER_TESTS_TEST_SUPPORT_H
#define LAUNCHER_TESTS_TEST_SUPPORT_H

#include <csignal>
#include <cstdint>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace launcher::testing {

// A fresh folder below the system's temporary folder, removed with all it holds.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(const std::string& relative) const { return path_ + "/" + relative; }

private:
    std::string path_;
};

// Writes the bytes to the file, creating its folders.
void writeFile(const std::string& path, const std::string& bytes);
std::string readFile(const std::string& path);
// A sparse file of the given size: no disk space for its content.
void makeSizedFile(const std::string& path, std::uint64_t size);
// A symbolic link at linkPath to target, creating its folders.
void makeLink(const std::string& target, const std::string& linkPath);
void makeFolder(const std::string& path);
void copyFile(const std::string& from, const std::string& to);

struct ProcessOptions {
    std::vector<std::string> argv;  // argv[0] is the program run
    std::string workingFolder;      // empty: the test's own
    // Variables to set; a value of nullopt removes the variable.
    std::map<std::string, std::optional<std::string>> environment;
    int timeoutSeconds = 120;
    // Start the program without a program path: an empty argument vector
    // (argc 0) on Linux, an empty command line on Windows.
    bool emptyArgumentVector = false;
    // Windows: Wine starts the program from the Unix side, without the tests'
    // Windows parent, which can't start a program whose path is longer than
    // 259 characters. Its environment is then Wine's and its exit code only
    // the low 8 bits.
    bool withoutWindowsParent = false;
    // Bytes written to the standard input (closed afterwards).
    std::string input;
    // Standard output is a pipe whose reader is gone before the program starts:
    // every write to it fails (out stays empty). The program starts with the
    // default handling of a broken pipe, as from a shell.
    bool closedOutput = false;
};

struct ProcessResult {
    // As the program's parent on its own system sees it: 0..255 on Linux (128 +
    // signal for a killed process); a Windows program's whole 32-bit code, read
    // as a signed number (-1 for ffffffff).
    int exitCode = -1;
    bool timedOut = false;
    std::string out;
    std::string err;
};

ProcessResult runProcess(const ProcessOptions& options);

// The builds of the programs under test.
enum class Build { Linux, Windows };
enum class Variant { Graphical, Console };

const char* buildName(Build build);
const char* variantName(Variant variant);
// Names in test listings.
inline void PrintTo(Build build, std::ostream* out) { *out << buildName(build); }
inline void PrintTo(Variant variant, std::ostream* out) { *out << variantName(variant); }
// "launcher", "launcher-console", "launcher.exe", "launcher-console.exe".
std::string programFileName(Build build, Variant variant);
// Where the build put the program.
std::string builtProgram(Build build, Variant variant);
// The folder of the Windows build; empty when the tests were configured without
// it or without Wine.
std::string windowsBuildFolder();
// True when the tests were configured with the Windows build and Wine, whether
// or not its programs are there yet: a missing program fails its tests.
bool windowsBuildAvailable();
// The builds whose programs these tests run (Linux always; Windows when configured).
std::vector<Build> availableBuilds();

// The lines of a log; the newline after the last line opens no further line.
std::vector<std::string> linesOf(const std::string& log);
// The text of these lines, each ended by a newline: linesOf turned back.
std::string joinedLines(const std::vector<std::string>& lines);
// True when the lines appear one after the other somewhere in the log.
bool holdsLines(const std::string& log, const std::vector<std::string>& block);
// The last lines of the log (all of them when it has fewer).
std::vector<std::string> lastLines(const std::string& log, std::size_t count);

// The text with every occurrence of from replaced by to.
std::string replaceAll(std::string text, const std::string& from, const std::string& to);

// The text as UTF-16: the byte-order mark unless it is left out, then two
// bytes a character, low byte first or high byte first.
std::string utf16LittleEndian(const std::string& ascii, bool byteOrderMark = true);
std::string utf16BigEndian(const std::string& ascii, bool byteOrderMark = true);

// A launch log with "\r\n" turned into "\n" (the Windows console's text mode).
std::string withUnixLineEnds(const std::string& text);

// A path as the program sees it: the Windows build under Wine sees
// "Z:\tmp\x\" for "/tmp/x/".
std::string pathSeenBy(Build build, const std::string& unixPath);
// The relative name "jre/lib/rt.jar" in the build's form.
std::string relativeNameFor(Build build, const std::string& name);
char folderSeparatorOf(Build build);
char classPathSeparatorOf(Build build);
// The class path option that a program of the build hands over for these
// entries in this program folder: the folder before every entry, the build's
// separator between the entries.
std::string classPathOptionOf(Build build, const std::string& folder, const std::vector<std::string>& entries);

// The size of an rt.jar that matches the product code of this line.
std::uint64_t runtimeSizeFor(const std::string& productLine);

// An application folder: the program, its settings files and its runtime.
class AppFolder {
public:
    // The folder "app" (or name) below root.
    explicit AppFolder(const TempFolder& root, const std::string& name = "app");

    const std::string& path() const { return path_; }
    std::string file(const std::string& relative) const { return path_ + "/" + relative; }
    void write(const std::string& relative, const std::string& bytes) const;

    // Puts the built program into the folder (under fileName when given) and
    // answers its path.
    std::string installProgram(Build build, Variant variant, const std::string& fileName = "") const;

    // jre/lib/rt.jar of this size (sparse).
    void installRuntimeOfSize(std::uint64_t size) const;

    // A product file whose first line is productLine and an rt.jar whose size
    // matches its code.
    void installMatchingRuntime(const std::string& productLine = "demo") const;

    // jre/bin/server/jvm.dll standing for the machine's real HotSpot library (Linux).
    void linkRealJvm() const;

    // The Linux program, a matching runtime with the real HotSpot library and
    // this configuration; answers the program's path.
    std::string installWithRealJvm(Variant variant, const std::string& configuration) const;

private:
    std::string path_;
};

// Runs a program with its arguments. A Windows program runs under Wine with the
// prefix in options.environment, else the tests' prefix, started by a Windows
// parent of the tests' own (tests/testlibs/windows_parent.c): it sees exactly
// the environment that options.environment makes, also for the variables that
// Wine sets itself (HOMEDRIVE, HOMEPATH), and its exit code is the whole 32-bit
// code. Its display is the one in options.environment, else none.
ProcessResult runProgram(Build build, const std::string& programPath, const std::vector<std::string>& arguments,
                         ProcessOptions options = {});

// The exit code that a launch status gives a program of the build: its low 8
// bits on Linux, all of it on Windows.
int exitCodeOf(Build build, int status);
// The exit code of a launch that ended after the configuration was read (-1).
int failedExitCode(Build build);

// The mask of ignored signals on the first line of text that begins with
// label followed by "SigIgn:" and the hexadecimal mask, as /proc/<pid>/status
// writes it; nothing when no line does.
std::optional<std::uint64_t> ignoredSignalsOf(const std::string& text, const std::string& label = "");
// The bit of SIGPIPE in such a mask.
inline constexpr std::uint64_t kBrokenPipeBit = std::uint64_t{1} << (SIGPIPE - 1);

// The text of a failure report's message box: its first line, the request to
// contact support and the build's support address.
std::string failureBoxText(const std::string& firstLine);
// A failure report as the Linux programs show it, on standard error: "Launch
// Error" and the three lines of the box's text.
std::string failureReportOnStderr(const std::string& firstLine);
// What the failure report leaves on standard error: the four lines on Linux,
// nothing under Wine, whose box returns at once without a display.
std::string failureReportSeen(Build build, const std::string& firstLine);

}  // namespace launcher::testing

#endif
