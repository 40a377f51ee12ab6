#include "launcher/platform.h"

#include <dlfcn.h>
#include <locale.h>
#include <signal.h>
#include <sys/stat.h>

#include <cstdio>
#include <cwchar>

namespace launcher::platform {

const char kFolderSeparator = '/';
const char kClassPathSeparator = ':';

// The byte '/' is a separator in every locale's encoding.
std::size_t lastFolderSeparator(const std::string& path) {
    return path.rfind(kFolderSeparator);
}

std::string localName(const char* relativeName) {
    return relativeName;
}

void* loadLibrary(const std::string& path) {
    return dlopen(path.c_str(), RTLD_NOW | RTLD_GLOBAL);
}

void* findFunction(void* library, const char* name) {
    return dlsym(library, name);
}

// Nothing to do: a real libjvm finds the libraries it needs itself, through
// its own run path.
void findLibraryImportsIn(const std::string&) {}

// No message box here: the report goes to standard error, caption first, and
// nothing waits.
void showMessageBox(const std::string& text) {
    std::fputs("Launch Error\n", stderr);
    std::fputs(text.c_str(), stderr);
    std::fputs("\n", stderr);
    std::fflush(stderr);
}

bool isFolder(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

std::optional<std::uint64_t> fileSize(const std::string& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) {
        return std::nullopt;
    }
    return static_cast<std::uint64_t>(status.st_size);
}

namespace {

void appendUtf16(std::u16string& out, char32_t codePoint) {
    if (codePoint >= 0x10000) {
        codePoint -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (codePoint >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF)));
    } else {
        out.push_back(static_cast<char16_t>(codePoint));
    }
}

}  // namespace

// Decodes in the user's locale (LANG, LC_ALL, LC_CTYPE) without changing the
// process's own locale; a byte that does not decode becomes U+FFFD.
std::u16string toUtf16(const std::string& text) {
    std::u16string wide;
    locale_t userLocale = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
    if (userLocale == static_cast<locale_t>(nullptr)) {
        userLocale = newlocale(LC_CTYPE_MASK, "C", static_cast<locale_t>(nullptr));
    }
    const locale_t previous = uselocale(userLocale);
    std::mbstate_t shift{};
    std::size_t at = 0;
    while (at < text.size()) {
        wchar_t character = 0;
        const std::size_t used = std::mbrtowc(&character, text.data() + at, text.size() - at, &shift);
        if (used == static_cast<std::size_t>(-1) || used == static_cast<std::size_t>(-2)) {
            appendUtf16(wide, U'\uFFFD');
            shift = std::mbstate_t{};
            ++at;
            continue;
        }
        appendUtf16(wide, static_cast<char32_t>(character));
        at += used == 0 ? 1 : used;
    }
    uselocale(previous);
    freelocale(userLocale);
    return wide;
}

namespace {

// True when SIGPIPE has the plain disposition given (SIG_DFL or SIG_IGN), not a handler.
bool brokenPipeDispositionIs(void (*disposition)(int)) {
    struct sigaction current {};
    return sigaction(SIGPIPE, nullptr, &current) == 0 && (current.sa_flags & SA_SIGINFO) == 0 &&
           current.sa_handler == disposition;
}

bool setBrokenPipeDisposition(void (*disposition)(int)) {
    struct sigaction change {};
    change.sa_handler = disposition;
    sigemptyset(&change.sa_mask);
    return sigaction(SIGPIPE, &change, nullptr) == 0;
}

}  // namespace

// By default SIGPIPE ends the process on the first log line that nobody reads,
// before the virtual machine exists. Ignored, the write just fails.
bool ignoreBrokenPipe() {
    return brokenPipeDispositionIs(SIG_DFL) && setBrokenPipeDisposition(SIG_IGN);
}

// An ignored signal stays ignored across exec, a handler does not. HotSpot
// installs its own handler while it is created; only an ignoring the launch
// set and nobody replaced is undone.
void stopIgnoringBrokenPipe() {
    if (brokenPipeDispositionIs(SIG_IGN)) {
        setBrokenPipeDisposition(SIG_DFL);
    }
}

}  // namespace launcher::platform
