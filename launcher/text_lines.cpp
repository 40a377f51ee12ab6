#include "launcher/text_lines.h"

#include <streambuf>

namespace launcher {

TextLine readTextLine(std::istream& in, std::size_t maxLength) {
    TextLine line;
    std::streambuf* source = in.rdbuf();
    if (source == nullptr || !in.good()) {
        line.endOfFile = true;
        return line;
    }
    for (;;) {
        const int c = source->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            line.endOfFile = true;
            in.setstate(std::ios::eofbit);
            break;
        }
        if (c == '\n') {
            break;
        }
        if (c == '\r' && source->sgetc() == '\n') {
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
