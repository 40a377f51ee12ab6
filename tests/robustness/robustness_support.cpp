#include "robustness_support.h"

namespace launcher::testing {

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
    const std::size_t from = lines.size() > count ? lines.size() - count : 0;
    return std::vector<std::string>(lines.begin() + static_cast<std::ptrdiff_t>(from), lines.end());
}

bool reportsBreakage(const std::string& errors) {
    for (const char* sign : {"AddressSanitizer", "LeakSanitizer", "runtime error:", "A fatal error has been detected"}) {
        if (errors.find(sign) != std::string::npos) {
            return true;
        }
    }
    return false;
}

std::string javaSettings() {
    return "[CLASS]\nLoader.stored\n[JAR]\napp.jar\n";
}

void installJava(const AppFolder& app) {
    copyFile(LAUNCHER_TEST_STORED_LOADER, app.file("Loader.stored"));
    app.linkRealJvm();
}

}  // namespace launcher::testing
