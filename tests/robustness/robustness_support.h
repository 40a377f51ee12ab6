// Helpers of the hostile-input tests: reading a launch log and installing the
// pieces that let a launch reach the real virtual machine.
#ifndef LAUNCHER_TESTS_ROBUSTNESS_SUPPORT_H
#define LAUNCHER_TESTS_ROBUSTNESS_SUPPORT_H

#include "test_support.h"

#include <string>
#include <vector>

namespace launcher::testing {

// A report of a sanitizer or of the runtime's fatal error handler on standard
// error: the launch broke even if its exit code looks right.
bool reportsBreakage(const std::string& errors);

// The configuration lines that name the stored Loader and the jar.
std::string javaSettings();

// The real virtual machine and the stored Loader, in the application folder.
void installJava(const AppFolder& app);

}  // namespace launcher::testing

#endif
