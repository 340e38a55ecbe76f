// vsthost check against a plug-in nobody here wrote: Debian's PingPongPan.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "plugin_paths.h"
#include "run_check.h"

namespace checktest {
namespace {

class CheckDpf : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(kDpfPlugin)) GTEST_SKIP() << kDpfPlugin << " is missing; install dpf-plugins-vst";
    }
};

TEST_F(CheckDpf, ProcessesCleanlyButOverrunsItsTexts) {
    const CheckRun run = runCheck({kDpfPlugin});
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

TEST_F(CheckDpf, EditorOpensIdlesAndClosesWithADisplay) {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') GTEST_SKIP() << "no DISPLAY";
    const CheckRun run = runCheck({kDpfPlugin});
    EXPECT_EQ(run.lineFor("editor").rfind("ok   editor (20 open/idle/close cycles", 0), 0u) << run.out;
}

}  // namespace
}  // namespace checktest
