// vsthost check's editor checks, which open real windows: every test here
// needs a display (the CheckUnderXvfb test, or the suite's run under
// xvfb-run, provides one) and skips without.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "dpf_plugin.h"
#include "fake_check_plugin.h"
#include "test_paths.h"
#include "run_check.h"
#include "tests/support/temp_dir.h"

namespace checktest {
namespace {

bool hasDisplay() {
    const char* display = std::getenv("DISPLAY");
    return display != nullptr && *display != '\0';
}

// Run with a display: Debian's PingPongPan's editor.
TEST_F(CheckDpf, EditorOpensIdlesAndClosesWithADisplay) {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') GTEST_SKIP() << "no DISPLAY";
    const CheckRun run = runCheck({testpaths::kDpfStereoPlugin});
    EXPECT_EQ(run.lineFor("editor").rfind("ok   editor (20 open/idle/close cycles", 0), 0u) << run.out;
}

// Run with a display (CheckUnderXvfb): an editor that crashes in one run of
// three is found with --repeat and not without.
TEST(CheckDisplayRepeat, FindsAnEditorFaultThatShowsNowAndThen) {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') GTEST_SKIP() << "no DISPLAY";
    // Copies of their own: the module counts its calls in a file beside it.
    const testsupport::TempDir folder;
    const std::filesystem::path source = fakePlugin("flaky_editor_close");
    const std::filesystem::path first = folder.file("first.so");
    const std::filesystem::path second = folder.file("second.so");
    std::filesystem::copy_file(source, first);
    std::filesystem::copy_file(source, second);

    const CheckRun once = runCheck({first.string()});
    EXPECT_EQ(once.lineFor("editor").rfind("ok   editor (20 open/idle/close cycles at 100x50", 0), 0u) << once.out;

    const CheckRun repeated = runCheck({"--repeat", "3", second.string()});
    EXPECT_EQ(repeated.lineFor("editor"),
              "FAIL editor: killed by SIGSEGV (Segmentation fault) during effEditClose (cycle 5) (in 1 of 3 runs)")
        << repeated.out;
    EXPECT_EQ(repeated.defectLines(),
              std::vector<std::string>{"defect: killed by SIGSEGV (Segmentation fault) during effEditClose (editor)"})
        << repeated.out;
}

// Run with a display: our editor is opened in a real window.
TEST(CheckDisplay, WideonEditorOpensIdlesAndCloses) {
    if (!hasDisplay()) GTEST_SKIP() << "no DISPLAY";
    const CheckRun run = runCheck({testpaths::kWideonPlugin});
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_EQ(run.lineFor("editor").rfind("ok   editor (20 open/idle/close cycles", 0), 0u) << run.out;
}

}  // namespace
}  // namespace checktest
