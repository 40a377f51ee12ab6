// The state of one launch: everything the steps read and write, in one place.
#ifndef LAUNCHER_LAUNCH_STATE_H
#define LAUNCHER_LAUNCH_STATE_H

#include <jni.h>

#include <cstdint>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace launcher {

// The two programs run the same launch and differ only where this says.
enum class Program { Graphical, Console };

// Exit statuses of a launch.
inline constexpr int kStatusLaunched = 0;
inline constexpr int kStatusConfigMissing = 1;
inline constexpr int kStatusFailed = -1;

// Limits a user can see in the settings files.
inline constexpr std::size_t kMaxLineLength = 255;        // configuration and product lines
inline constexpr std::size_t kMaxMemoryLineLength = 1023;  // first line of the memory settings
inline constexpr std::size_t kMaxClassPathEntries = 256;
inline constexpr std::size_t kMaxVmParameters = 256;

// Values read from the product, configuration and memory settings files.
// An absent text is std::nullopt; an empty text counts as set.
struct LaunchSettings {
    std::optional<std::string> classFile;
    std::optional<std::string> jarFile;
    std::optional<std::string> xmx;
    std::optional<std::string> xss;
    std::optional<std::string> relMemConfPath;
    std::vector<std::string> classPath;  // at most kMaxClassPathEntries, in file order
    bool useSplash = false;
    std::int32_t productCode = 0;
};

// The option strings of the Java virtual machine, in the order they are handed over.
// The configuration's parameter lines come first (at most kMaxVmParameters); the
// list grows past that for the up to four options appended behind them, so those
// always keep their room.
using VmOptionList = std::vector<std::string>;

// Handles of the virtual machine, kept for the whole run.
struct JavaHandles {
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    jmethodID getMessage = nullptr;
    std::vector<JavaVMOption> optionRecords;
    JavaVMInitArgs initArgs{};
};

// Shows the text of a failure report to the user and waits until it is closed.
using MessageBoxFunction = void (*)(const std::string& text);

struct LaunchState {
    explicit LaunchState(Program program);

    Program program;

    // Paths derived from the program's own path. All paths are growing strings:
    // a long installation folder is given room rather than cut.
    std::string programFolder;  // ends with the folder separator, or is empty
    std::string baseName;       // graphical program only
    std::string configPath;
    std::string jvmLibraryPath;

    LaunchSettings settings;
    VmOptionList vmOptions;
    JavaHandles java;

    // The splash image path is handed to the splash library, which may keep it:
    // it stays allocated for the whole run.
    std::vector<char> splashImagePath;

    // The bootstrap class bytes, owned by the launch until the virtual machine is
    // gone: classSize bytes, and one more so that even an empty class has a buffer.
    std::unique_ptr<jbyte[]> classBytes;
    jsize classSize = 0;

    // Where the launch log goes and how a failure report reaches the user.
    std::ostream* log = &std::cout;
    MessageBoxFunction showMessageBox;
};

}  // namespace launcher

#endif
