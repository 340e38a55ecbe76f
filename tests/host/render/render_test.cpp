// vsthost render through the fake gain plug-in, which turns its output to NaN
// when the host breaks a rule (block size, buffers, rates, program wrapping).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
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

// Drives the vsthost command line end to end: a generated signal is written into a fresh temporary
// folder, vsthost render runs on it, and the test looks at the exit code, the printed text, the
// files left behind or the rendered samples. The sample checks mostly go through expectScaled,
// which works because the fake plug-in does nothing but scale each channel, so a lost, repeated or
// shifted frame shows up as a mismatch. The parameterised suites vary one thing each: block size,
// tail, controls and file format. Where a test reads the output, the exit code is asserted first,
// so a failed run reports vsthost's own error text.
constexpr long kFrames = 3000;

// Every output sample must be exactly the input times the channel's gain,
// the same float product the plug-in computes.
void expectScaled(const Audio& in, const Audio& out, float leftGain, float rightGain) {
    // These two asserts end only this helper, not the calling test, and they keep the loop below
    // from indexing frames or channels that the output lacks.
    ASSERT_EQ(out.channels, 2);
    ASSERT_EQ(out.frames(), in.frames());
    long wrong = 0;
    for (long i = 0; i < in.frames(); ++i) {
        // Each comparison adds 0 or 1, so one frame can count twice. NaN is unequal to everything,
        // so a rule the fake plug-in saw broken is counted here too.
        wrong += out.at(i, 0) != in.at(i, 0) * leftGain;
        wrong += out.at(i, 1) != in.at(i, 1) * rightGain;
    }
    // The values shown are those of frame 0, which need not be a frame that differed. They are
    // read only on failure, so an empty signal never reaches them.
    EXPECT_EQ(wrong, 0) << "first frame: " << out.at(0, 0) << " " << out.at(0, 1) << " from " << in.at(0, 0) << " "
                        << in.at(0, 1);
}

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, which fails a comparison with the expected text.
std::string readText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

class VsthostRenderBlocks : public ::testing::TestWithParam<int> {};

// The frame count is seldom a multiple of the block: at 512 there are five full blocks (2560
// frames) and a last one of 440, and at 7 the last holds 4.
TEST_P(VsthostRenderBlocks, EveryFrameComesThroughOnce) {
    testsupport::TempDir dir;
    const Audio in = testSignal(kFrames);
    writeAudio(dir.file("in.wav"), in);
    const RunResult result = runVsthost({"render", testpaths::kFakeGainPlugin, dir.file("in.wav"), dir.file("out.wav"),
                                         "--block", std::to_string(GetParam())});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    expectScaled(in, readAudio(dir.file("out.wav")), 1.0f, 1.0f);
    // The listing is compared as a whole, so a temporary file left behind by the render fails the
    // test.
    EXPECT_EQ(dir.entries(), (std::set<std::string>{"in.wav", "out.wav"}));
}

// Around the file's length, one frame at a time, and the largest allowed.
INSTANTIATE_TEST_SUITE_P(Sizes, VsthostRenderBlocks, ::testing::Values(1, 7, 512, 2999, 3000, 3001, 65536),
                         [](const ::testing::TestParamInfo<int>& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, and they must be unique within the suite.
                             return "Block" + std::to_string(info.param);
                         });

// Longer than the frames vsthost reads and writes at a time, with a tail
// that crosses from one such chunk into the next: still every frame once,
// then exactly the tail's silence.
class VsthostRenderLong : public ::testing::TestWithParam<int> {};

TEST_P(VsthostRenderLong, EveryFrameThenTheTailOnce) {
    testsupport::TempDir dir;
    const Audio in = testSignal(40000);
    writeAudio(dir.file("in.wav"), in);
    const RunResult result = runVsthost({"render", testpaths::kFakeGainPlugin, dir.file("in.wav"), dir.file("out.wav"),
                                         "--block", std::to_string(GetParam()), "--tail", "0.5"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    Audio out = readAudio(dir.file("out.wav"));
    // Half a second at 44100 Hz is 22050 frames, so the output should have 62050. This rests on
    // the default sample rate of testSignal.
    ASSERT_EQ(out.frames(), in.frames() + 22050);
    // The offset counts samples, not frames, because the channels are interleaved. It is valid
    // only after the length check above.
    const auto tailStart = out.samples.begin() + static_cast<long>(in.samples.size());
    EXPECT_TRUE(std::all_of(tailStart, out.samples.end(), [](float v) { return v == 0.0f; }));
    // With the tail cut off, the output has the input's length again, as expectScaled demands. The
    // erase invalidates tailStart.
    out.samples.erase(tailStart, out.samples.end());
    expectScaled(in, out, 1.0f, 1.0f);
}

// 5000 divides the 40000 input frames evenly but not the tail, 40000 takes the input in one block,
// and 65536 is more than input and tail together.
INSTANTIATE_TEST_SUITE_P(Sizes, VsthostRenderLong, ::testing::Values(7, 512, 5000, 16384, 40000, 65536),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Block" + std::to_string(info.param);
                         });

struct ControlCase {
    const char* name;
    std::vector<std::string> options;
    // Factors from input sample to output sample, not values of the Gain parameter: Gain=0.25
    // gives 0.5.
    float leftGain;
    float rightGain;
};

class VsthostRenderControls : public ::testing::TestWithParam<ControlCase> {};

// The order cases pin two rules. A program is applied before the settings wherever it stands, so
// Gain=0.5 followed by program Half still ends at 1.0 and not 0.5. Repeated settings apply left to
// right, so Gain=0.25 then Gain=0.375 ends at 2 * 0.375 = 0.75.
TEST_P(VsthostRenderControls, ProgramAndSettingsShapeTheOutput) {
    testsupport::TempDir dir;
    const Audio in = testSignal(kFrames);
    writeAudio(dir.file("in.wav"), in);
    std::vector<std::string> args{"render", testpaths::kFakeGainPlugin, dir.file("in.wav"), dir.file("out.wav")};
    args.insert(args.end(), GetParam().options.begin(), GetParam().options.end());
    const RunResult result = runVsthost(args);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    expectScaled(in, readAudio(dir.file("out.wav")), GetParam().leftGain, GetParam().rightGain);
}

// The plug-in's gain is twice the Gain parameter; Invert negates the right side.
INSTANTIATE_TEST_SUITE_P(
    Cases, VsthostRenderControls,
    ::testing::Values(ControlCase{"Defaults", {}, 1.0f, 1.0f},
                      ControlCase{"ProgramByIndex", {"--program", "1"}, 0.5f, 0.5f},
                      ControlCase{"ProgramByName", {"--program", "Flip"}, 1.0f, -1.0f},
                      ControlCase{"ProgramNameIgnoresCase", {"--program=half"}, 0.5f, 0.5f},
                      ControlCase{"SetByName", {"--set", "Gain=0.3"}, 2.0f * 0.3f, 2.0f * 0.3f},
                      ControlCase{"SetByIndex", {"--set", "1=1"}, 1.0f, -1.0f},
                      ControlCase{"SetNameIgnoresCase", {"--set", "invert=0.9"}, 1.0f, -1.0f},
                      ControlCase{"ProgramBeforeSettings", {"--set", "Gain=0.5", "--program", "Half"}, 1.0f, 1.0f},
                      ControlCase{"SettingsInOrder", {"--set", "Gain=0.25", "--set", "Gain=0.375"}, 0.75f, 0.75f}),
    [](const ::testing::TestParamInfo<ControlCase>& info) { return std::string(info.param.name); });

TEST(VsthostRender, PrintsEachSettingWithItsDisplay) {
    testsupport::TempDir dir;
    writeAudio(dir.file("in.wav"), testSignal(100));
    const RunResult result = runVsthost({"render", testpaths::kFakeGainPlugin, dir.file("in.wav"), dir.file("out.wav"),
                                         "--set", "Gain=0.25", "--set", "Invert=1"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // The whole output is compared, so an extra or reordered line fails. Gain 0.25 displays as
    // 0.500 because the display shows the doubled factor, and Invert has no unit after its
    // display.
    EXPECT_EQ(linesOf(result.out), (std::vector<std::string>{"set 0 (Gain) = 0.25 -> display \"0.500\" x",
                                                             "set 1 (Invert) = 1 -> display \"On\""}));
    // Progress goes only to a terminal, and stderr here is a file.
    EXPECT_EQ(result.err, "");
}

struct FormatCase {
    const char* name;
    const char* extension;  // which says the container
    // A libsndfile format word: the container and the sample encoding combined with a bitwise or.
    int format;
    int sampleRate;
    float tolerance;  // integer formats round on the way in and out
};

class VsthostRenderFormats : public ::testing::TestWithParam<FormatCase> {};

TEST_P(VsthostRenderFormats, OutputKeepsTheInputsFormatAndRate) {
    testsupport::TempDir dir;
    const std::string in = dir.file(std::string("in.") + GetParam().extension);
    const std::string outPath = dir.file(std::string("out.") + GetParam().extension);
    writeAudio(in, testSignal(kFrames, 2, GetParam().sampleRate, GetParam().format));
    // The input is read back from disk so that the comparison starts from what vsthost could read,
    // leaving out the rounding done when the test signal was first stored.
    const Audio written = readAudio(in);
    const RunResult result = runVsthost({"render", testpaths::kFakeGainPlugin, in, outPath});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const Audio out = readAudio(outPath);
    EXPECT_EQ(out.format, GetParam().format);
    EXPECT_EQ(out.sampleRate, GetParam().sampleRate);
    ASSERT_EQ(out.frames(), kFrames);
    float worst = 0.0f;
    for (std::size_t i = 0; i < out.samples.size(); ++i) {
        const float error = std::fabs(out.samples[i] - written.samples[i]);
        // std::max would keep the old value when the error is NaN and so hide it. Infinity stays
        // the maximum for the rest of the loop and exceeds every tolerance.
        worst = std::isnan(error) ? INFINITY : std::max(worst, error);
    }
    EXPECT_LE(worst, GetParam().tolerance);
}

// Float must come back exactly. The integer cases allow two steps of their encoding, such as
// 2/32768 for 16 bits.
INSTANTIATE_TEST_SUITE_P(
    Cases, VsthostRenderFormats,
    ::testing::Values(FormatCase{"WavFloat48k", "wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 48000, 0.0f},
                      FormatCase{"Wav16At22k", "wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 22050, 2.0f / 32768},
                      FormatCase{"Aiff24At96k", "aiff", SF_FORMAT_AIFF | SF_FORMAT_PCM_24, 96000, 2.0f / 8388608},
                      FormatCase{"Flac16At44k", "flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 44100, 2.0f / 32768}),
    [](const ::testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

TEST(VsthostRender, ReplacesAnExistingOutput) {
    testsupport::TempDir dir;
    const Audio in = testSignal(kFrames);
    writeAudio(dir.file("in.wav"), in);
    // The unnamed stream is destroyed at the end of this statement, so the text is flushed and the
    // file closed before vsthost starts.
    std::ofstream(dir.file("out.wav")) << "old contents";
    const RunResult result =
        runVsthost({"render", testpaths::kFakeGainPlugin, dir.file("in.wav"), dir.file("out.wav")});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    expectScaled(in, readAudio(dir.file("out.wav")), 1.0f, 1.0f);
    EXPECT_EQ(dir.entries(), (std::set<std::string>{"in.wav", "out.wav"}));
}

// The fake plug-in has no parameter called Volume, so the run must end with code 2. Both the old
// bytes and the folder listing are checked, since a failed render must neither touch the output
// nor leave a partial file beside it.
TEST(VsthostRender, FailureLeavesAnExistingOutputAlone) {
    testsupport::TempDir dir;
    writeAudio(dir.file("in.wav"), testSignal(kFrames));
    std::ofstream(dir.file("out.wav")) << "old contents";
    const RunResult result = runVsthost(
        {"render", testpaths::kFakeGainPlugin, dir.file("in.wav"), dir.file("out.wav"), "--set", "Volume=0.5"});
    EXPECT_TRUE(failedWith(result, 2, "unknown parameter \"Volume\""));
    EXPECT_EQ(readText(dir.file("out.wav")), "old contents");
    EXPECT_EQ(dir.entries(), (std::set<std::string>{"in.wav", "out.wav"}));
}

}  // namespace
}  // namespace hosttest
