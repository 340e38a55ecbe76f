// Which container holds how long a sound: the decision vsthost render makes
// from the frames it will write, before it writes any, tried on its own with
// sizes no test could write.
#include <gtest/gtest.h>

#include <sndfile.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "host/common/host_error.h"
#include "host/render/output_format_limit.h"

namespace hosttest {
namespace {

// Calls planOutput with a format, a channel count and a length that may be unknown, and checks
// which container it settles on. A sound that fits keeps the format asked for, a WAV that is too
// long turns into RF64 if RF64 can hold its encoding, and other sounds past their container's
// limit throw HostError. The table drives one parameterised test, mostly with lengths at or just
// past a limit; a separate test asks mostFrames about containers that have none.
constexpr int64_t kNoLimit = std::numeric_limits<int64_t>::max();
// The integer division rounds down: 4294963199 / 8 gives 536870399 whole frames, about 3 h 22 min
// 54 s at 44100 Hz.
constexpr int64_t kWavFloatStereo = (0xFFFFFFFFLL - 4096) / 8;  // frames of 8 bytes under 4 GiB, less the header's room

struct PlanCase {
    const char* name;
    int format;
    int channels;
    // Empty when the length is not known before writing.
    std::optional<int64_t> frames;
    int planned;  // 0: refused
    // True just for a WAV of unknown length: the plan's format is RF64, but the file may stay a
    // plain WAV if it ends up short enough. Such a plan must not report outgrewWav.
    bool wavWhileItFits;
};

class OutputPlanChoice : public ::testing::TestWithParam<PlanCase> {};

TEST_P(OutputPlanChoice, FollowsTheContainersLimit) {
    const PlanCase& c = GetParam();
    // A refusal yields no plan, so the checks below are skipped.
    if (c.planned == 0) {
        EXPECT_THROW(vsthost::planOutput(c.format, c.channels, 44100, c.frames, "out"), vsthost::HostError);
        return;
    }
    const vsthost::OutputPlan plan = vsthost::planOutput(c.format, c.channels, 44100, c.frames, "out");
    EXPECT_EQ(plan.format, c.planned);
    EXPECT_EQ(plan.wavWhileItFits, c.wavWhileItFits);
    // Said when it is known before writing.
    EXPECT_EQ(plan.outgrewWav, (c.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_WAV &&
                                   (c.planned & SF_FORMAT_TYPEMASK) == SF_FORMAT_RF64 && !c.wavWhileItFits);
    // The chosen container must hold the requested length, which for a WAV turned RF64 means the
    // new limit and not the old one. An unknown length counts as 0 here.
    EXPECT_GE(plan.mostFrames, c.frames.value_or(0));
}

constexpr int kWavFloat = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
constexpr int kRf64Float = SF_FORMAT_RF64 | SF_FORMAT_FLOAT;
constexpr int kAiff16 = SF_FORMAT_AIFF | SF_FORMAT_PCM_16;

// Limits are in frames, so they move with the frame size. Stereo 16-bit takes 4 bytes a frame and
// fits twice the frames of stereo float. VOC's last good count, 4194300, makes 16777200 bytes, 16
// short of 16 MiB, and one more frame is refused. Other rows meet a count instead of a size: SDS
// stops at 2097151 frames, which is 2^21 - 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, OutputPlanChoice,
    ::testing::Values(
        PlanCase{"WavThatFits", kWavFloat, 2, kWavFloatStereo, kWavFloat, false},
        PlanCase{"WavOneFramePastBecomesRf64", kWavFloat, 2, kWavFloatStereo + 1, kRf64Float, false},
        // The 3 h 23 min render that came back as 26.56 s.
        PlanCase{"WavOfThreeHoursBecomesRf64", kWavFloat, 2, int64_t{44100} * 12180, kRf64Float, false},
        PlanCase{"WavOfUnknownLengthIsRf64KeptPlain", kWavFloat, 2, std::nullopt, kRf64Float, true},
        PlanCase{"WavSixteenBitsHoldsTwiceAsLong", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, kWavFloatStereo * 2,
                 SF_FORMAT_WAV | SF_FORMAT_PCM_16, false},
        PlanCase{"WavAdpcmRf64CannotHoldIsRefused", SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM, 2, int64_t{1} << 32, 0, false},
        PlanCase{"AiffThatFits", kAiff16, 2, (0xFFFFFFFFLL - 4096) / 4, kAiff16, false},
        PlanCase{"AiffPastIsRefused", kAiff16, 2, (0xFFFFFFFFLL - 4096) / 4 + 1, 0, false},
        PlanCase{"AiffEightBitsStopsAtTheFrameCount", SF_FORMAT_AIFF | SF_FORMAT_PCM_S8, 1, int64_t{1} << 32, 0, false},
        PlanCase{"AiffOfUnknownLengthIsWrittenAsAsked", kAiff16, 2, std::nullopt, kAiff16, false},
        PlanCase{"CafHasNoLimitARunMeets", SF_FORMAT_CAF | SF_FORMAT_FLOAT, 2, int64_t{1} << 40,
                 SF_FORMAT_CAF | SF_FORMAT_FLOAT, false},
        PlanCase{"AuMarksALongFileUnknown", SF_FORMAT_AU | SF_FORMAT_FLOAT, 2, int64_t{1} << 40,
                 SF_FORMAT_AU | SF_FORMAT_FLOAT, false},
        PlanCase{"W64", SF_FORMAT_W64 | SF_FORMAT_FLOAT, 2, int64_t{1} << 40, SF_FORMAT_W64 | SF_FORMAT_FLOAT, false},
        PlanCase{"Rf64AskedForStaysRf64", kRf64Float, 2, std::nullopt, kRf64Float, false},
        PlanCase{"VocAt16MiB", SF_FORMAT_VOC | SF_FORMAT_PCM_16, 2, 4194300, SF_FORMAT_VOC | SF_FORMAT_PCM_16, false},
        PlanCase{"VocPast16MiB", SF_FORMAT_VOC | SF_FORMAT_PCM_16, 2, 4194301, 0, false},
        PlanCase{"HtkPastTwoGiB", SF_FORMAT_HTK | SF_FORMAT_PCM_16, 1, int64_t{1} << 30, 0, false},
        PlanCase{"SdsAtItsCount", SF_FORMAT_SDS | SF_FORMAT_PCM_16, 1, (1 << 21) - 1, SF_FORMAT_SDS | SF_FORMAT_PCM_16,
                 false},
        PlanCase{"SdsPastItsCount", SF_FORMAT_SDS | SF_FORMAT_PCM_16, 1, 1 << 21, 0, false},
        PlanCase{"FlacPastItsCount", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 2, int64_t{1} << 36, 0, false},
        PlanCase{"Mat4PastItsRows", SF_FORMAT_MAT4 | SF_FORMAT_PCM_16, 1, int64_t{1} << 32, 0, false}),
    [](const ::testing::TestParamInfo<PlanCase>& info) { return std::string(info.param.name); });

TEST(OutputPlanLimit, UnlimitedContainersSayNoLimit) {
    for (const int format : {SF_FORMAT_CAF | SF_FORMAT_PCM_24, SF_FORMAT_W64 | SF_FORMAT_DOUBLE,
                             SF_FORMAT_RF64 | SF_FORMAT_PCM_16, SF_FORMAT_OGG | SF_FORMAT_VORBIS}) {
        // The largest int64_t stands for no limit, so callers can compare lengths with it without
        // a special case. Hex output keeps the container and encoding bits of a failing format
        // readable.
        EXPECT_EQ(vsthost::mostFrames(format, 2), kNoLimit) << std::hex << format;
    }
}

}  // namespace
}  // namespace hosttest
