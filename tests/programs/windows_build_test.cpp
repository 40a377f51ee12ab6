// The Windows build folder that the tests were configured with holds both
// programs, and each starts under Wine. When the Windows cases fail all at
// once, this test says whether the programs are there at all.
#include "program_runs.h"

#include "launcher/launch_state.h"

#include <filesystem>

namespace launcher::testing {
namespace {

TEST(WindowsBuild, ProgramsArePresentAndStartUnderWine) {
    for (Variant variant : {Variant::Graphical, Variant::Console}) {
        SCOPED_TRACE(variantName(variant));
        const std::string built = builtProgram(Build::Windows, variant);
        ASSERT_TRUE(std::filesystem::is_regular_file(built))
            << built << " is missing: build the Windows programs (tools/build) into " << windowsBuildFolder();

        // An application folder without any settings: the program writes its
        // first lines and ends for want of a configuration file.
        TempFolder root;
        AppFolder app(root);
        const std::string program = app.installProgram(Build::Windows, variant);
        const ProcessResult result = runProgram(Build::Windows, program, {});

        const ProgramView view = viewOf(Build::Windows, variant, app);
        ASSERT_FALSE(result.timedOut);
        EXPECT_EQ(result.out, logUpToConfigFile(view, false) + configMissingLog(view, "loader64.config"))
            << result.err;
        EXPECT_EQ(result.exitCode, exitCodeOf(Build::Windows, kStatusConfigMissing));
    }
}

}  // namespace
}  // namespace launcher::testing
