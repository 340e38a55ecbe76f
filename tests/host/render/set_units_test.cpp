// `vsthost render --set` with a value in the parameter's own unit: found
// among the plug-in's value texts, to the very bits of the values the
// programs hold, and refused with the range in that unit where out of reach.
#include <gtest/gtest.h>

#include <bit>
#include <set>
#include <string>
#include <vector>

#include "tests/support/output_checks.h"
#include "test_paths.h"
#include "tests/support/vsthost_process.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_audio.h"

namespace hosttest {
namespace {

// Checks render settings typed in a parameter's unit, by running vsthost as a user would and
// looking at its printed lines, exit code and files. withSettings builds each command line on the
// fixed input name in.wav, so a test must write that file into the folder first; the options
// follow the two paths. Accepted values are proved by rendering the same input twice, once in
// units and once by a reference command line, and comparing the outputs bit for bit. Refused
// values must give the right message and leave no output. The last test repeats the search on the
// fake gain plug-in, whose coarser text fits a whole stretch of values.
std::vector<std::string> withSettings(const char* plugin, const testsupport::TempDir& dir, const std::string& out,
                                      const std::vector<std::string>& options) {
    std::vector<std::string> args{"render", plugin, dir.file("in.wav"), dir.file(out)};
    args.insert(args.end(), options.begin(), options.end());
    return args;
}

// Two command lines that must render the same bits: one in units, one not.
struct SameBitsCase {
    const char* name;
    std::vector<std::string> inUnits;
    // Need not be the same setting as a plain number: the L-R case uses a program here, and the 90
    // degree case leans on the defaults.
    std::vector<std::string> reference;
    // Ends with the normalised value the search settled on. Later settings in inUnits have no line
    // checked here.
    const char* found;  // the line vsthost prints for the first setting
};

// A skip in SetUp also keeps the test body from running, so the body can use the plug-in path
// without a check of its own.
class SetInUnits : public ::testing::TestWithParam<SameBitsCase> {
protected:
    void SetUp() override {
        if (std::string(testpaths::kWideonPlugin).empty()) GTEST_SKIP() << "this build has no wideon target";
    }
};

TEST_P(SetInUnits, RendersTheBitsOfTheNormalisedValue) {
    testsupport::TempDir dir;
    writeAudio(dir.file("in.wav"), testSignal(1029));
    // Both runs share one input and one folder, so they need different output names for the two
    // files to exist side by side.
    const RunResult units = runVsthost(withSettings(testpaths::kWideonPlugin, dir, "units.wav", GetParam().inUnits));
    ASSERT_EQ(units.exitCode, 0) << units.err;
    EXPECT_TRUE(hasLine(units.out, GetParam().found)) << units.out;
    const RunResult reference =
        runVsthost(withSettings(testpaths::kWideonPlugin, dir, "reference.wav", GetParam().reference));
    ASSERT_EQ(reference.exitCode, 0) << reference.err;
    const Audio a = readAudio(dir.file("units.wav"));
    const Audio b = readAudio(dir.file("reference.wav"));
    // The loop below indexes both files by the first one's size, so unequal lengths must stop the
    // test here.
    ASSERT_EQ(a.samples.size(), b.samples.size());
    // Bits are compared instead of float values because 0.0f == -0.0f would pass and two identical
    // NaNs would fail. The aim is to show that the found value drives the plug-in exactly as the
    // reference does.
    size_t differing = 0;
    for (size_t i = 0; i < a.samples.size(); ++i)
        differing += std::bit_cast<uint32_t>(a.samples[i]) != std::bit_cast<uint32_t>(b.samples[i]);
    EXPECT_EQ(differing, 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SetInUnits,
    ::testing::Values(
        SameBitsCase{
            "ZeroDecibelsIsOneHalf", {"--set", "Mid Gain=0dB"}, {"--set", "Mid Gain=0.5"}, "found Mid Gain=0dB at 0.5"},
        SameBitsCase{
            "MinusInfinityIsZero", {"--set", "OutLevel=-oo dB"}, {"--set", "OutLevel=0"}, "found OutLevel=-oo dB at 0"},
        SameBitsCase{"TheTopOfTheRangeIsOne",
                     {"--set", "SideGain=6.020599dB"},
                     {"--set", "SideGain=1"},
                     "found SideGain=6.020599dB at 1"},
        // Of the values that show -6.00000 the one nearest -6 dB, not the
        // lowest (-6.0000087 dB): a negative text is cut off toward zero.
        SameBitsCase{"MinusSixDecibels",
                     {"--set", "Mid Gain=-6 dB"},
                     {"--set", "Mid Gain=0.250593603"},
                     "found Mid Gain=-6 dB at 0.250593603"},
        SameBitsCase{"MinusSixtyDecibels",
                     {"--set", "OutLevel=-60dB"},
                     {"--set", "OutLevel=0.000500000082"},
                     "found OutLevel=-60dB at 0.000500000082"},
        // A quantity with more digits than the texts: where it lies among
        // the values that show -6.00000.
        SameBitsCase{"BetweenTheTextsSteps",
                     {"--set", "Mid Gain=-6.0000043dB"},
                     {"--set", "Mid Gain=0.250593513"},
                     "found Mid Gain=-6.0000043dB at 0.250593513"},
        SameBitsCase{"DegreesOfTheField",
                     {"--set", "PanField=180deg", "--set", "Pan=1"},
                     {"--set", "PanField=1", "--set", "Pan=1"},
                     "found PanField=180deg at 1"},
        SameBitsCase{"TheDegreeSign",
                     {"--set", "PanField=45\xC2\xB0", "--set", "Pan=0"},
                     {"--set", "PanField=0", "--set", "Pan=0"},
                     "found PanField=45\xC2\xB0 at 0"},
        // 90 degrees is found one float below 1/3, which gives the same 90
        // degrees and so the Init program's coefficients.
        SameBitsCase{"NinetyDegreesIsTheInitField",
                     {"--program", "L+R", "--set", "SWAP=0", "--set", "PanField=90 degrees", "--set", "Pan=0.9"},
                     {"--set", "Pan=0.9"},
                     "found PanField=90 degrees at 0.333333313"},
        // The L-R program typed in units: the side gain's text finds 0.707 exactly.
        SameBitsCase{"TheLMinusRProgramInUnits",
                     {"--set", "SideGain=3.008988dB", "--set", "Mid Gain=-oodB", "--set", "PanField=45deg"},
                     {"--program", "L-R"},
                     "found SideGain=3.008988dB at 0.707000017"}),
    [](const ::testing::TestParamInfo<SameBitsCase>& info) { return std::string(info.param.name); });

// Refusals, each with the words a user needs; nothing is written.
struct RefusedCase {
    const char* name;
    // Chosen per case, so that refusals by the fake plug-in are tested even in a build that lacks
    // the other one.
    const char* plugin;
    const char* setting;
    // The part of the error message the case pins down: the full text with the range in some, just
    // "bad value" where the wording after it is not the point.
    const char* words;
};

class SetInUnitsRefused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(SetInUnitsRefused, SaysWhatTheParameterTakes) {
    // The skip looks at this case's own plug-in, which is why it stands here and not in a fixture
    // shared by the suite.
    if (std::string(GetParam().plugin).empty()) GTEST_SKIP() << "this build has no wideon target";
    testsupport::TempDir dir;
    writeAudio(dir.file("in.wav"), testSignal(64));
    const RunResult result = runVsthost(withSettings(GetParam().plugin, dir, "out.wav", {"--set", GetParam().setting}));
    EXPECT_TRUE(failedWith(result, 2, GetParam().words));
    // The input alone may remain: a refused setting must not leave even an empty or partial
    // output.
    EXPECT_EQ(dir.entries(), std::set<std::string>{"in.wav"});
}

// The range cases sit outside the limits quoted in their messages: 10 dB over 6.020599, 30 and 181
// degrees around 45 to 180. In Invert=1x the number itself would be allowed, and it is the unit
// that is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, SetInUnitsRefused,
    ::testing::Values(
        RefusedCase{"AboveTheTopInDecibels", testpaths::kWideonPlugin, "OutLevel=10dB",
                    "bad value in --set OutLevel=10dB (OutLevel goes from -oo dB at 0 to 6.020599 dB at 1)"},
        RefusedCase{"BelowTheFieldInDegrees", testpaths::kWideonPlugin, "PanField=30deg",
                    "bad value in --set PanField=30deg (PanField goes from 45.00000 degree at 0 to 180.0000 "
                    "degree at 1)"},
        RefusedCase{"AboveTheFieldInDegrees", testpaths::kWideonPlugin, "PanField=181deg",
                    "(PanField goes from 45.00000 degree at 0 to 180.0000 degree at 1)"},
        RefusedCase{"AnotherParametersUnit", testpaths::kWideonPlugin, "Mid Gain=90deg",
                    "bad unit in --set Mid Gain=90deg (Mid Gain's unit is \"dB\")"},
        RefusedCase{"AUnitWithoutANumber", testpaths::kWideonPlugin, "Mid Gain=dB", "bad value in --set Mid Gain=dB"},
        RefusedCase{"ANumberInPieces", testpaths::kWideonPlugin, "Mid Gain=-6 d B", "bad value"},
        RefusedCase{"InfinityWithoutAUnit", testpaths::kWideonPlugin, "OutLevel=-oo", "bad value"},
        RefusedCase{"AboveOneWithoutAUnit", testpaths::kWideonPlugin, "Pan=2",
                    "(a number from 0 to 1, or a value in the parameter's unit such as -6dB or 90deg)"},
        RefusedCase{"ANoUnitParameter", testpaths::kFakeGainPlugin, "Invert=1x",
                    "bad unit in --set Invert=1x (Invert has no unit: give a number from 0 to 1)"}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

// Any plug-in's unit, not only ours: the fake's gain reads "%.3f" of twice
// the value, with the unit "x".
TEST(SetInUnitsAnyPlugin, TheFakeGainsFactor) {
    testsupport::TempDir dir;
    writeAudio(dir.file("in.wav"), testSignal(64));
    const RunResult result =
        runVsthost(withSettings(testpaths::kFakeGainPlugin, dir, "out.wav", {"--set", "Gain=1.5x"}));
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // The answer is 0.74975 and not 0.75 because the search goes by text: twice 0.74975 is 1.4995,
    // which "%.3f" already rounds to 1.500. Values from there up to about 0.75025 share that text,
    // and the expected one is at the low end.
    EXPECT_TRUE(hasLineStartingWith(result.out, "set 0 (Gain) = 0.74975 -> display \"1.500\" x")) << result.out;
}

}  // namespace
}  // namespace hosttest
