// vsthost against our own plug-in, checked against what it is meant to be.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <string>

#include "tests/support/output_checks.h"
#include "test_paths.h"
#include "tests/support/vsthost_process.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_audio.h"

namespace hosttest {
namespace {

// The gain expected of every program tested here, swapped or not: an input of 0.5 should come out
// as 0.3945.
constexpr float kInitGain = 0.789f;

class VsthostWideon : public ::testing::Test {
protected:
    void SetUp() override {
        // An empty path marks a build without the plug-in. Skipping in SetUp keeps the test body
        // from running at all, so the tests need no check of their own.
        if (std::string(testpaths::kWideonPlugin).empty()) {
            GTEST_SKIP() << "this build has no wideon target";
        }
    }
};

TEST_F(VsthostWideon, InfoShowsItsRecordAndNames) {
    const RunResult result = runVsthost({"info", testpaths::kWideonPlugin});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const char* const lines[] = {
        "numInputs:       2",
        "numOutputs:      2",
        "numParams:       6",
        "numPrograms:     4",
        "uniqueID:        Vq7k (0x5671376b)",
        "effect name:     \"wideon (Optimized)\"",
        "vendor:          \"Tessel studio\"",
        "  [0] \"Init\"",
        "  [1] \"L+R\"",
        "  [2] \"L-R\"",
        "  [3] \"LR Swap\"",
    };
    for (const char* line : lines) {
        // A failed expectation does not stop the loop, so one run reports every missing line.
        EXPECT_TRUE(hasLine(result.out, line));
    }
    const char* const parameters[] = {"SWAP", "Mid Gain", "SideGain", "Pan", "PanField", "OutLevel"};
    for (int i = 0; i < 6; ++i) {
        // For i = 1 the line must begin with [1] name "Mid Gain", after two spaces. What follows
        // the name is left open.
        EXPECT_TRUE(hasLineStartingWith(result.out, "  [" + std::to_string(i) + "] name \"" + parameters[i] + "\""));
    }
}

struct ProgramCase {
    // Becomes the last part of the test's name, where googletest takes only letters, digits and
    // underscores, hence "InitByIndex".
    const char* name;
    const char* program;
    bool swapped;
};

class VsthostWideonPrograms : public ::testing::TestWithParam<ProgramCase> {
protected:
    void SetUp() override {
        if (std::string(testpaths::kWideonPlugin).empty()) {
            GTEST_SKIP() << "this build has no wideon target";
        }
    }
};

// The plug-in works on mid and side, so its rounding error follows the
// frame's level, not the single sample's: a quiet sample beside a loud one
// may be off by more than its own ulp.
bool near(float actual, float expected, float frameLevel) {
    // At a frame level of 0.789 the tolerance is about 7.9e-7. The constant term keeps a tiny
    // allowance when the level is 0, and a NaN compares false, so it counts as wrong.
    return std::fabs(actual - expected) <= 1e-6f * frameLevel + 1e-30f;
}

TEST_P(VsthostWideonPrograms, ScaleEachSampleByTheInitGain) {
    testsupport::TempDir dir;
    const Audio in = testSignal(2500);
    writeAudio(dir.file("in.wav"), in);
    const RunResult result = runVsthost(
        {"render", testpaths::kWideonPlugin, dir.file("in.wav"), dir.file("out.wav"), "--program", GetParam().program});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const Audio out = readAudio(dir.file("out.wav"));
    // The loop below runs over the input's frames and reads the output at the same positions, so
    // the lengths must agree first.
    ASSERT_EQ(out.frames(), in.frames());
    // Output channel c is compared with input channel from[c]: {0, 1} for a straight program, {1,
    // 0} for a swapped one.
    const int from[2] = {GetParam().swapped ? 1 : 0, GetParam().swapped ? 0 : 1};
    long wrong = 0;
    for (long i = 0; i < in.frames(); ++i) {
        const float level = std::max(std::fabs(in.at(i, 0)), std::fabs(in.at(i, 1))) * kInitGain;
        for (int c = 0; c < 2; ++c) {
            if (!near(out.at(i, c), in.at(i, from[c]) * kInitGain, level)) {
                // Describes only the first bad sample and counts the rest, as a wholly wrong
                // render would otherwise report up to 5000 failures.
                if (wrong++ == 0) {
                    ADD_FAILURE() << "frame " << i << " channel " << c << ": " << out.at(i, c) << ", expected "
                                  << in.at(i, from[c]) * kInitGain;
                }
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VsthostWideonPrograms,
    ::testing::Values(ProgramCase{"InitByIndex", "0", false}, ProgramCase{"InitByName", "Init", false},
                      ProgramCase{"SwapByIndex", "3", true}, ProgramCase{"SwapByName", "LR Swap", true}),
    [](const ::testing::TestParamInfo<ProgramCase>& info) { return std::string(info.param.name); });

TEST_F(VsthostWideon, SetPanPrintsItsDisplay) {
    testsupport::TempDir dir;
    writeAudio(dir.file("in.wav"), testSignal(600));
    const RunResult result =
        runVsthost({"render", testpaths::kWideonPlugin, dir.file("in.wav"), dir.file("out.wav"), "--set", "Pan=0.75"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const auto lines = linesOf(result.out);
    // The setting's line must be all that the render prints to its standard output.
    ASSERT_EQ(lines.size(), 1u) << result.out;
    // regex_match has to cover the whole line, so the trailing .* admits text after the display.
    // The display itself may not be empty, and 3 is Pan's index in the parameter list.
    EXPECT_TRUE(std::regex_match(lines.front(), std::regex(R"(set 3 \(Pan\) = 0\.75 -> display "[^"]+".*)")))
        << lines.front();
    EXPECT_EQ(readAudio(dir.file("out.wav")).frames(), 600);
}

}  // namespace
}  // namespace hosttest
