#include "launcher/platform.h"

#include <windows.h>

#include <sys/stat.h>
#include <sys/types.h>


namespace launcher::platform {

const char kFolderSeparator = '\\';
const char kClassPathSeparator = ';';

// Read from the start: only so is it known which bytes are the second halves of
// double-byte characters. IsDBCSLeadByte answers for the process's code page.
std::size_t lastFolderSeparator(const std::string& path) {
    std::size_t last = std::string::npos;
    for (std::size_t at = 0; at < path.size(); ++at) {
        if (IsDBCSLeadByte(static_cast<BYTE>(path[at]))) {
            ++at;  // the second byte belongs to the same character
        } else if (path[at] == kFolderSeparator) {
            last = at;
        }
    }
    return last;
}

std::string localName(const char* relativeName) {
    std::string name(relativeName);
    for (char& c : name) {
        if (c == '/') {
            c = '\\';
        }
    }
    return name;
}

namespace {

// The path as an absolute one, made from the current folder when relative;
// nothing when the system cannot make one.
std::optional<std::string> absolutePathOf(const std::string& path) {
    const DWORD size = GetFullPathNameA(path.c_str(), 0, nullptr, nullptr);
    if (size == 0) {
        return std::nullopt;
    }
    std::string absolute(size, '\0');
    const DWORD length = GetFullPathNameA(path.c_str(), size, absolute.data(), nullptr);
    if (length == 0 || length >= size) {
        return std::nullopt;
    }
    absolute.resize(length);
    return absolute;
}

// True for a name such as "jre\bin\server\jvm.dll": neither a drive nor a
// leading separator. The loader looks for such a name below every folder of
// its search, where it would look for a bare file name, not below the current
// folder alone.
bool isSearchedName(const std::string& path) {
    const bool rooted = !path.empty() && (path[0] == '\\' || path[0] == '/');
    const bool withDrive = path.size() >= 2 && path[1] == ':';
    return !rooted && !withDrive;
}

}  // namespace

// A relative name is loaded from the current folder, where the launch names
// its files, as the absolute path made from there: the current folder is not
// searched once findLibraryImportsIn has run.
void* loadLibrary(const std::string& path) {
    const std::optional<std::string> absolute = isSearchedName(path) ? absolutePathOf(path) : std::nullopt;
    return reinterpret_cast<void*>(LoadLibraryA(absolute ? absolute->c_str() : path.c_str()));
}

void* findFunction(void* library, const char* name) {
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name));
}

// The folder set by SetDllDirectory is searched right after the program's own
// folder, and the current folder no longer at all. It is handed over absolute:
// a relative one would be taken from whatever the current folder is at each
// load. A folder that cannot be made absolute still drops the current folder.
void findLibraryImportsIn(const std::string& folder) {
    const std::optional<std::string> absolute = absolutePathOf(folder);
    SetDllDirectoryA(absolute ? absolute->c_str() : "");
}

void showMessageBox(const std::string& text) {
    MessageBoxA(nullptr, text.c_str(), "Launch Error", MB_OK);
}

bool isFolder(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::optional<std::uint64_t> fileSize(const std::string& path) {
    struct _stat64 status {};
    if (_stat64(path.c_str(), &status) != 0) {
        return std::nullopt;
    }
    return static_cast<std::uint64_t>(status.st_size);
}

std::u16string toUtf16(const std::string& text) {
    if (text.empty()) {
        return {};
    }
    const int length = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    if (length <= 0) {
        return {};
    }
    std::u16string wide(static_cast<std::size_t>(length), u'\0');
    MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()),
                        reinterpret_cast<wchar_t*>(wide.data()), length);
    return wide;
}

// A write to a pipe without a reader fails with an error here; it never ends the process.
bool ignoreBrokenPipe() {
    return false;
}

void stopIgnoringBrokenPipe() {}

}  // namespace launcher::platform
