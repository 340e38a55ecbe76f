// vsthost against plug-ins nobody here wrote: Debian's dpf-plugins-vst.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "tests/support/output_checks.h"
#include "test_paths.h"
#include "tests/support/vsthost_process.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_audio.h"

namespace hosttest {
namespace {

// Runs the vsthost program on installed third-party effects and checks its exit code, its printed
// lines and the WAV file it writes. The fixture skips a test when the stereo plug-in is absent, so
// a machine without the package reports skips rather than failures. Each test starts its own
// vsthost process, and the ones that render keep their files in a temporary directory.
class VsthostDpf : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(testpaths::kDpfStereoPlugin)) {
            GTEST_SKIP() << testpaths::kDpfStereoPlugin << " is missing; install Debian's dpf-plugins-vst";
        }
    }
};

TEST_F(VsthostDpf, InfoShowsNameAndParameters) {
    const RunResult result = runVsthost({"info", testpaths::kDpfStereoPlugin});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(hasLine(result.out, "magic:           VstP (0x56737450)"));
    EXPECT_TRUE(hasLine(result.out, "effect name:     \"Ping Pong Pan\""));
    EXPECT_TRUE(hasLine(result.out, "numInputs:       2"));
    EXPECT_TRUE(hasLine(result.out, "numOutputs:      2"));
    EXPECT_TRUE(hasLine(result.out, "parameters:      2"));
    EXPECT_TRUE(hasLineStartingWith(result.out, "  [0] name \"Frequency\" label \"\" display \""));
    EXPECT_TRUE(hasLineStartingWith(result.out, "  [1] name \"Width\" label \"%\" display \""));
    EXPECT_TRUE(hasLineStartingWith(result.out, "  [0] \"Default\": Frequency="));
}

TEST_F(VsthostDpf, RenderKeepsTheFrameCount) {
    testsupport::TempDir dir;
    // 3001 is prime, so a host that renders in blocks of any size from 2 to 3000 frames has to end
    // on a short one. Padding or dropping that block would change the frame count checked below.
    const Audio in = testSignal(3001, 2, 48000);
    writeAudio(dir.file("in.wav"), in);
    const RunResult result = runVsthost(
        {"render", testpaths::kDpfStereoPlugin, dir.file("in.wav"), dir.file("out.wav"), "--set", "Width=1"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(hasLineStartingWith(result.out, "set 1 (Width) = 1 -> display \""));
    const Audio out = readAudio(dir.file("out.wav"));
    EXPECT_EQ(out.frames(), in.frames());
    EXPECT_EQ(out.sampleRate, 48000);
    EXPECT_EQ(out.channels, 2);
    bool allFinite = true;
    bool anySound = false;
    for (float sample : out.samples) {
        allFinite = allFinite && std::isfinite(sample);
        // NaN compares unequal to zero and would count as sound here, so the finite check is
        // needed too. This one catches an all-zero file, which is finite throughout.
        anySound = anySound || sample != 0.0f;
    }
    EXPECT_TRUE(allFinite);
    EXPECT_TRUE(anySound);
}

TEST_F(VsthostDpf, RenderRefusesStereoIntoAMonoEffectUnlessMixed) {
    // SetUp looks for the stereo plug-in alone, so the mono one needs its own check.
    if (!std::filesystem::exists(testpaths::kDpfMonoPlugin)) {
        GTEST_SKIP() << testpaths::kDpfMonoPlugin << " is missing";
    }
    testsupport::TempDir dir;
    writeAudio(dir.file("in.wav"), testSignal(100));
    const RunResult result = runVsthost({"render", testpaths::kDpfMonoPlugin, dir.file("in.wav"), dir.file("out.wav")});
    EXPECT_TRUE(failedWith(result, 1, "has 2 channels but the plug-in takes 1"));
    EXPECT_EQ(dir.entries(), (std::set<std::string>{"in.wav"}));
}

}  // namespace
}  // namespace hosttest
