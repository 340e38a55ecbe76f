// Our own editor in a real X server, through vsthost: what the window shows
// against the off-screen render, and real pointer and key input on the
// sliders read back as vsthost's notification lines.

// Before the X11 headers, whose None and Bool macros would break it.
#include <gtest/gtest.h>

#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/editor_lookup.h"
#include "editor/wideon_gui.h"
#include "gui/frame.h"
#include "plugin/wideon.h"
#include "test_paths.h"
#include "tests/support/png_file.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wideon_render.h"
#include "tests/support/x_pointer.h"
#include "tests/support/x_test.h"

namespace editortest {
namespace {

using testsupport::TempDir;

class WideonEditorWindow : public XServerTest {};

TEST_F(WideonEditorWindow, ScreenshotMatchesTheOffscreenRender) {
    if (std::string(testpaths::kWideonPlugin).empty()) GTEST_SKIP() << "no wideon target in this build";
    TempDir dir;
    const Finished run = runVsthost({"editor", testpaths::kWideonPlugin, "--screenshot", dir.file("shot.png")});
    // Checked before the picture is read, so a failed run reports vsthost's own error text instead
    // of a missing file.
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const Picture shot = readPng(dir.file("shot.png"));
    ASSERT_EQ(shot.width, 512);
    ASSERT_EQ(shot.height, 384);
    // Pixels are gathered row by row, 512 * 384 = 196608 of them; the size checks above keep every
    // read inside the picture.
    std::vector<uint32_t> rgb;
    for (int y = 0; y < 384; ++y)
        for (int x = 0; x < 512; ++x) rgb.push_back(shot.rgb(x, y));
    // The empty callback changes no parameter, so a fresh effect is compared with the freshly
    // opened window, and not one pixel may differ.
    EXPECT_EQ(differingPixels(rgb, offscreenRender([](Wideon&) {})), 0u);
}

// Blocks until the wanted line arrives, which is included in the result, or until the output ends.
// In the second case the caller gets what came so far and its comparison fails.
std::vector<std::string> linesUntil(ChildProcess& vsthost, const std::string& last) {
    std::vector<std::string> lines;
    while (auto line = vsthost.readLine()) {
        lines.push_back(*line);
        if (*line == last) break;
    }
    return lines;
}

// Row 2 dragged to its right end, then a Ctrl-click on row 4, with real
// input through the X server.
TEST_F(WideonEditorWindow, DragAndCtrlClickReachTheHostInOrder) {
    if (std::string(testpaths::kWideonPlugin).empty()) GTEST_SKIP() << "no wideon target in this build";
    TempDir dir;
    // Selected and synced before vsthost starts, so the server is already reporting new windows
    // under the root when the editor appears.
    XSelectInput(display(), root(), SubstructureNotifyMask);
    XSync(display(), False);
    ChildProcess vsthost(testpaths::kVsthost, {"editor", testpaths::kWideonPlugin}, dir.file("stderr"));
    const auto [top, editor] = waitForEditor(display(), root());
    Pointer pointer(display(), editor);

    const int row2 = 28 + 2 * 54 + 24;
    // 70 columns out of a travel of 350 make 0.2.
    pointer.moveTo(79 + 70, row2);  // value 0.2
    pointer.button(true);
    // The moves go to 200, 270, 340, 410 and 480. The last lies beyond the end of the slider, so
    // the value has to stop at 1.
    for (int x = 200; x <= 480; x += 70) pointer.moveTo(x, row2);
    pointer.button(false);
    const std::vector<std::string> drag = linesUntil(vsthost, "end-edit 2");
    // Guards the fixed indexes below: at least a begin, one automate and an end.
    ASSERT_GE(drag.size(), 3u);
    EXPECT_EQ(drag.front(), "begin-edit 2");
    EXPECT_EQ(drag[1], "automate 2 0.200000");
    EXPECT_EQ(drag[drag.size() - 2], "automate 2 1.000000");
    double previous = 0.0;
    for (size_t i = 1; i + 1 < drag.size(); ++i) {
        ASSERT_EQ(drag[i].rfind("automate 2 ", 0), 0u) << drag[i];
        // The prefix is 11 characters long, and the check above makes sure it is there before the
        // number is parsed.
        const double value = std::stod(drag[i].substr(11));
        EXPECT_GE(value, previous);
        previous = value;
    }

    const int row4 = 28 + 4 * 54 + 24;
    // A plain click here would give about (100 - 79) / 350 = 0.06, so the 0.5 below can only come
    // from the Ctrl-click.
    pointer.moveTo(100, row4);
    // Control goes down before the button and up after it, so both button events carry the
    // modifier.
    pointer.key(XK_Control_L, true);
    pointer.button(true);
    pointer.button(false);
    pointer.key(XK_Control_L, false);
    EXPECT_EQ(linesUntil(vsthost, "end-edit 4"),
              (std::vector<std::string>{"begin-edit 4", "automate 4 0.500000", "end-edit 4"}));

    // The window shows the moved handles and the new texts once vsthost idles.
    const std::vector<uint32_t> expected = offscreenRender([](Wideon& effect) {
        effect.setParameter(kSideGain, 1.0f);
        effect.setParameter(kPanField, 0.5f);
    });
    size_t differing = 0;
    // The window is redrawn by another process at its own pace, so it is polled for about two
    // seconds. The last count is kept for the failure message.
    for (int attempt = 0; attempt < 100; ++attempt) {
        differing = differingPixels(shown(display(), editor), expected);
        if (differing == 0) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(differing, 0u);
}

}  // namespace
}  // namespace editortest
