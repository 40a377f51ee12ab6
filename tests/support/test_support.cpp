/*
 * Shared helpers of the launcher tests: temporary folders and files, application folders holding
 * program, runtime and configuration, and runs of a program as a child process with captured
 * output. runProgram builds the argument vector and environment for the chosen build, passing
 * Windows builds through Wine and a Windows parent whose last standard error line carries the exit
 * code, and hands them to runProcess. runProcess spawns the child in its own process group, feeds
 * its standard input, reads standard output and error until both close or a deadline passes, then
 * waits for its status. Each run is remembered so that a gtest listener can print it beside a
 * failed assertion of the same test.
 */
#include "test_support.h"

#include "build_settings.h"
#include "launcher/launch_state.h"
#include "launcher/product_code.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace launcher::testing {

namespace fs = std::filesystem;

TempFolder::TempFolder() {
    // mkdtemp replaces the trailing XXXXXX in place, so the pattern string itself becomes the new
    // folder's path.
    std::string pattern = (fs::temp_directory_path() / "launcher-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary folder");
    }
    path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // Errors are ignored: a destructor that threw while a failed test unwinds would end the whole
    // run.
    fs::remove_all(path_, ignored);
}

void makeFolder(const std::string& path) {
    fs::create_directories(path);
}

void writeFile(const std::string& path, const std::string& bytes) {
    // Parent folders are made first, so a file can be written at any depth inside a fresh folder.
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Checked after the write, so a failed open and a failed write both end in the exception.
    if (!out) {
        throw std::runtime_error("cannot write " + path);
    }
}

std::string readFile(const std::string& path) {
    // A file that cannot be opened gives an empty string here, not an exception.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

void makeSizedFile(const std::string& path, std::uint64_t size) {
    writeFile(path, "");
    // truncate grows the empty file to size bytes without the test writing any data.
    if (truncate(path.c_str(), static_cast<off_t>(size)) != 0) {
        throw std::runtime_error("cannot size " + path);
    }
}

void makeLink(const std::string& target, const std::string& linkPath) {
    fs::create_directories(fs::path(linkPath).parent_path());
    // create_symlink throws if something already exists at linkPath.
    fs::create_symlink(target, linkPath);
}

void copyFile(const std::string& from, const std::string& to) {
    fs::create_directories(fs::path(to).parent_path());
    // overwrite_existing lets a second install replace an earlier copy instead of throwing.
    fs::copy_file(from, to, fs::copy_options::overwrite_existing);
}

namespace {

// Copies this process's whole environment, applies the changes (nullopt removes a variable) and
// returns NAME=value strings sorted by name; entries without '=' are dropped. Example: changes {A:
// "1", DISPLAY: nullopt} over DISPLAY=:0 give A=1 and no DISPLAY.
std::vector<std::string> environmentWith(const std::map<std::string, std::optional<std::string>>& changes) {
    std::map<std::string, std::string> variables;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text(*entry);
        const std::size_t equals = text.find('=');
        if (equals != std::string::npos) {
            variables[text.substr(0, equals)] = text.substr(equals + 1);
        }
    }
    for (const auto& [name, value] : changes) {
        if (value) {
            variables[name] = *value;
        } else {
            variables.erase(name);
        }
    }
    std::vector<std::string> result;
    for (const auto& [name, value] : variables) {
        result.push_back(name + "=" + value);
    }
    return result;
}

// The pointers point into texts, so texts must stay alive and unchanged while the array is used;
// the trailing nullptr ends the array as exec expects.
std::vector<char*> pointersTo(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) {
        pointers.push_back(text.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

// Reads until end of file or a read error, so whatever is still in the pipe after the poll loop is
// kept.
void drain(int fd, std::string& into) {
    char buffer[65536];
    for (;;) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got <= 0) {
            return;
        }
        into.append(buffer, static_cast<std::size_t>(got));
    }
}

}  // namespace

// The child gets its own process group, so a time-out can kill it together with every process it
// started in that group.
ProcessResult runProcess(const ProcessOptions& options) {
    if (options.argv.empty()) {
        throw std::invalid_argument("runProcess needs a program");
    }
    int outPipe[2];
    int errPipe[2];
    int inPipe[2];
    // O_CLOEXEC keeps the parent's ends out of the child; the dup2 actions below give the child
    // inheritable copies on descriptors 0, 1 and 2.
    if (pipe2(outPipe, O_CLOEXEC) != 0 || pipe2(errPipe, O_CLOEXEC) != 0 || pipe2(inPipe, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, inPipe[0], 0);
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
    if (!options.workingFolder.empty()) {
        // The change of folder happens in the child before exec, so a relative argv[0] with a
        // slash, such as ./launcher-console, is found from workingFolder.
        posix_spawn_file_actions_addchdir_np(&actions, options.workingFolder.c_str());
    }
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    short flags = POSIX_SPAWN_SETPGROUP;
    // With closedOutput the read end is closed before the spawn, so the child's writes to standard
    // output meet a broken pipe; SIGPIPE is reset to its default in the child whatever this
    // process does with it.
    if (options.closedOutput) {
        close(outPipe[0]);
        outPipe[0] = -1;
        sigset_t brokenPipe;
        sigemptyset(&brokenPipe);
        sigaddset(&brokenPipe, SIGPIPE);
        posix_spawnattr_setsigdefault(&attributes, &brokenPipe);
        flags = static_cast<short>(flags | POSIX_SPAWN_SETSIGDEF);
    }
    posix_spawnattr_setflags(&attributes, flags);
    // Group 0 makes the child the leader of a new group whose id is its pid, which kill(-pid, ...)
    // below relies on.
    posix_spawnattr_setpgroup(&attributes, 0);

    std::vector<std::string> argv = options.argv;
    std::vector<char*> argvPointers = pointersTo(argv);
    std::vector<std::string> environment = environmentWith(options.environment);
    std::vector<char*> environmentPointers = pointersTo(environment);
    // Given to the child instead of argv when emptyArgumentVector is set, so it starts with argc
    // 0; argv[0] still names the program to spawn.
    char* noArguments[] = {nullptr};

    pid_t pid = 0;
    // posix_spawnp searches PATH only when argv[0] has no slash.
    const int spawned = posix_spawnp(&pid, argv[0].c_str(), &actions, &attributes,
                                     options.emptyArgumentVector ? noArguments : argvPointers.data(),
                                     environmentPointers.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    // The child holds its own copies now; closing the parent's copies of the write ends is what
    // lets the reads below see end of file once the child and its descendants close theirs.
    close(inPipe[0]);
    close(outPipe[1]);
    close(errPipe[1]);
    // posix_spawnp reports failure as its return value, not through errno.
    if (spawned != 0) {
        close(inPipe[1]);
        if (outPipe[0] >= 0) {
            close(outPipe[0]);
        }
        close(errPipe[0]);
        throw std::runtime_error("cannot start " + argv[0] + ": " + std::strerror(spawned));
    }
    if (!options.input.empty()) {
        const ssize_t ignored = write(inPipe[1], options.input.data(), options.input.size());
        (void)ignored;
    }
    // Closing the write end after the whole input lets the child see end of file on standard
    // input.
    close(inPipe[1]);

    ProcessResult result;
    // timeoutSeconds bounds the whole reading loop, not each read.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(options.timeoutSeconds);
    // A closed output is left out: poll passes over a negative descriptor.
    pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
    // open counts the streams still being read; each drops out at its end of file or read error.
    int open = outPipe[0] >= 0 ? 2 : 1;
    char buffer[65536];
    while (open > 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        // On time-out the whole process group is killed; what is left in the pipes is drained
        // below.
        if (left.count() <= 0) {
            result.timedOut = true;
            kill(-pid, SIGKILL);
            break;
        }
        // Each poll waits at most one second or the time left; a failed poll, such as one
        // interrupted by a signal, is simply retried.
        if (poll(fds, 2, static_cast<int>(std::min<long long>(left.count(), 1000))) < 0) {
            continue;
        }
        for (pollfd& fd : fds) {
            // POLLHUP and POLLERR also lead to a read, whose result of 0 or less retires that
            // stream.
            if (fd.fd >= 0 && (fd.revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
                const ssize_t got = read(fd.fd, buffer, sizeof buffer);
                if (got <= 0) {
                    close(fd.fd);
                    fd.fd = -1;
                    --open;
                } else {
                    (&fd == &fds[0] ? result.out : result.err).append(buffer, static_cast<std::size_t>(got));
                }
            }
        }
    }
    // Only streams still open after a time-out reach this.
    for (pollfd& fd : fds) {
        if (fd.fd >= 0) {
            drain(fd.fd, &fd == &fds[0] ? result.out : result.err);
            close(fd.fd);
        }
    }
    int status = 0;
    // The wait is repeated only when a signal interrupts it.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status)) {
        result.exitCode = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        // A death by signal is reported as 128 plus the signal number: SIGKILL (9) after a
        // time-out gives 137.
        result.exitCode = 128 + WTERMSIG(status);
    }
    return result;
}

const char* buildName(Build build) {
    return build == Build::Linux ? "Linux" : "Windows";
}

const char* variantName(Variant variant) {
    return variant == Variant::Graphical ? "Graphical" : "Console";
}

std::string programFileName(Build build, Variant variant) {
    std::string name = variant == Variant::Graphical ? "launcher" : "launcher-console";
    return build == Build::Windows ? name + ".exe" : name;
}

std::string windowsBuildFolder() {
    return LAUNCHER_TEST_WINDOWS_BUILD_DIR;
}

// An empty LAUNCHER_TEST_WINDOWS_BUILD_DIR is taken as no Windows build, and availableBuilds then
// lists Linux only.
bool windowsBuildAvailable() {
    return !windowsBuildFolder().empty();
}

std::vector<Build> availableBuilds() {
    std::vector<Build> builds{Build::Linux};
    if (windowsBuildAvailable()) {
        builds.push_back(Build::Windows);
    }
    return builds;
}

std::string builtProgram(Build build, Variant variant) {
    const std::string folder = build == Build::Linux ? LAUNCHER_TEST_LINUX_BUILD_DIR : windowsBuildFolder();
    return folder + "/" + programFileName(build, variant);
}

// Splits on '\n' only; a last line without a newline is kept, and a trailing newline adds no empty
// line. Example: "a\n\nb\n" gives {"a", "", "b"}, and an empty log gives no lines.
std::vector<std::string> linesOf(const std::string& log) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < log.size()) {
        const std::size_t end = log.find('\n', start);
        if (end == std::string::npos) {
            lines.push_back(log.substr(start));
            break;
        }
        lines.push_back(log.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

std::string joinedLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

// True when block appears as consecutive whole lines somewhere in log; an empty block always
// matches, even an empty log.
bool holdsLines(const std::string& log, const std::vector<std::string>& block) {
    const std::vector<std::string> lines = linesOf(log);
    if (block.size() > lines.size()) {
        return false;
    }
    for (std::size_t first = 0; first + block.size() <= lines.size(); ++first) {
        std::size_t matched = 0;
        while (matched < block.size() && lines[first + matched] == block[matched]) {
            ++matched;
        }
        if (matched == block.size()) {
            return true;
        }
    }
    return false;
}

std::vector<std::string> lastLines(const std::string& log, std::size_t count) {
    const std::vector<std::string> lines = linesOf(log);
    // With fewer lines than count, all lines are returned.
    const std::size_t from = lines.size() > count ? lines.size() - count : 0;
    return std::vector<std::string>(lines.begin() + static_cast<std::ptrdiff_t>(from), lines.end());
}

std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    // The search resumes after the inserted text, so a replacement containing from is not replaced
    // again: replacing "a" with "aa" in "aa" gives "aaaa".
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

namespace {

// Each character becomes two bytes with a zero high byte, so only ASCII input gives correct
// UTF-16; the byte order mark for the chosen order goes first when asked for. Example: "A"
// little-endian without a mark gives 'A', '\0'.
std::string utf16(const std::string& ascii, bool bigEndian, bool byteOrderMark) {
    std::string bytes;
    if (byteOrderMark) {
        bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    }
    for (const char c : ascii) {
        // Brace initialisation builds a two-byte string, keeping the zero byte that a C string
        // would end at.
        bytes += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
    }
    return bytes;
}

}  // namespace

std::string utf16LittleEndian(const std::string& ascii, bool byteOrderMark) {
    return utf16(ascii, false, byteOrderMark);
}

std::string utf16BigEndian(const std::string& ascii, bool byteOrderMark) {
    return utf16(ascii, true, byteOrderMark);
}

std::string withUnixLineEnds(const std::string& text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only a CR directly before an LF is dropped; a lone CR stays. Example: "a\r\r\nb" gives
        // "a\r\nb".
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            continue;
        }
        result.push_back(text[i]);
    }
    return result;
}

char folderSeparatorOf(Build build) {
    return build == Build::Windows ? '\\' : '/';
}

char classPathSeparatorOf(Build build) {
    return build == Build::Windows ? ';' : ':';
}

// folder is put before each entry as given, with no separator added. Example: Linux, folder
// "/app/", entries {"a.jar", "b"} give -Djava.class.path=/app/a.jar:/app/b.
std::string classPathOptionOf(Build build, const std::string& folder, const std::vector<std::string>& entries) {
    std::string option = "-Djava.class.path=";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i > 0) {
            option += classPathSeparatorOf(build);
        }
        option += folder + entries[i];
    }
    return option;
}

std::string relativeNameFor(Build build, const std::string& name) {
    std::string result = name;
    for (char& c : result) {
        if (c == '/') {
            c = folderSeparatorOf(build);
        }
    }
    return result;
}

std::string pathSeenBy(Build build, const std::string& unixPath) {
    if (build == Build::Linux) {
        return unixPath;
    }
    // Windows builds get the Unix path behind drive Z: with backslashes: /tmp/x becomes Z:\tmp\x.
    return "Z:" + relativeNameFor(build, unixPath);
}

AppFolder::AppFolder(const TempFolder& root, const std::string& name) : path_(root / name) {
    makeFolder(path_);
}

void AppFolder::write(const std::string& relative, const std::string& bytes) const {
    writeFile(file(relative), bytes);
}

std::string AppFolder::installProgram(Build build, Variant variant, const std::string& fileName) const {
    // An empty fileName installs the program under the build's usual file name.
    const std::string target = file(fileName.empty() ? programFileName(build, variant) : fileName);
    copyFile(builtProgram(build, variant), target);
    // Adds owner read, write and execute so the copy can be run whatever the permissions of the
    // built file.
    fs::permissions(target, fs::perms::owner_all, fs::perm_options::add);
    return target;
}

std::uint64_t runtimeSizeFor(const std::string& productLine) {
    // The runtime's file size is the low 32 bits of foldProductCode's value for the product line;
    // the cast through uint32_t drops any higher bits.
    return static_cast<std::uint32_t>(foldProductCode(productLine));
}

void AppFolder::installRuntimeOfSize(std::uint64_t size) const {
    makeSizedFile(file("jre/lib/rt.jar"), size);
}

void AppFolder::installMatchingRuntime(const std::string& productLine) const {
    // The product file and a rt.jar of the size derived from the same line are written together,
    // so the two always agree.
    write("product64.config", productLine + "\n");
    installRuntimeOfSize(runtimeSizeFor(productLine));
}

void AppFolder::linkRealJvm() const {
    makeLink(LAUNCHER_TEST_LIBJVM, file("jre/bin/server/jvm.dll"));
}

std::string AppFolder::installWithRealJvm(Variant variant, const std::string& configuration) const {
    // Linux build only: program, matching runtime and the link to the real jvm come before the
    // configuration is written.
    const std::string program = installProgram(Build::Linux, variant);
    installMatchingRuntime();
    linkRealJvm();
    write("loader64.config", configuration);
    return program;
}

namespace {

// The Windows parent of the Windows build.
std::string windowsParent() {
    return windowsBuildFolder() + "/testlibs/windows-parent.exe";
}

const char kWindowsExitCodeLine[] = "windows-parent: exit code ";

// The Windows parent's command line for the program: the environment that the
// test asks for, an empty command line if asked, then the program as Windows
// names it and its arguments.
std::vector<std::string> windowsParentCommand(const std::string& programPath, const std::vector<std::string>& arguments,
                                              const ProcessOptions& options) {
    std::vector<std::string> command = {LAUNCHER_TEST_WINE, windowsParent()};
    if (options.emptyArgumentVector) {
        command.push_back("-empty");
    }
    for (const auto& [name, value] : options.environment) {
        // Each environment change is one -set NAME=value or -unset NAME pair, in the map's name
        // order.
        command.push_back(value ? "-set" : "-unset");
        command.push_back(value ? name + "=" + *value : name);
    }
    // Paths starting with '/' are turned into the Z: form; relative paths go as given.
    command.push_back(programPath.rfind('/', 0) == 0 ? pathSeenBy(Build::Windows, programPath) : programPath);
    command.insert(command.end(), arguments.begin(), arguments.end());
    return command;
}

// Takes the parent's last line off standard error and the whole exit code from it.
void takeWindowsExitCode(ProcessResult& result) {
    // Uses the last occurrence, and only when it starts a line. The code is hexadecimal, so "exit
    // code ff" gives 255; all 32 bits are kept, so codes above 0x7FFFFFFF wrap to negative ints.
    // Everything from that line on is cut off err.
    const std::size_t line = result.err.rfind(kWindowsExitCodeLine);
    if (line == std::string::npos || (line > 0 && result.err[line - 1] != '\n')) {
        return;
    }
    const std::string code = result.err.substr(line + sizeof kWindowsExitCodeLine - 1);
    result.exitCode = static_cast<int>(static_cast<std::uint32_t>(std::stoul(code, nullptr, 16)));
    result.err.erase(line);
}

// The last program run of the running test, shown beside each of its failed
// assertions: a launch log compared line by line says little without the exit
// code and standard error.
struct ProgramRun {
    std::string program;
    ProcessResult result;
};

// Guards lastRun, which runProgram and the listener both use.
std::mutex lastRunLock;
std::optional<ProgramRun> lastRun;

void rememberRun(const std::string& program, const ProcessResult& result) {
    const std::lock_guard<std::mutex> hold(lastRunLock);
    lastRun = ProgramRun{program, result};
}

class LastRunOnFailure : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        const std::lock_guard<std::mutex> hold(lastRunLock);
        // Cleared at each test start, so a failure is never shown with a run of an earlier test.
        lastRun.reset();
    }

    void OnTestPartResult(const ::testing::TestPartResult& part) override {
        const std::lock_guard<std::mutex> hold(lastRunLock);
        // Passing parts and tests that ran no program print nothing.
        if (!part.failed() || !lastRun) {
            return;
        }
        const ProcessResult& result = lastRun->result;
        // Only the last 4000 bytes of standard error and the last 200 characters of the program
        // path are printed, with "..." in front when cut.
        const std::size_t shown = 4000;
        const std::string err =
            result.err.size() > shown ? "..." + result.err.substr(result.err.size() - shown) : result.err;
        const std::string& program = lastRun->program;
        const std::string name = program.size() > 200 ? "..." + program.substr(program.size() - 200) : program;
        std::printf("The last program run: %s\n  exit code %d%s\n  standard error (%zu bytes):\n%s\n",
                    name.c_str(), result.exitCode, result.timedOut ? " (timed out, killed)" : "",
                    result.err.size(), err.c_str());
        std::fflush(stdout);
    }
};

// The initializer of this namespace-scope constant registers the listener during static
// initialisation, before the tests run; gtest takes ownership of the listener.
const bool kLastRunShownOnFailure = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new LastRunOnFailure);
    return true;
}();

}  // namespace

// options is taken by value, so the build's argv and environment are set on a copy.
ProcessResult runProgram(Build build, const std::string& programPath, const std::vector<std::string>& arguments,
                         ProcessOptions options) {
    ProcessResult result;
    if (build == Build::Windows) {
        if (options.withoutWindowsParent) {
            // Without the parent, Wine runs the program directly; emptyArgumentVector then stays
            // as asked and reaches runProcess.
            options.argv = {LAUNCHER_TEST_WINE, programPath};
            options.argv.insert(options.argv.end(), arguments.begin(), arguments.end());
        } else {
            options.argv = windowsParentCommand(programPath, arguments, options);
            // The parent already got -empty, and Wine itself must still be started with its normal
            // argument vector.
            options.emptyArgumentVector = false;
        }
        // emplace keeps any value the test set itself; only missing variables get these defaults,
        // so DISPLAY is removed unless the test named it.
        options.environment.emplace("WINEPREFIX", LAUNCHER_TEST_WINEPREFIX);
        options.environment.emplace("WINEDEBUG", "-all");
        options.environment.emplace("DISPLAY", std::nullopt);
        options.environment.emplace("WINEDLLOVERRIDES", "mscoree,mshtml=");
        result = runProcess(options);
        takeWindowsExitCode(result);
        // CR LF line ends in the Windows output become LF, so logs compare the same in both
        // builds.
        result.out = withUnixLineEnds(result.out);
    } else {
        options.argv = {programPath};
        options.argv.insert(options.argv.end(), arguments.begin(), arguments.end());
        result = runProcess(options);
    }
    rememberRun(programPath, result);
    return result;
}

int exitCodeOf(Build build, int status) {
    // A Linux parent sees only the low 8 bits of an exit status, a Windows parent the whole value:
    // status -1 gives 255 on Linux.
    return build == Build::Windows ? status : status & 0xFF;
}

int failedExitCode(Build build) {
    return exitCodeOf(build, kStatusFailed);
}

// Finds the first line "<label>SigIgn:<hex>" and parses it as a hexadecimal mask; nullopt when
// there is none. Example: label "" and "SigIgn:\t0000000000001000" give 0x1000.
std::optional<std::uint64_t> ignoredSignalsOf(const std::string& text, const std::string& label) {
    const std::string prefix = label + "SigIgn:";
    for (const std::string& line : linesOf(text)) {
        if (line.compare(0, prefix.size(), prefix) == 0) {
            return std::stoull(line.substr(prefix.size()), nullptr, 16);
        }
    }
    return std::nullopt;
}

std::string failureBoxText(const std::string& firstLine) {
    // The box text is the given first line, a request to contact support and the build's support
    // address.
    return firstLine + "\nPlease contact support:\n" + build::kSupportAddress;
}

std::string failureReportOnStderr(const std::string& firstLine) {
    return "Launch Error\n" + failureBoxText(firstLine) + "\n";
}

std::string failureReportSeen(Build build, const std::string& firstLine) {
    // For Windows builds no report on standard error is expected.
    return build == Build::Windows ? "" : failureReportOnStderr(firstLine);
}

}  // namespace launcher::testing
