// vsthost info against plug-ins built for these tests.
#include <gtest/gtest.h>

#include "output_checks.h"
#include "plugin_paths.h"
#include "run_process.h"

namespace hosttest {
namespace {

TEST(VsthostInfo, PrintsRecordNamesParametersAndPrograms) {
    const RunResult result = runVsthost({"info", kFakeGainPlugin});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const char* const expected[] = {
        "magic:           VstP (0x56737450)",
        "numPrograms:     3",
        "numParams:       2",
        "numInputs:       2",
        "numOutputs:      2",
        "flags:           0x00000010 (CanReplacing)",
        "initialDelay:    5",
        "ioRatio:         1",
        "uniqueID:        FgAn (0x4667416e)",
        "version:         3",
        "effect name:     \"Fake Gain\"",
        // The plug-in quotes what the callback answered during creation.
        "vendor:          \"host 2400 at 44100 Hz block 512\"",
        "product:         \"fake-gain\"",
        "vendor version:  7",
        "VST version:     2400",
        "category:        1 (Effect)",
        "parameters:      2",
        "  [0] name \"Gain\" label \"x\" display \"1.000\" value 0.5",
        "  [1] name \"Invert\" label \"\" display \"Off\" value 0",
        "programs:        3",
        "  [0] \"Unity\"",
        "  [1] \"Half\"",
        "  [2] \"Flip\"",
        "current program: 0",
        "program values:",
        "  [0] \"Unity\": Gain=1.000 x; Invert=Off",
        "  [1] \"Half\": Gain=0.500 x; Invert=Off",
        "  [2] \"Flip\": Gain=1.000 x; Invert=On",
    };
    for (const char* line : expected) {
        EXPECT_TRUE(hasLine(result.out, line));
    }
    EXPECT_EQ(result.err, "");
}

TEST(VsthostInfo, FindsTheOlderMainEntryPoint) {
    const RunResult result = runVsthost({"info", kFakeMonoPlugin});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(hasLine(result.out, "effect name:     \"Fake Mono\""));
    EXPECT_TRUE(hasLine(result.out, "numInputs:       1"));
    EXPECT_TRUE(hasLine(result.out, "programs:        0"));
    EXPECT_TRUE(hasLine(result.out, "uniqueID:        Fmon (0x466d6f6e)"));
    EXPECT_EQ(result.out.find("program values:"), std::string::npos);
}

}  // namespace
}  // namespace hosttest
