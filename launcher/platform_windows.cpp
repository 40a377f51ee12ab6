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

void* loadLibrary(const std::string& path) {
    return reinterpret_cast<void*>(LoadLibraryA(path.c_str()));
}

void* findFunction(void* library, const char* name) {
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name));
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
