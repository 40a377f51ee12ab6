// Smoke test of the harness: both builds start and report a missing configuration.
#include "test_support.h"

#include <gtest/gtest.h>

namespace launcher::testing {
namespace {

// The console variant of every available build is run in a fresh application folder that holds no
// product or loader64.config file.
TEST(ProgramSmoke, MissingConfigurationEndsWithStatusOne) {
    for (Build build : availableBuilds()) {
        TempFolder root;
        AppFolder app(root);
        const std::string program = app.installProgram(build, Variant::Console);
        const ProcessResult result = runProgram(build, program, {});
        // The folder as that build's program names it, with the build's separator at the end, so
        // each expected path is this folder plus a file name.
        const std::string folder = pathSeenBy(build, app.path()) + folderSeparatorOf(build);
        EXPECT_EQ(result.exitCode, 1) << buildName(build);
        // A missing product file is only reported; the missing loader64.config then ends the run
        // with status 1.
        EXPECT_EQ(result.out, "Looking for product file in " + folder + "product64.config\n" +
                                  "Could not open product file " + folder + "product64.config!\n" +
                                  "Looking for config file in " + folder + "loader64.config\n" +
                                  "Error. Could not open config file " + folder + "loader64.config!\n")
            << buildName(build);
    }
}

}  // namespace
}  // namespace launcher::testing
