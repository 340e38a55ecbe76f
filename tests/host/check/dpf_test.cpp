// vsthost check against a plug-in nobody here wrote: Debian's PingPongPan.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "test_paths.h"
#include "dpf_plugin.h"
#include "run_check.h"

namespace checktest {
namespace {

TEST_F(CheckDpf, ProcessesCleanlyButOverrunsItsTexts) {
    const CheckRun run = runCheck({testpaths::kDpfStereoPlugin});
    ASSERT_EQ(run.exitCode, 1) << run.out << run.err;
    for (const std::string& line : run.lines()) {
        if (line.rfind("FAIL process: ", 0) == 0 || line.rfind("FAIL state: ", 0) == 0) ADD_FAILURE() << line;
    }
    // "Frequency" is nine characters, one too many for the 9-byte buffer.
    EXPECT_EQ(run.lineFor("text: effGetParamName sentinel"),
              "FAIL text: effGetParamName sentinel: parameter 0 wrote 1 byte "
              "past the 9-byte buffer: \"Frequency\"");
    // Its value texts fill 24 bytes, whatever the buffer.
    EXPECT_EQ(run.lineFor("text: effGetParamDisplay sentinel")
                  .rfind("FAIL text: effGetParamDisplay sentinel: parameter 0 "
                         "wrote 15 bytes past the 9-byte buffer",
                         0),
              0u)
        << run.out;
}

struct DpfDefects {
    const char* module;  // in testpaths::kDpfVstDir
    std::vector<std::string> defects;
};

const std::string kNameOverrun =
    "defect: effGetParamName writes past the 9-byte buffer (text: effGetParamName sentinel)";
const std::string kDisplayOverrun =
    "defect: effGetParamDisplay writes past the 9-byte buffer (text: effGetParamDisplay sentinel)";

// Modules of several shapes: stereo and mono, with and without an editor.
const DpfDefects kDpfDefects[] = {
    {"3BandEQ-vst.so", {kNameOverrun, kDisplayOverrun}},      {"AmplitudeImposer-vst.so", {kDisplayOverrun}},
    {"CycleShifter-vst.so", {kNameOverrun, kDisplayOverrun}}, {"Kars-vst.so", {kDisplayOverrun}},
    {"MaBitcrush-vst.so", {kNameOverrun, kDisplayOverrun}},   {"PingPongPan-vst.so", {kNameOverrun, kDisplayOverrun}},
};

class CheckDpfDefects : public ::testing::TestWithParam<DpfDefects> {};

// Each overrun fails its text check alone: the parameter and lifetime
// checks read texts into ample buffers and pass.
TEST_P(CheckDpfDefects, CountsEachOverrunOnce) {
    const std::string path = std::string(testpaths::kDpfVstDir) + "/" + GetParam().module;
    if (!std::filesystem::exists(path)) GTEST_SKIP() << path << " is missing; install dpf-plugins-vst";
    const CheckRun run = runCheck({path});
    EXPECT_EQ(run.defectLines(), GetParam().defects) << run.out;
    EXPECT_EQ(run.failLines().size(), GetParam().defects.size()) << run.out;
    for (const std::string& line : run.failLines()) {
        EXPECT_EQ(line.rfind("FAIL text: ", 0), 0u) << line;
    }
    const std::string counts = std::to_string(GetParam().defects.size()) + " failed from " +
                               std::to_string(GetParam().defects.size()) + " defect";
    EXPECT_NE(run.summary().find(counts), std::string::npos) << run.summary();
}

INSTANTIATE_TEST_SUITE_P(Modules, CheckDpfDefects, ::testing::ValuesIn(kDpfDefects), [](const auto& info) {
    std::string name = info.param.module;
    return name.substr(0, name.find('-'));
});

}  // namespace
}  // namespace checktest
