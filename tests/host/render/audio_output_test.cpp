// What vsthost render writes: integer samples rounded to the nearest step,
// clipping counted, float WAV every reader takes, the container the name
// asks for, sound on standard output, and honesty about inputs cut short.
#include <gtest/gtest.h>

#include <sndfile.h>

#include <cstdint>
#include <filesystem>
#include <limits>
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

// The 16-bit samples of a file, interleaved, as libsndfile reads them.
std::vector<short> readShorts(const std::string& path) {
    // libsndfile wants the format field zero when a file is opened for reading, and the braces see
    // to that; the open then fills in frames, channels and format.
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (file == nullptr) {
        throw std::runtime_error("cannot read " + path);
    }
    // The read below counts in frames, not samples, so the buffer needs frames times channels
    // entries: 24 stereo frames take 48.
    std::vector<short> samples(static_cast<std::size_t>(info.frames * info.channels));
    sf_readf_short(file, samples.data(), info.frames);
    sf_close(file);
    return samples;
}

// A float WAV whose header promises `promised` bytes of samples.
std::string withDataSize(std::string wav, uint32_t promised) {
    // The first match has to be the chunk id itself, so the input must be a WAV with a data chunk
    // and no earlier bytes spelling the same word. The four bytes after the id are the size
    // rewritten below; the samples stay as they were, which is what makes the header disagree with
    // the content.
    const auto data = wav.find("data");
    for (int i = 0; i < 4; ++i) {
        // Chunk sizes are little-endian, lowest byte first: 0x7ffff000 is stored as 00 f0 ff 7f.
        wav[data + 4 + i] = static_cast<char>(promised >> (8 * i));
    }
    return wav;
}

// One row becomes one frame of the input, so a row's index in the table is also its frame number
// in the output.
struct RoundingRow {
    double steps;  // the input, in 16-bit steps (1/32768)
    short expected;
    // Clipping is judged after rounding, not before: -32768.5 ties to the even -32768 and still
    // fits, while 32767.5 ties to 32768 and does not.
    bool clipped;
};

// Ties go to the even step; the range ends at -32768 and 32767.
const RoundingRow kRounding[] = {
    {0.0, 0, false},           {0.49, 0, false},          {0.5, 0, false},           {0.51, 1, false},
    {1.5, 2, false},           {2.5, 2, false},           {-0.49, 0, false},         {-0.5, 0, false},
    {-0.51, -1, false},        {-1.5, -2, false},         {100.25, 100, false},      {-100.75, -101, false},
    {32766.5, 32766, false},   {32767.49, 32767, false},  {-32767.5, -32768, false}, {-32768.0, -32768, false},
    {-32768.5, -32768, false}, {32767.5, 32767, true},    {32768.0, 32767, true},    {49152.0, 32767, true},
    {65536.0, 32767, true},    {-32768.51, -32768, true}, {-65536.0, -32768, true},  {1e9, 32767, true},
};

// Feeds the whole table through one render and checks both the samples and the warning. The fake
// gain plug-in starts with its gain parameter at 0.5, a factor of 2 * 0.5 = 1, so each value
// reaches the 16-bit conversion unchanged.
TEST(VsthostIntegerOutput, RoundsToTheNearestStepAndCountsClipping) {
    testsupport::TempDir dir;
    Audio in;
    long firstClipped = -1;
    long clipped = 0;
    for (const RoundingRow& row : kRounding) {
        // The frame count is taken before this row's samples are pushed, which makes it the row's
        // own zero-based frame. With the table as it stands, the first clipped row is 32767.5 at
        // frame 17, and seven rows clip in all.
        if (row.clipped && firstClipped < 0) {
            firstClipped = in.frames();
        }
        clipped += row.clipped;
        in.samples.push_back(static_cast<float>(row.steps / 32768.0));
        // The right channel stays silent, so all clipping belongs to channel 1 and the table's
        // values sit at the even indices of the interleaved output.
        in.samples.push_back(0.0f);
    }
    writeAudio(dir.file("in.wav"), in);
    const RunResult result =
        runVsthost({"render", testpaths::kFakeGainPlugin, dir.file("in.wav"), dir.file("out.wav"), "--bits", "16"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // Comparing the whole of stderr also rules out further messages, from the host or from the
    // plug-in. Frames in the message count from 0, channels from 1.
    EXPECT_EQ(result.err, "vsthost: warning: " + std::to_string(clipped) + " samples clipped in " +
                              dir.file("out.wav") + " (the first at frame " + std::to_string(firstClipped) +
                              ", channel 1)\n");
    const std::vector<short> out = readShorts(dir.file("out.wav"));
    ASSERT_EQ(out.size(), in.samples.size());
    for (std::size_t i = 0; i < std::size(kRounding); ++i) {
        EXPECT_EQ(out[2 * i], kRounding[i].expected) << "from " << kRounding[i].steps << " steps";
        EXPECT_EQ(out[2 * i + 1], 0);
    }
}

// NaN has no value to round: it is written as silence and said to be NaN,
// not counted as clipping.
TEST(VsthostIntegerOutput, NanIsWrittenAsZeroAndReportedApart) {
    testsupport::TempDir dir;
    Audio in;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Interleaved stereo, four frames. Clipping comes from 2.0 (frame 1, channel 2) and -3.0
    // (frame 3, channel 1); the three NaNs start at frame 1, channel 1, and one has its sign bit
    // flipped to show that the sign does not matter.
    in.samples = {0.25f, 0.0f, nan, 2.0f, 0.5f, -nan, -3.0f, nan};
    writeAudio(dir.file("in.wav"), in);
    const RunResult result =
        runVsthost({"render", testpaths::kFakeGainPlugin, dir.file("in.wav"), dir.file("out.wav"), "--bits", "16"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err, "vsthost: warning: 2 samples clipped in " + dir.file("out.wav") +
                              " (the first at frame 1, channel 2)\n"
                              "vsthost: warning: 3 samples were NaN, written as 0 in " +
                              dir.file("out.wav") + " (the first at frame 1, channel 1)\n");
    // 0.25 * 32768 is 8192 and 0.5 * 32768 is 16384; the loud samples stop at the ends of the
    // range and each NaN is 0.
    EXPECT_EQ(readShorts(dir.file("out.wav")), (std::vector<short>{8192, 0, 0, 32767, 16384, 0, -32768, 0}));
}

// Blocks of 64 frames: the first clipped sample lies in the fourth block.
TEST(VsthostIntegerOutput, TheFirstClipIsPlacedInTheWholeRun) {
    testsupport::TempDir dir;
    Audio in;
    in.samples.assign(2 * 300, 0.0f);
    // Frame 200 is offset 8 of the block that starts at 192, so a position counted from the start
    // of the block would be reported as 8. The second clip, at frame 250, is on channel 1, so the
    // report must go by time and not by the lower channel.
    in.samples[2 * 200 + 1] = 1.5f;
    in.samples[2 * 250] = -1.5f;
    writeAudio(dir.file("in.wav"), in);
    const RunResult result = runVsthost({"render", testpaths::kFakeGainPlugin, dir.file("in.wav"), dir.file("out.wav"),
                                         "--bits", "16", "--block", "64"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err, "vsthost: warning: 2 samples clipped in " + dir.file("out.wav") +
                              " (the first at frame 200, channel 2)\n");
}

// Uses one frame just past half a 24-bit step on either side of zero. Cutting off the fraction
// would give 0 for both, while rounding to the nearest gives one step up and one step down.
TEST(VsthostIntegerOutput, TwentyFourBitsRoundToo) {
    testsupport::TempDir dir;
    Audio in;
    in.samples = {static_cast<float>(0.51 / 8388608), static_cast<float>(-0.51 / 8388608)};
    writeAudio(dir.file("in.wav"), in);
    ASSERT_EQ(
        runVsthost({"render", testpaths::kFakeGainPlugin, dir.file("in.wav"), dir.file("out.wav"), "--bits", "24"})
            .exitCode,
        0);
    SF_INFO info{};
    SNDFILE* file = sf_open(dir.file("out.wav").c_str(), SFM_READ, &info);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_24);
    int samples[2] = {};
    sf_readf_int(file, samples, 1);
    sf_close(file);
    // libsndfile returns 24-bit samples in the upper bits of a 32-bit int, so one step reads as 1
    // << 8, which is 256.
    EXPECT_EQ(samples[0], 1 << 8);
    EXPECT_EQ(samples[1], -(1 << 8));
}

// Float output can hold values beyond full scale, so 1.5, -2.0 and 4.0 must come back exactly and
// no clipping warning may appear.
TEST(VsthostFloatOutput, KeepsLoudSamplesAndSaysNothing) {
    testsupport::TempDir dir;
    Audio in;
    in.samples = {1.5f, -2.0f, 0.25f, 4.0f};
    writeAudio(dir.file("in.wav"), in);
    const RunResult result =
        runVsthost({"render", testpaths::kFakeGainPlugin, dir.file("in.wav"), dir.file("out.wav")});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err, "");
    // The plug-in announces an initialDelay of 5 frames but does not delay its sound. Equality of
    // the whole vectors therefore also demands that the output is neither shifted nor lengthened
    // by those 5 frames.
    EXPECT_EQ(readAudio(dir.file("out.wav")).samples, in.samples);
}

TEST(VsthostFloatOutput, SoxReadsTheWavWithoutAWarning) {
    testsupport::TempDir dir;
    const Audio in = testSignal(1000);
    writeAudio(dir.file("in.wav"), in);
    ASSERT_EQ(runVsthost({"render", testpaths::kFakeGainPlugin, dir.file("in.wav"), dir.file("out.wav")}).exitCode, 0);
    // The stat effect with the null output makes sox read the file to its end. It prints its
    // figures on stderr even when all is well, so the check below looks for a warning instead of
    // expecting empty text.
    const RunResult sox = runShell("sox '" + dir.file("out.wav") + "' -n stat");
    EXPECT_EQ(sox.exitCode, 0) << sox.err;
    EXPECT_EQ(sox.err.find("WARN"), std::string::npos) << sox.err;
    const Audio out = readAudio(dir.file("out.wav"));
    EXPECT_EQ(out.format, SF_FORMAT_WAV | SF_FORMAT_FLOAT);
    EXPECT_EQ(out.samples, in.samples);
}

// The chunks of a WAV file up to its samples: "id size" each.
std::vector<std::string> wavChunks(const std::string& path) {
    const std::string bytes = testsupport::readFile(path);
    std::vector<std::string> chunks;
    // Starts past the 12 bytes of RIFF id, size and WAVE id, and goes on while a full 8-byte chunk
    // header still fits.
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        uint32_t size = 0;
        // Going through unsigned char matters where char is signed: a byte of 0x90 would otherwise
        // widen to 0xffffff90 and spoil the higher bytes of the size.
        for (int i = 0; i < 4; ++i)
            size |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + 4 + i])) << (8 * i);
        const std::string id = bytes.substr(at, 4);
        // The data chunk is listed by its offset in the file, not its size, so a test can pin
        // where the samples lie whatever their number.
        chunks.push_back(id + " " + (id == "data" ? "at " + std::to_string(at) : std::to_string(size)));
        if (id == "data") break;
        // RIFF chunks are padded to an even length and the size leaves the pad byte out: a chunk
        // of 5 bytes advances by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    return chunks;
}

// The float WAV header vsthost has always written: the 18-byte fmt, fact,
// and the room libsndfile left before the samples as one JUNK chunk, the
// samples at the same place; no PEAK chunk (it would cost a search of every
// sample for a chunk no reader needs).
TEST(VsthostFloatOutput, TheWavHeaderIsFmtFactAndPaddingBeforeTheSamples) {
    for (const char* bits : {"float", "double"}) {
        SCOPED_TRACE(bits);
        testsupport::TempDir dir;
        writeAudio(dir.file("in.wav"), testSignal(1000));
        ASSERT_EQ(
            runVsthost({"render", testpaths::kFakeGainPlugin, dir.file("in.wav"), dir.file("out.wav"), "--bits", bits})
                .exitCode,
            0);
        // The offsets add up from 12: fmt takes 8 + 18 and ends at 38, fact takes 8 + 4 and ends
        // at 50, JUNK takes 8 + 22 and ends at 80. The id of fmt has a trailing space of its own,
        // hence the two spaces before 18.
        EXPECT_EQ(wavChunks(dir.file("out.wav")),
                  (std::vector<std::string>{"fmt  18", "fact 4", "JUNK 22", "data at 80"}));
    }
}

struct ContainerCase {
    // Also used as the name of the test instance, so it must be unique within a suite and hold
    // only characters GoogleTest takes in a name; wav and WAV differ by case.
    const char* extension;
    int major;  // what libsndfile finds in the file; 0: the container holds no stereo sound
};

class VsthostContainers : public ::testing::TestWithParam<ContainerCase> {};

// Each extension ends in one of two ways: a file that libsndfile recognises as the expected
// container, or, for a major of 0, a refusal with status 1 that leaves no file.
TEST_P(VsthostContainers, TheExtensionChoosesTheContainer) {
    testsupport::TempDir dir;
    // The rate has to suit all the encoders in the list. Opus takes 48000 Hz but not 44100 Hz, so
    // changing this to the usual CD rate would break that case.
    const Audio in = testSignal(2000, 2, 48000, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    writeAudio(dir.file("in.wav"), in);
    const std::string out = dir.file(std::string("out.") + GetParam().extension);
    const RunResult result = runVsthost({"render", testpaths::kFakeGainPlugin, dir.file("in.wav"), out});
    if (GetParam().major == 0) {
        EXPECT_TRUE(failedWith(result, 1, "file cannot hold 2-channel 48000 Hz sound"));
        EXPECT_FALSE(fs::exists(out));
        return;
    }
    ASSERT_EQ(result.exitCode, 0) << result.err;
    SF_INFO info{};
    SNDFILE* file = sf_open(out.c_str(), SFM_READ, &info);
    ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
    sf_close(file);
    // The mask keeps the container and drops the sample encoding, which may differ from one
    // container to the next.
    EXPECT_EQ(info.format & SF_FORMAT_TYPEMASK, GetParam().major);
    EXPECT_EQ(info.channels, 2);
    EXPECT_EQ(info.samplerate, 48000);
    const int subtype = info.format & SF_FORMAT_SUBMASK;
    // Lossy codecs work in blocks and may pad the sound, so the frame count is compared only for
    // the other encodings.
    const bool lossy = subtype == SF_FORMAT_VORBIS || subtype == SF_FORMAT_OPUS || subtype == SF_FORMAT_MPEG_LAYER_III;
    if (!lossy) {
        EXPECT_EQ(info.frames, in.frames());
    }
}

// Every container libsndfile 1.2 writes, by its own extension and the usual others.
INSTANTIATE_TEST_SUITE_P(Extensions, VsthostContainers,
                         ::testing::Values(ContainerCase{"wav", SF_FORMAT_WAV}, ContainerCase{"WAV", SF_FORMAT_WAV},
                                           ContainerCase{"aiff", SF_FORMAT_AIFF}, ContainerCase{"aif", SF_FORMAT_AIFF},
                                           ContainerCase{"au", SF_FORMAT_AU}, ContainerCase{"snd", SF_FORMAT_AU},
                                           ContainerCase{"caf", SF_FORMAT_CAF}, ContainerCase{"flac", SF_FORMAT_FLAC},
                                           ContainerCase{"ogg", SF_FORMAT_OGG}, ContainerCase{"oga", SF_FORMAT_OGG},
                                           ContainerCase{"opus", SF_FORMAT_OGG}, ContainerCase{"mp3", SF_FORMAT_MPEG},
                                           ContainerCase{"w64", SF_FORMAT_W64}, ContainerCase{"rf64", SF_FORMAT_RF64},
                                           ContainerCase{"sph", SF_FORMAT_NIST}, ContainerCase{"paf", SF_FORMAT_PAF},
                                           ContainerCase{"sf", SF_FORMAT_IRCAM}, ContainerCase{"voc", SF_FORMAT_VOC},
                                           ContainerCase{"mat", SF_FORMAT_MAT4}, ContainerCase{"pvf", SF_FORMAT_PVF},
                                           ContainerCase{"avr", SF_FORMAT_AVR}, ContainerCase{"mpc", SF_FORMAT_MPC2K},
                                           ContainerCase{"htk", 0}, ContainerCase{"iff", 0}, ContainerCase{"sds", 0},
                                           ContainerCase{"wve", 0}, ContainerCase{"xi", 0}),
                         [](const ::testing::TestParamInfo<ContainerCase>& info) {
                             // GoogleTest appends this to the suite and test name, so a failure
                             // shows which extension it came from.
                             return std::string(info.param.extension);
                         });

// Reuses ContainerCase, but here major is a real container in each row. The four extensions also
// appear in the stereo list above with a major of 0, so together the two suites show that the
// channel count decides.
class VsthostMonoContainers : public ::testing::TestWithParam<ContainerCase> {};

// The containers that hold one channel only, through a mono plug-in.
TEST_P(VsthostMonoContainers, ReadBackWhole) {
    testsupport::TempDir dir;
    const Audio in = testSignal(2000, 1, 16000, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    writeAudio(dir.file("in.wav"), in);
    const std::string out = dir.file(std::string("out.") + GetParam().extension);
    // The mono fake copies its input to its output and has one channel each way, so the run makes
    // one-channel sound for the container.
    const RunResult result = runVsthost({"render", testpaths::kFakeMonoPlugin, dir.file("in.wav"), out});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const Audio back = readAudio(out);
    EXPECT_EQ(back.format & SF_FORMAT_TYPEMASK, GetParam().major);
    EXPECT_EQ(back.channels, 1);
    EXPECT_EQ(back.frames(), in.frames());
}

INSTANTIATE_TEST_SUITE_P(Extensions, VsthostMonoContainers,
                         ::testing::Values(ContainerCase{"htk", SF_FORMAT_HTK}, ContainerCase{"sds", SF_FORMAT_SDS},
                                           ContainerCase{"iff", SF_FORMAT_SVX}, ContainerCase{"xi", SF_FORMAT_XI}),
                         [](const ::testing::TestParamInfo<ContainerCase>& info) {
                             return std::string(info.param.extension);
                         });

// The name's extension is no known container and the input is 16-bit WAV, so AIFF with float
// samples can come only from the two options.
TEST(VsthostContainerChoice, FormatAndBitsOverrideTheNameAndTheInput) {
    testsupport::TempDir dir;
    writeAudio(dir.file("in.wav"), testSignal(500, 2, 44100, SF_FORMAT_WAV | SF_FORMAT_PCM_16));
    const RunResult result = runVsthost({"render", testpaths::kFakeGainPlugin, dir.file("in.wav"), dir.file("out.data"),
                                         "--format", "aiff", "--bits", "float"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(readAudio(dir.file("out.data")).format, SF_FORMAT_AIFF | SF_FORMAT_FLOAT);
}

TEST(VsthostContainerChoice, AnUnknownExtensionListsTheKnownOnes) {
    testsupport::TempDir dir;
    writeAudio(dir.file("in.wav"), testSignal(500));
    // Sound Designer II needs a resource fork, which vsthost does not write.
    for (const char* name : {"out.xyz", "out", "out.sd2"}) {
        const RunResult result = runVsthost({"render", testpaths::kFakeGainPlugin, dir.file("in.wav"), dir.file(name)});
        // The two checks look at the same message: one pins the start of the sorted list, the
        // other that it goes on as far as flac.
        EXPECT_TRUE(failedWith(result, 2, "(known: aif, aifc, aiff, au,"));
        EXPECT_TRUE(failedWith(result, 2, " flac, "));
    }
    // Comparing the whole directory catches a leftover under another name, such as a temporary
    // file, as well as the output itself.
    EXPECT_EQ(dir.entries(), (std::set<std::string>{"in.wav"}));
}

TEST(VsthostContainerChoice, BadBitsIsAUsageError) {
    testsupport::TempDir dir;
    writeAudio(dir.file("in.wav"), testSignal(500));
    EXPECT_TRUE(failedWith(
        runVsthost({"render", testpaths::kFakeGainPlugin, dir.file("in.wav"), dir.file("out.wav"), "--bits", "12"}), 2,
        "bad --bits \"12\""));
    // 16 is a valid value that this container cannot store, so the run fails with status 1, where
    // the unknown value 12 above is a usage error with status 2.
    EXPECT_TRUE(failedWith(
        runVsthost({"render", testpaths::kFakeGainPlugin, dir.file("in.wav"), dir.file("out.ogg"), "--bits", "16"}), 1,
        "a .ogg file cannot hold 16-bit"));
}

struct LimitCase {
    const char* name;
    // Also sets the input's length, a tenth of a second: 384000 gives 38400 frames and 44100 gives
    // 4410.
    int sampleRate;
    const char* out;
    std::vector<std::string> options;
    // The rest of the error line after the path, matched exactly, figures included. The limits
    // follow from the frame size: 268435199 frames of 16 bytes are 4294963184 bytes, just under
    // 2^32, and 4194300 frames of 4 bytes are 16777200, just under 2^24.
    const char* words;
};

class VsthostContainerLimits : public ::testing::TestWithParam<LimitCase> {};

// A short input and a long tail: refused before anything is written when the
// container's header could not say how long the sound is.
TEST_P(VsthostContainerLimits, AreRefusedBeforeWriting) {
    testsupport::TempDir dir;
    // The run's length is this input plus the tail: 38400 + 1000 * 384000 = 384038400 frames for
    // the AIFF case and 4410 + 100 * 44100 = 4414410 for the first VOC case. The 5 frames of delay
    // the plug-in announces are not part of it.
    writeAudio(dir.file("in.wav"),
               testSignal(GetParam().sampleRate / 10, 2, GetParam().sampleRate, SF_FORMAT_WAV | SF_FORMAT_PCM_16));
    std::vector<std::string> args{"render", testpaths::kFakeGainPlugin, dir.file("in.wav"), dir.file(GetParam().out)};
    args.insert(args.end(), GetParam().options.begin(), GetParam().options.end());
    const RunResult result = runVsthost(args);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(hasLine(result.err, "vsthost: cannot write " + dir.file(GetParam().out) + ": " + GetParam().words))
        << result.err;
    EXPECT_EQ(dir.entries(), (std::set<std::string>{"in.wav"}));
}

// 1000 s of 384 kHz stereo doubles is 6.1 GB, past what 32-bit sizes say; a
// VOC block's 24-bit size ends at 16 MiB, 4194300 frames of 16-bit stereo.
INSTANTIATE_TEST_SUITE_P(
    Cases, VsthostContainerLimits,
    ::testing::Values(LimitCase{"Aiff",
                                384000,
                                "out.aiff",
                                {"--bits", "double", "--tail", "1000"},
                                "a .aiff file holds at most 268435199 frames of this sound and the run makes "
                                "384038400; nothing was written (caf, rf64 and w64 files hold more)"},
                      LimitCase{"Voc",
                                44100,
                                "out.voc",
                                {"--tail", "100"},
                                "a .voc file holds at most 4194300 frames of this sound and the run makes 4414410; "
                                "nothing was written (caf, rf64 and w64 files hold more)"},
                      LimitCase{"VocOneFramePast",
                                44100,
                                "out.voc",
                                {"--tail", "95.008866"},
                                "a .voc file holds at most 4194300 frames of this sound and the run makes 4194301; "
                                "nothing was written (caf, rf64 and w64 files hold more)"}),
    [](const ::testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.name); });

TEST(VsthostContainerLimitsMet, TheLastFrameAVocHoldsIsWritten) {
    testsupport::TempDir dir;
    writeAudio(dir.file("in.wav"), testSignal(4410, 2, 44100, SF_FORMAT_WAV | SF_FORMAT_PCM_16));
    // 95.008844 s is 4189890.02 frames at 44100 Hz, which with the 4410 of the input makes exactly
    // 4194300. The refused case asks for 95.008866 s, or 4189890.99 frames, and gets one frame
    // more, so the pair also pins that the tail is rounded to the nearest frame.
    const RunResult result = runVsthost(
        {"render", testpaths::kFakeGainPlugin, dir.file("in.wav"), dir.file("out.voc"), "--tail", "95.008844"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(readAudio(dir.file("out.voc")).frames(), 4194300);
}

// From a pipe the length is known only at the end: the run stops at the
// limit and leaves nothing.
TEST(VsthostContainerLimitsMet, APipedInputThatOutgrowsTheContainerLeavesNothing) {
    testsupport::TempDir dir;
    // One frame more than a VOC file can hold in 16-bit stereo, so the limit is passed at the very
    // last frame.
    writeAudio(dir.file("in.wav"), testSignal(4194301, 2, 44100, SF_FORMAT_WAV | SF_FORMAT_PCM_16));
    // The command reads VSTHOST from the environment and wraps paths in single quotes, so they
    // must not contain one. A pipeline's status is that of its last command, here vsthost, so cat
    // being cut off when the host stops early does not change the result.
    const RunResult result = runShell("cat '" + dir.file("in.wav") + "' | \"$VSTHOST\" render " +
                                      testpaths::kFakeGainPlugin + " - '" + dir.file("out.voc") + "'");
    EXPECT_TRUE(failedWith(
        result, 1,
        "cannot write " + dir.file("out.voc") + ": the sound passes the 4194300 frames a .voc file can hold"));
    EXPECT_EQ(dir.entries(), (std::set<std::string>{"in.wav"}));
}

// A WAV of unknown length is begun as RF64, which keeps a plain WAV header
// while the sound fits in one; as float, one sox reads without a warning.
TEST(VsthostContainerLimitsMet, APipedInputGivesAPlainWav) {
    testsupport::TempDir dir;
    // Both rounds share one directory, so the second replaces the input and output of the first.
    for (const int format : {SF_FORMAT_WAV | SF_FORMAT_FLOAT, SF_FORMAT_WAV | SF_FORMAT_PCM_16}) {
        const Audio in = testSignal(3000, 2, 44100, format);
        writeAudio(dir.file("in.wav"), in);
        const RunResult result = runShell("cat '" + dir.file("in.wav") + "' | \"$VSTHOST\" render " +
                                          testpaths::kFakeGainPlugin + " - '" + dir.file("out.wav") + "'");
        ASSERT_EQ(result.exitCode, 0) << result.err;
        // A file that had stayed RF64 would begin with those four letters instead.
        EXPECT_EQ(testsupport::readFile(dir.file("out.wav")).substr(0, 4), "RIFF");
        const Audio out = readAudio(dir.file("out.wav"));
        EXPECT_EQ(out.frames(), 3000);
        if (format == (SF_FORMAT_WAV | SF_FORMAT_FLOAT)) {
            EXPECT_EQ(out.format, SF_FORMAT_WAV | SF_FORMAT_FLOAT);
            EXPECT_EQ(out.samples, in.samples);
            const RunResult sox = runShell("sox '" + dir.file("out.wav") + "' -n stat");
            EXPECT_EQ(sox.exitCode, 0) << sox.err;
            EXPECT_EQ(sox.err.find("WARN"), std::string::npos) << sox.err;
        }
    }
}

// The format holds container and encoding together, and both are compared with what the captured
// stream turns out to be.
struct StreamCase {
    const char* name;
    std::vector<std::string> options;
    int format;
};

class VsthostStandardOutput : public ::testing::TestWithParam<StreamCase> {};

TEST_P(VsthostStandardOutput, CarriesTheSoundAndNothingElse) {
    testsupport::TempDir dir;
    const Audio in = testSignal(3000);
    writeAudio(dir.file("in.wav"), in);
    // Setting Gain to the value it already has keeps the factor at 1, so the sound is unchanged,
    // yet makes the host print a line. That gives the test a message that must go to stderr and
    // stay out of the sound.
    std::vector<std::string> args{"render", testpaths::kFakeGainPlugin, dir.file("in.wav"), "-", "--set", "Gain=0.5"};
    args.insert(args.end(), GetParam().options.begin(), GetParam().options.end());
    // Noted before the run so that a file of that name already in the working directory is not
    // blamed on the host.
    const bool dashBefore = fs::exists("-");
    const RunResult result = runVsthost(args);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_FALSE(!dashBefore && fs::exists("-")) << "a file named \"-\" was made";
    // The display text is the plug-in's own: 2 * 0.5 printed with three decimals, with x as the
    // label.
    EXPECT_TRUE(hasLine(result.err, "set 0 (Gain) = 0.5 -> display \"1.000\" x"));
    testsupport::writeFile(dir.file("received"), result.out);
    const Audio out = readAudio(dir.file("received"));
    EXPECT_EQ(out.format, GetParam().format);
    ASSERT_EQ(out.frames(), in.frames());
    if ((GetParam().format & SF_FORMAT_SUBMASK) == SF_FORMAT_FLOAT) {
        EXPECT_EQ(out.samples, in.samples);
    }
}

// The float input stays float in AU, but FLAC stores integers only, so there the default becomes
// 24 bits. Exact samples are therefore compared for the AU default alone.
INSTANTIATE_TEST_SUITE_P(Cases, VsthostStandardOutput,
                         ::testing::Values(StreamCase{"AuByDefault", {}, SF_FORMAT_AU | SF_FORMAT_FLOAT},
                                           StreamCase{"Flac", {"--format", "flac"}, SF_FORMAT_FLAC | SF_FORMAT_PCM_24},
                                           StreamCase{"Au16", {"--bits", "16"}, SF_FORMAT_AU | SF_FORMAT_PCM_16}),
                         [](const ::testing::TestParamInfo<StreamCase>& info) { return std::string(info.param.name); });

// A plain WAV header states sizes that are known only at the end, and standard output may be a
// pipe that cannot be rewound to fill them in. The empty output shows that the refusal comes
// before the first byte.
TEST(VsthostStandardOutputRefused, AFormatThatCannotStream) {
    testsupport::TempDir dir;
    writeAudio(dir.file("in.wav"), testSignal(300));
    const RunResult result =
        runVsthost({"render", testpaths::kFakeGainPlugin, dir.file("in.wav"), "-", "--format", "wav"});
    EXPECT_TRUE(failedWith(result, 2, "a .wav file cannot be streamed; use --format with one of au,"));
    EXPECT_EQ(result.out, "");
}

struct TruncatedCase {
    const char* name;
    long framesHeld;
    // Must be framesPromised times 8, since the input has two float channels: 44100 * 8 = 352800
    // bytes, and 2000000000 bytes are 250000000 frames.
    uint32_t bytesPromised;  // 8 bytes a frame
    long framesPromised;
};

class VsthostTruncatedInput : public ::testing::TestWithParam<TruncatedCase> {};

TEST_P(VsthostTruncatedInput, IsRefusedOrRenderedWithAWarning) {
    testsupport::TempDir dir;
    writeAudio(dir.file("whole.wav"), testSignal(GetParam().framesHeld));
    testsupport::writeFile(dir.file("in.wav"),
                           withDataSize(testsupport::readFile(dir.file("whole.wav")), GetParam().bytesPromised));
    // The refusal and the warning share this wording, so it is built once; the refusal adds a hint
    // about the option.
    const std::string words = dir.file("in.wav") + " is cut short: its header promises " +
                              std::to_string(GetParam().framesPromised) + " frames, it holds " +
                              std::to_string(GetParam().framesHeld);

    // The refused run has to come first: the check that no output exists would mean nothing once
    // the accepted run has written the same path.
    const RunResult refused =
        runVsthost({"render", testpaths::kFakeGainPlugin, dir.file("in.wav"), dir.file("out.wav")});
    EXPECT_TRUE(failedWith(refused, 1, words + " (--accept-truncated renders what is there)"));
    EXPECT_FALSE(fs::exists(dir.file("out.wav")));

    const RunResult accepted = runVsthost(
        {"render", testpaths::kFakeGainPlugin, dir.file("in.wav"), dir.file("out.wav"), "--accept-truncated"});
    ASSERT_EQ(accepted.exitCode, 0) << accepted.err;
    EXPECT_EQ(accepted.err, "vsthost: warning: " + words + "\n");
    // This holds for the case with no frames too: accepting it still gives a readable file, of
    // length 0.
    EXPECT_EQ(readAudio(dir.file("out.wav")).frames(), GetParam().framesHeld);
}

INSTANTIATE_TEST_SUITE_P(Cases, VsthostTruncatedInput,
                         ::testing::Values(TruncatedCase{"CutInside", 19099, 44100 * 8, 44100},
                                           TruncatedCase{"NothingOfTwoGigabytes", 0, 2000000000u, 250000000}),
                         [](const ::testing::TestParamInfo<TruncatedCase>& info) {
                             return std::string(info.param.name);
                         });

// A pipe's header may promise any length (sox writes the largest it can);
// the scope is spaced by what comes, so it matches the one drawn from the file.
TEST(VsthostPipedInput, ScopeIsDrawnFromWhatIsRead) {
    testsupport::TempDir dir;
    writeAudio(dir.file("in.wav"), testSignal(3000));
    // The header now promises 2147479552 bytes, or 268434944 frames, for a sound of 3000. A scope
    // spaced by that promise would squeeze the whole sound into less than a ten-thousandth of its
    // width.
    testsupport::writeFile(dir.file("streamed.wav"),
                           withDataSize(testsupport::readFile(dir.file("in.wav")), 0x7ffff000u));
    ASSERT_EQ(runVsthost({"render", testpaths::kFakeGainPlugin, dir.file("in.wav"), dir.file("a.wav"), "--scope",
                          dir.file("file.png")})
                  .exitCode,
              0);
    // No --accept-truncated is given, so a promise the pipe does not keep must not count as a
    // cut-short input here, unlike in a named file.
    const RunResult piped =
        runShell("cat '" + dir.file("streamed.wav") + "' | \"$VSTHOST\" render " + testpaths::kFakeGainPlugin + " - '" +
                 dir.file("b.wav") + "' --scope '" + dir.file("pipe.png") + "'");
    ASSERT_EQ(piped.exitCode, 0) << piped.err;
    EXPECT_EQ(readAudio(dir.file("b.wav")).frames(), 3000);
    // Compared inside EXPECT_TRUE so that a mismatch does not print two binary images into the
    // test log.
    EXPECT_TRUE(testsupport::readFile(dir.file("pipe.png")) == testsupport::readFile(dir.file("file.png")));
}

}  // namespace
}  // namespace hosttest
