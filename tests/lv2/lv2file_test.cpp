// Debian's lv2file, a real LV2 host, renders a generated stereo file through
// each preset; the result equals vsthost's render of the VST module with the
// same program, bit for bit, both in calls of 512 frames.
#include <gtest/gtest.h>

#include <bit>
#include <cstdlib>
#include <string>
#include <vector>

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
    std::vector<std::string> command{"lv2file"};
    command.insert(command.end(), args.begin(), args.end());
    testsupport::ProcessOptions options;
    options.set = {"LV2_PATH=" + lv2test::searchPath()};
    const testsupport::ProcessResult run = testsupport::runProcess(command, options);
    testsupport::writeFile(errPath, run.err);
    return run.exitCode;
}

bool lv2fileInstalled() { return std::system("command -v lv2file >/dev/null 2>&1") == 0; }

TEST(RealHostLv2File, EachPresetRendersAsTheVstProgram) {
    if (!lv2fileInstalled()) GTEST_SKIP() << "lv2file is not installed (Debian package lv2file)";
    TempDir dir;
    // Below 0.6, so no program takes the output past full scale, which
    // lv2file would clip; 13 frames past whole blocks of 8 and of 512.
    Audio input = hosttest::testSignal(4 * 512 + 13, 2, 48000);
    for (float& s : input.samples) s *= 0.6f;
    hosttest::writeAudio(dir.file("in.wav"), input);

    for (int32_t k = 0; k < kNumPrograms; ++k) {
        WideonProgram program;
        program.restoreFactory(k);
        char name[kProgramNameSize];
        program.copyName(name);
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
        ASSERT_EQ(fromLv2.samples.size(), input.samples.size());
        ASSERT_EQ(fromVst.samples.size(), input.samples.size());
        size_t differing = 0;
        for (size_t i = 0; i < input.samples.size(); ++i)
            differing += std::bit_cast<uint32_t>(fromLv2.samples[i]) != std::bit_cast<uint32_t>(fromVst.samples[i]);
        EXPECT_EQ(differing, 0u);
    }
}

}  // namespace
