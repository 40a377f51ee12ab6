// What the launch needs of the operating system. One source per platform
// implements it; nothing else in the launch depends on the platform.
#ifndef LAUNCHER_PLATFORM_H
#define LAUNCHER_PLATFORM_H

#include <cstdint>
#include <optional>
#include <string>

namespace launcher::platform {

// Separates folders in a path ('\' on Windows).
extern const char kFolderSeparator;
// Separates entries of the Java class path (';' on Windows).
extern const char kClassPathSeparator;

// Where the last folder separator of a path stands, or npos when it has none.
// On Windows a path is text of the process's code page: the second byte of a
// double-byte character is never a separator, even with the value of '\'.
std::size_t lastFolderSeparator(const std::string& path);

// A relative name written with '/' turned into this platform's form.
std::string localName(const char* relativeName);

// Loads a library by path or by a name relative to the current folder (looked
// for there only); null when it cannot be loaded.
void* loadLibrary(const std::string& path);
// Finds a function of a loaded library by name; null when it has none.
void* findFunction(void* library, const char* name);
// Lets the libraries loaded from now on find the libraries they import in this
// folder (a path, or a name relative to the current folder), and keeps the
// current folder out of that search. Windows otherwise looks for imports in
// the program's own folder, the system folders, the current folder and the
// PATH; a runtime keeps its C library beside its other libraries, in none of
// them. A folder that cannot be made absolute is not added, and the current
// folder stays out all the same. Nothing on Linux, where a library finds its
// own dependencies.
void findLibraryImportsIn(const std::string& folder);

// Shows the failure report's text under the caption "Launch Error" with an OK
// button only, and waits until the user has closed it.
void showMessageBox(const std::string& text);

// True when the path names a folder.
bool isFolder(const std::string& path);

// The 64-bit size from the file status of a path, or nothing when it has none.
std::optional<std::uint64_t> fileSize(const std::string& path);

// An 8-bit text of the process (command-line arguments, paths) as UTF-16,
// read in the process's code page or locale.
std::u16string toUtf16(const std::string& text);

// Makes a write to a pipe without a reader (the launch log's standard output
// read by nobody) fail harmlessly instead of ending the process. Answers true
// when it changed the process's handling for that; a handling the process was
// started with is kept.
bool ignoreBrokenPipe();
// Gives back the default handling of a pipe without a reader when the process
// still ignores it, so that the application and the processes it starts do not
// inherit the ignoring. A handler installed meanwhile is left alone.
void stopIgnoringBrokenPipe();

}  // namespace launcher::platform

#endif
