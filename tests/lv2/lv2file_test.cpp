// Debian's lv2file, a real LV2 host, renders a generated stereo file through
// each preset; the result equals vsthost's render of the VST module with the
// same program, bit for bit, both in calls of 512 frames. GStreamer's lv2
// element, another, renders it with a level set as any factor, as the VST
// module does with that value.
#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/parameter_units.h"
#include "engine/wideon_program.h"
#include "lv2_paths.h"
#include "tests/support/vsthost_process.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_audio.h"
#include "tests/support/run_process.h"

namespace {

using hosttest::Audio;
using testsupport::TempDir;

// lv2file with our bundle on its search path; its exit code, -1 if it died.
int runLv2file(const std::vector<std::string>& args, const std::string& errPath) {
    // runProcess takes the program name and its arguments as one list, so the caller's arguments
    // are appended after the name.
    std::vector<std::string> command{"lv2file"};
    command.insert(command.end(), args.begin(), args.end());
    testsupport::ProcessOptions options;
    options.set = {"LV2_PATH=" + lv2test::searchPath()};
    const testsupport::ProcessResult run = testsupport::runProcess(command, options);
    // The caller gets the exit code alone; what lv2file printed on standard error is kept in the
    // file at errPath.
    testsupport::writeFile(errPath, run.err);
    return run.exitCode;
}

// The shell's `command -v` exits with 0 only when it finds the name, so nothing is rendered just
// to probe for the tool.
bool lv2fileInstalled() { return std::system("command -v lv2file >/dev/null 2>&1") == 0; }

// Both hosts read the same input file and are given the same program, then their output files are
// compared sample by sample. Without lv2file the test skips instead of failing.
TEST(RealHostLv2File, EachPresetRendersAsTheVstProgram) {
    if (!lv2fileInstalled()) GTEST_SKIP() << "lv2file is not installed (Debian package lv2file)";
    TempDir dir;
    // Below 0.6, so no program takes the output past full scale, which
    // lv2file would clip; 13 frames past whole blocks of 8 and of 512.
    Audio input = hosttest::testSignal(4 * 512 + 13, 2, 48000);
    for (float& s : input.samples) s *= 0.6f;
    // Both renders start from this file, so any rounding in writing it reaches them alike and
    // cannot show up as a difference.
    hosttest::writeAudio(dir.file("in.wav"), input);

    // The LV2 preset is chosen by name and the VST program by number, so the two must stay paired:
    // a preset stored under another program's name would be compared with the wrong render.
    for (int32_t k = 0; k < kNumPrograms; ++k) {
        WideonProgram program;
        program.restoreFactory(k);
        char name[kProgramNameSize];
        program.copyName(name);
        // The checks below don't mention the program, so the trace puts its name into each failure
        // message of this pass.
        SCOPED_TRACE(name);
        const std::string lv2Out = dir.file("lv2-" + std::to_string(k) + ".wav");
        const std::string vstOut = dir.file("vst-" + std::to_string(k) + ".wav");
        ASSERT_EQ(
            runLv2file({"-b", "512", "-P", name, "-i", dir.file("in.wav"), "-o", lv2Out, "urn:tessel-studio:wideon"},
                       dir.file("lv2file.err")),
            0);
        const hosttest::RunResult vst = hosttest::runVsthost(
            {"render", "--block", "512", "--program", std::to_string(k), WIDEON_PLUGIN, dir.file("in.wav"), vstOut});
        ASSERT_EQ(vst.exitCode, 0) << vst.err;

        const Audio fromLv2 = hosttest::readAudio(lv2Out);
        const Audio fromVst = hosttest::readAudio(vstOut);
        // Both lengths are checked before the loop, which indexes all three arrays by the input's
        // size and would read past the end of a shorter render.
        ASSERT_EQ(fromLv2.samples.size(), input.samples.size());
        ASSERT_EQ(fromVst.samples.size(), input.samples.size());
        // Bit patterns are compared because float equality would let 0.0 pass for -0.0 and would
        // call identical NaNs different. Counting gives one message per program instead of one per
        // sample.
        size_t differing = 0;
        for (size_t i = 0; i < input.samples.size(); ++i)
            differing += std::bit_cast<uint32_t>(fromLv2.samples[i]) != std::bit_cast<uint32_t>(fromVst.samples[i]);
        EXPECT_EQ(differing, 0u);
    }
}

// The text goes to the shell unquoted with the redirections appended, so pass a single simple
// command: in a list they would silence only the last one.
bool installed(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

// Only the common length is compared, so an empty render against a full one yields 0. Callers must
// check the sizes first.
size_t differingSamples(const Audio& a, const Audio& b) {
    size_t differing = 0;
    for (size_t i = 0; i < a.samples.size() && i < b.samples.size(); ++i)
        differing += std::bit_cast<uint32_t>(a.samples[i]) != std::bit_cast<uint32_t>(b.samples[i]);
    return differing;
}

// The element takes a port whose scale points are all whole numbers for a
// choice among them, and then refuses mid-gain=0.7.
TEST(RealHostGstreamer, ALevelAsAnyFactorRendersAsTheVstModule) {
    if (!installed("command -v gst-launch-1.0") || !installed("command -v gst-inspect-1.0"))
        GTEST_SKIP() << "GStreamer's tools are not installed (Debian package gstreamer1.0-tools)";
    TempDir dir;
    // GStreamer caches the plug-ins it finds in a registry file. A fresh one in the temporary
    // directory makes it scan with this LV2_PATH and leaves the user's own cache alone.
    const std::vector<std::string> environment = {"LV2_PATH=" + lv2test::searchPath(),
                                                  "GST_REGISTRY=" + dir.file("registry.bin")};
    testsupport::ProcessOptions options;
    options.set = environment;
    options.limitSeconds = 120;
    // The element's name is the plug-in's URI, urn:tessel-studio:wideon, with its colons turned
    // into hyphens.
    if (testsupport::runProcess({"gst-inspect-1.0", "urn-tessel-studio-wideon"}, options).exitCode != 0)
        GTEST_SKIP() << "GStreamer's lv2 element is not installed (Debian package gstreamer1.0-plugins-bad)";
    // This makes 2061 frames: four blocks of 512 leave 13 over, and 257 blocks of 8 leave 5.
    Audio input = hosttest::testSignal(4 * 512 + 13, 2, 48000);
    for (float& s : input.samples) s *= 0.6f;
    hosttest::writeAudio(dir.file("in.wav"), input);
    // Each argument is its own list entry, so "!" needs no shell quoting. The F32LE caps before
    // wavenc keep the output in 32-bit floats; an integer format would round the samples and spoil
    // the bit comparison.
    const testsupport::ProcessResult gst = testsupport::runProcess({"gst-launch-1.0",
                                                                    "-q",
                                                                    "filesrc",
                                                                    "location=" + dir.file("in.wav"),
                                                                    "!",
                                                                    "wavparse",
                                                                    "!",
                                                                    "audioconvert",
                                                                    "!",
                                                                    "urn-tessel-studio-wideon",
                                                                    "mid-gain=0.7",
                                                                    "side-gain=1.3",
                                                                    "out-level=0.9",
                                                                    "pan-field=120",
                                                                    "!",
                                                                    "audioconvert",
                                                                    "!",
                                                                    "audio/x-raw,format=F32LE",
                                                                    "!",
                                                                    "wavenc",
                                                                    "!",
                                                                    "filesink",
                                                                    "location=" + dir.file("gst.wav")},
                                                                   options);
    ASSERT_EQ(gst.exitCode, 0) << gst.err << gst.out;
    // The same quantities as the normalised values the ports make of them.
    std::vector<std::string> render = {"render"};
    // These pairs must match the four properties set in the pipeline above. Only the first spells
    // out std::pair, from which the list's element type is deduced.
    for (const auto& [index, quantity] :
         {std::pair{kMidGain, 0.7f}, {kSideGain, 1.3f}, {kOutLevel, 0.9f}, {kPanField, 120.0f}}) {
        char value[32];
        // Nine significant digits are enough to restore any float exactly; with fewer, the value
        // could parse as a neighbouring float and change the output bits.
        std::snprintf(value, sizeof value, "%d=%.9g", index, static_cast<double>(normalisedValue(index, quantity)));
        render.insert(render.end(), {"--set", value});
    }
    // No --block is passed here, so the two hosts may cut the signal at different places, and the
    // result must not depend on where.
    render.insert(render.end(), {WIDEON_PLUGIN, dir.file("in.wav"), dir.file("vst.wav")});
    const hosttest::RunResult vst = hosttest::runVsthost(render);
    ASSERT_EQ(vst.exitCode, 0) << vst.err;
    const Audio fromGst = hosttest::readAudio(dir.file("gst.wav"));
    const Audio fromVst = hosttest::readAudio(dir.file("vst.wav"));
    // differingSamples stops at the shorter render, so these checks are what catches missing or
    // extra samples.
    ASSERT_EQ(fromGst.samples.size(), input.samples.size());
    ASSERT_EQ(fromVst.samples.size(), input.samples.size());
    EXPECT_EQ(differingSamples(fromGst, fromVst), 0u);
}

}  // namespace
