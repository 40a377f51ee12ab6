#include "launcher/text_lines.h"

#include "launcher/platform.h"

namespace launcher {

namespace {
// Ctrl-Z: the end of a text file on Windows.
const int kEndOfText = 0x1A;
}  // namespace

std::ifstream openSettingsFile(const std::string& path) {
    std::ifstream file;
    if (!platform::isFolder(path)) {
        file.open(path, std::ios::binary);
    }
    return file;
}

// The stream's own get and peek take each character: unlike its buffer, they
// turn a failed read into the stream's error state instead of an exception.
TextLine readTextLine(std::istream& in, std::size_t maxLength) {
    TextLine line;
    for (;;) {
        const int c = in.get();
        if (c == std::char_traits<char>::eof() || c == kEndOfText) {
            line.endOfFile = true;
            in.setstate(std::ios::eofbit);
            break;
        }
        if (c == '\n') {
            break;
        }
        if (c == '\r' && in.peek() == '\n') {
            continue;
        }
        if (line.text.size() < maxLength) {
            line.text.push_back(static_cast<char>(c));
        }
    }
    const std::size_t zero = line.text.find('\0');
    if (zero != std::string::npos) {
        line.text.resize(zero);
    }
    return line;
}

std::string leadingDigits(const std::string& line) {
    std::size_t end = 0;
    while (end < line.size() && line[end] >= '0' && line[end] <= '9') {
        ++end;
    }
    return line.substr(0, end);
}

}  // namespace launcher
