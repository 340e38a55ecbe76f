// vsthost render with plug-ins of every channel shape Debian's
// dpf-plugins-vst has: the file's channels go to the inputs by the README's
// rule, the output file has the plug-in's outputs, and --tail lets a reverb ring.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/output_checks.h"
#include "test_paths.h"
#include "tests/support/vsthost_process.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_audio.h"

namespace hosttest {
namespace {

namespace fs = std::filesystem;

// Each case writes a synthetic signal to a temporary folder, runs vsthost on it, and checks the
// result by channel count, length, samples or error text. The fixture's render() carries that path
// and leaves the run's outcome in `last`, so a test has to look at `last` before it relies on the
// returned Audio and before it renders again. No expected sounds are stored: where samples matter,
// a second render serves as the reference, often of a signal spread or mixed here by hand, and the
// two must agree exactly.
constexpr long kFrames = 2000;

std::string dpf(const char* name) { return std::string(testpaths::kDpfVstDir) + "/" + name + "-vst.so"; }

// The frames of `audio`'s channels mixed to their mean, as one channel.
Audio mixedDown(const Audio& audio) {
    Audio mono;
    mono.channels = 1;
    mono.sampleRate = audio.sampleRate;
    for (long i = 0; i < audio.frames(); ++i) {
        float sum = 0.0f;
        for (int c = 0; c < audio.channels; ++c) {
            sum += audio.at(i, c);
        }
        // The tests compare samples for equality, so this has to round as the host's own mix does:
        // sum in float first, then one division. Channels at 0.5 and 0.25 give 0.375.
        mono.samples.push_back(sum / static_cast<float>(audio.channels));
    }
    return mono;
}

// `mono` on every one of `channels` channels.
Audio spread(const Audio& mono, int channels) {
    Audio wide;
    wide.channels = channels;
    wide.sampleRate = mono.sampleRate;
    for (float sample : mono.samples) {
        // Samples are interleaved by frame, so each mono sample is repeated side by side: {a, b}
        // on 2 channels becomes {a, a, b, b}.
        wide.samples.insert(wide.samples.end(), static_cast<std::size_t>(channels), sample);
    }
    return wide;
}

class VsthostChannels : public ::testing::Test {
protected:
    void SetUp() override {
        // One plug-in file stands for the whole package. A skip in SetUp also keeps the test body
        // from running.
        if (!fs::exists(dpf("PingPongPan"))) {
            GTEST_SKIP() << "Debian's dpf-plugins-vst is not installed";
        }
    }

    // Renders `in` through the plug-in; the output, or an empty one on failure.
    Audio render(const std::string& plugin, const Audio& in, std::vector<std::string> options = {}) {
        // The counter goes up first, giving in1.wav, in2.wav and so on within one test, while each
        // run writes to the same out.wav.
        const std::string name = "in" + std::to_string(++runs) + ".wav";
        writeAudio(dir.file(name), in);
        std::vector<std::string> args{"render", plugin, dir.file(name), dir.file("out.wav")};
        args.insert(args.end(), options.begin(), options.end());
        last = runVsthost(args);
        // The exit code is tested first because out.wav may still hold an earlier render of the
        // same test, which a failed run must not pass off as its own.
        return last.exitCode == 0 ? readAudio(dir.file("out.wav")) : Audio{};
    }

    testsupport::TempDir dir;
    // Overwritten by each render(), so check it before the next call.
    RunResult last;
    int runs = 0;
};

struct ShapeCase {
    const char* plugin;
    int fileChannels;
    int outputChannels;
};

class VsthostChannelShapes : public VsthostChannels, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(VsthostChannelShapes, OutputHasThePluginsOutputs) {
    const Audio out = render(dpf(GetParam().plugin), testSignal(kFrames, GetParam().fileChannels, 48000));
    ASSERT_EQ(last.exitCode, 0) << last.err;
    EXPECT_EQ(out.channels, GetParam().outputChannels);
    // Without --tail the output is as long as the input, whatever the two channel counts are.
    EXPECT_EQ(out.frames(), kFrames);
    EXPECT_EQ(out.sampleRate, 48000);
}

INSTANTIATE_TEST_SUITE_P(Dpf, VsthostChannelShapes,
                         ::testing::Values(ShapeCase{"CycleShifter", 1, 1},   // 1 in, 1 out
                                           ShapeCase{"MaBitcrush", 1, 2},     // 1 in, 2 out
                                           ShapeCase{"PingPongPan", 2, 2},    // 2 in, 2 out
                                           ShapeCase{"PingPongPan", 1, 2},    // a mono file spread
                                           ShapeCase{"3BandSplitter", 2, 6},  // 2 in, 6 out
                                           ShapeCase{"3BandSplitter", 1, 6},
                                           ShapeCase{"AmplitudeImposer", 4, 2},  // 4 in, 2 out
                                           ShapeCase{"AmplitudeImposer", 1, 2}),
                         [](const ::testing::TestParamInfo<ShapeCase>& info) {
                             // Test names must be unique within the suite, and a plug-in can
                             // appear twice: the file's channel count tells PingPongPanFrom2 from
                             // PingPongPanFrom1.
                             return std::string(info.param.plugin) + "From" + std::to_string(info.param.fileChannels);
                         });

TEST_F(VsthostChannels, AMonoFileGoesToEveryInput) {
    const Audio mono = testSignal(kFrames, 1, 48000);
    const Audio fromMono = render(dpf("PingPongPan"), mono);
    ASSERT_EQ(last.exitCode, 0) << last.err;
    const Audio fromStereo = render(dpf("PingPongPan"), spread(mono, 2));
    ASSERT_EQ(last.exitCode, 0) << last.err;
    EXPECT_EQ(fromMono.samples, fromStereo.samples);
}

TEST_F(VsthostChannels, SeveralChannelsIntoOneInputAreMixedOnlyWhenAsked) {
    const Audio stereo = testSignal(kFrames, 2, 48000);
    // The returned Audio is dropped, as this run is meant to fail: two channels do not fit one
    // input unless mixing is requested.
    render(dpf("CycleShifter"), stereo);
    EXPECT_TRUE(failedWith(last, 1, "has 2 channels but the plug-in takes 1; --channels mix mixes them down"));
    const Audio mixed = render(dpf("CycleShifter"), stereo, {"--channels", "mix"});
    ASSERT_EQ(last.exitCode, 0) << last.err;
    const Audio fromMono = render(dpf("CycleShifter"), mixedDown(stereo));
    ASSERT_EQ(last.exitCode, 0) << last.err;
    EXPECT_EQ(mixed.channels, 1);
    EXPECT_EQ(mixed.samples, fromMono.samples);
}

TEST_F(VsthostChannels, OtherCountsAreRefused) {
    // AmplitudeImposer accepts 4 channels or a mono file, as the shape cases show; 2 is neither.
    render(dpf("AmplitudeImposer"), testSignal(100, 2, 48000));
    EXPECT_TRUE(failedWith(last, 1, "has 2 channels but the plug-in takes 4 channels"));
    // Mixing is no way out here: 3 channels into 2 inputs stay refused even with the option.
    render(dpf("PingPongPan"), testSignal(100, 3, 48000), {"--channels", "mix"});
    EXPECT_TRUE(failedWith(last, 1, "has 3 channels but the plug-in takes 2 channels"));
    render(dpf("Kars"), testSignal(100, 1, 48000));
    EXPECT_TRUE(failedWith(last, 1, "the plug-in takes no audio input"));
    // None of the three runs may succeed, so an out.wav in the folder could only come from a
    // refused one.
    EXPECT_FALSE(fs::exists(dir.file("out.wav")));
}

// An impulse into a reverb: without a tail the file ends with the input,
// with one the reverb goes on sounding after it.
TEST_F(VsthostChannels, TailLetsAReverbRingOn) {
    Audio impulse = testSignal(1000, 2, 48000);
    // The first two samples are frame 0 of the left and right channels; silence from there on
    // leaves a single sounding frame.
    std::fill(impulse.samples.begin() + 2, impulse.samples.end(), 0.0f);
    // 700 does not divide 1000, so the input ends inside the second block, 300 frames in. This
    // checks that the length follows the input and not the block size.
    const Audio cut = render(dpf("MVerb"), impulse, {"--block", "700"});
    ASSERT_EQ(last.exitCode, 0) << last.err;
    EXPECT_EQ(cut.frames(), 1000);
    const Audio ringing = render(dpf("MVerb"), impulse, {"--tail", "0.5", "--block", "700"});
    ASSERT_EQ(last.exitCode, 0) << last.err;
    // 0.5 s at 48000 Hz is 24000 frames on top of the 1000 read.
    ASSERT_EQ(ringing.frames(), 1000 + 24000);
    double tailEnergy = 0.0;
    for (long i = 1000; i < ringing.frames(); ++i) {
        // Absolute values keep positive and negative samples from cancelling out in the sum.
        tailEnergy += std::fabs(ringing.at(i, 0)) + std::fabs(ringing.at(i, 1));
    }
    EXPECT_GT(tailEnergy, 0.0);
    // The tail changes nothing before it.
    EXPECT_TRUE(std::equal(cut.samples.begin(), cut.samples.end(), ringing.samples.begin()));
}

}  // namespace
}  // namespace hosttest
