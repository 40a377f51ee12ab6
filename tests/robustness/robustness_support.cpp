/*
 * Checks standard error for sanitizer or fatal-error reports, and installs the stored Loader, its
 * configuration lines and the real virtual machine.
 */
#include "robustness_support.h"

namespace launcher::testing {

bool reportsBreakage(const std::string& errors) {
    // Any one sign anywhere in the text is enough.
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
