// The CLAP editor on Windows (under Wine, with the X server
// scripts/wine-tests.sh starts), run by the test host's timer: a child of
// the host's HWND, shown, hidden and shown again, drawn as the VST 2.4 DLL's
// editor is (its picture written for the comparison with the Linux render);
// posted mouse messages reach the host as gesture begin, values and gesture
// end in process; the host's changes move the sliders at the next timer;
// destroyed mid-drag, by itself or after the host's window, the gesture
// ends once.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/parameter_ids.h"
#include "tests/clap/clap_gesture_checks.h"
#include "tests/clap/clap_test_host.h"
#include "tests/support/plugin_host.h"
#include "tests/system/windows/host_window.h"
#include "tests/system/windows/posted_drag.h"
#include "tests/system/windows/editor_picture.h"

namespace {

constexpr int kWidth = wintest::kEditorWidth;
constexpr int kHeight = wintest::kEditorHeight;
constexpr wchar_t kEditorClass[] = L"WideonKitFrame";
constexpr wchar_t kHostClass[] = L"ClapEditorHostWindow";

// The side gain's row: where its slider's track runs, and where it reads
// 0.2, in the editor's pixels.
constexpr int kRow2 = 28 + 2 * 54 + 24;
constexpr int kRow2Start = 79 + 70;

using wintest::differing;
using wintest::picture;
using wintest::pumpMessages;
using wintest::writePng;

// The host's visible top-level window, away from the screen's corner, made
// once: under Wine, destroying a top-level window takes about 2 s, a child
// window nothing.
HWND topLevel() {
    static const HWND window = wintest::hostTopLevel(kHostClass, L"clap editor host", 150, 100, kWidth, kHeight, true);
    return window;
}

// A window of the host's for one editor, filling its top-level window, as
// hosts give plug-ins a pane of their own.
HWND hostWindow() {
    const HWND window = CreateWindowExW(0, kHostClass, L"", WS_CHILD | WS_VISIBLE, 0, 0, kWidth, kHeight, topLevel(),
                                        nullptr, GetModuleHandleW(nullptr), nullptr);
    pumpMessages();
    return window;
}

// The VST 2.4 DLL's editor in a host window of its own, its effect set to
// the given normalised values first, idled: what it draws of itself.
struct Setting {
    int32_t index;
    float value;
};

std::vector<uint32_t> vstPicture(std::initializer_list<Setting> settings) {
    TestHost vst;
    AEffect* e = vst.create();
    if (!e) return {};
    TestHost::dispatch(e, effOpen);
    for (const Setting& s : settings) e->setParameter(e, s.index, s.value);
    const HWND parent = hostWindow();
    std::vector<uint32_t> shown;
    if (TestHost::dispatch(e, effEditOpen, 0, 0, parent) != 0) {
        pumpMessages();
        TestHost::dispatch(e, effEditIdle);
        pumpMessages();
        shown = picture(GetWindow(parent, GW_CHILD), true);
        TestHost::dispatch(e, effEditClose);
    }
    DestroyWindow(parent);
    pumpMessages();
    return shown;
}

class ClapWin32Editor : public testing::Test {
protected:
    void SetUp() override { openEditor(); }
    // The editor created in a new window of the host's and shown.
    void openEditor() {
        parent = hostWindow();
        ASSERT_NE(parent, nullptr) << "no window (no X display when the Wine prefix booted?)";
        gui = instance.gui;
        ASSERT_NE(gui, nullptr);
        ASSERT_TRUE(gui->create(plugin, "win32", false));
        ClapWindow window{"win32", {}};
        window.win32 = parent;
        ASSERT_TRUE(gui->setParent(plugin, &window));
        ASSERT_TRUE(gui->show(plugin));
        timers();
    }
    void TearDown() override {
        if (gui) gui->destroy(plugin);
        if (parent) DestroyWindow(parent);
        pumpMessages();
    }

    // The host's loop around its timers.
    void timers(int times = 3) {
        for (int i = 0; i < times; ++i) {
            pumpMessages();
            instance.host.fireTimers(plugin);
        }
        pumpMessages();
    }
    HWND editor() const { return GetWindow(parent, GW_CHILD); }
    // Runs the host's loop and timer until the editor shows `expected`; the
    // pixels still differing.
    size_t differingFrom(const std::vector<uint32_t>& expected) {
        size_t count = 0;
        for (int round = 0; round < 50; ++round) {
            timers(1);
            count = differing(picture(editor()), expected);
            if (count == 0) break;
        }
        return count;
    }
    // Presses on the side gain's slider at 0.2 and drags it past the end,
    // as mouse messages the host's loop dispatches; released or not.
    void dragSideGain(bool release) {
        wintest::postDrag(editor(), {kRow2, kRow2Start, 200, 600, 70}, release, [&] { timers(1); });
        if (release) timers();
    }

    ClapModule module;
    ClapInstance instance{module};
    const ClapPlugin* plugin = instance.plugin;
    const ClapPluginGui* gui = instance.gui;
    HWND parent = nullptr;
};

TEST_F(ClapWin32Editor, AChildOfTheHostsWindowShownAndDrawnAsTheVstEditor) {
    const HWND window = editor();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(GetParent(window), parent);
    EXPECT_NE(GetWindowLongW(window, GWL_STYLE) & WS_CHILD, 0);
    EXPECT_TRUE(IsWindowVisible(window));
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    EXPECT_EQ(std::wstring(name), kEditorClass);
    RECT client{};
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, kWidth);
    EXPECT_EQ(client.bottom, kHeight);
    EXPECT_EQ(GetWindow(window, GW_HWNDNEXT), nullptr) << "one window in the host's";
    const std::vector<uint32_t> vst = vstPicture({});
    ASSERT_FALSE(vst.empty()) << "the VST 2.4 editor's picture";
    EXPECT_EQ(differingFrom(vst), 0u);
    // The picture the Linux build compares with its own render
    // (clap_editor_screenshot_matches_linux).
    EXPECT_TRUE(writePng(picture(editor(), true), "clap-editor-windows.png"));
    // Hidden, nothing of it is left in the host's window; shown, it is back.
    ASSERT_TRUE(gui->hide(plugin));
    pumpMessages();
    EXPECT_EQ(editor(), nullptr);
    ASSERT_TRUE(gui->show(plugin));
    EXPECT_NE(editor(), nullptr);
    EXPECT_EQ(differingFrom(vst), 0u);
    EXPECT_EQ(instance.host.flushRequests.load(), 0);  // nothing to tell the host
}

// A scale while shown: the same window at the new size, the host asked to
// resize to it; back at 1, the VST 2.4 editor's picture again.
TEST_F(ClapWin32Editor, AScaleWhileShownResizesTheSameWindow) {
    const HWND window = editor();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(gui->setScale(plugin, 2.0));
    timers();
    EXPECT_EQ(editor(), window);
    RECT client{};
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, 2 * kWidth);
    EXPECT_EQ(client.bottom, 2 * kHeight);
    ASSERT_EQ(instance.host.resizeRequests.size(), 1u);
    EXPECT_EQ(instance.host.resizeRequests[0], std::make_pair(uint32_t(2 * kWidth), uint32_t(2 * kHeight)));
    ASSERT_TRUE(gui->setScale(plugin, 1.0));
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, kWidth);
    EXPECT_EQ(differingFrom(vstPicture({})), 0u);
}

// While active: the edits come out of the next process, the engine takes
// them, and the window shows what the VST editor shows for that value.
TEST_F(ClapWin32Editor, DragGivesGestureValuesAndEndInProcess) {
    instance.activate();
    dragSideGain(true);
    EXPECT_GT(instance.host.flushRequests.load(), 0);
    StereoBlock block(29);
    OutputEvents out;
    block.process(instance, EventList(), false, &out);
    ASSERT_NO_FATAL_FAILURE(expectSideGainGesture(out.log));
    EXPECT_EQ(instance.value(kSideGain), 2.0);
    OutputEvents none;
    block.process(instance, EventList(), false, &none);
    EXPECT_TRUE(none.log.empty());
    EXPECT_EQ(differingFrom(vstPicture({{kSideGain, 1.0f}})), 0u);
}

// The host's changes, by events in process, show on the sliders with their
// texts at the host's next timer (nothing else repaints the window), and go
// back to the host as nothing.
TEST_F(ClapWin32Editor, HostChangesMoveTheSlidersAtTheTimer) {
    const std::vector<uint32_t> expected = vstPicture({{kPan, 1.0f}, {kPanField, 0.0f}});
    instance.activate();
    EventList events;
    events.add(5, kPan, 1.0);
    events.add(9, kPanField, 45.0);
    StereoBlock block(29);
    OutputEvents out;
    block.process(instance, events, false, &out);
    EXPECT_EQ(differingFrom(expected), 0u);
    block.process(instance, EventList(), false, &out);
    EXPECT_TRUE(out.log.empty());
}

// The drag cut off while the button is still held on a slider, by the host
// destroying the editor, or its own window first (and the editor's with it)
// and then the editor: the gesture it began ends, once, and nothing follows.
struct Cut {
    const char* name;
    bool hostWindowFirst;
};

TEST_F(ClapWin32Editor, DestroyMidDragEndsTheGestureOnce) {
    for (const Cut& cut : {Cut{"the editor destroyed", false}, Cut{"the host's window destroyed first", true}}) {
        SCOPED_TRACE(cut.name);
        if (!gui) {
            ASSERT_NO_FATAL_FAILURE(openEditor());
        }
        instance.activate();
        dragSideGain(false);
        if (cut.hostWindowFirst) {
            DestroyWindow(parent);
            parent = nullptr;
            timers();
        }
        gui->destroy(plugin);
        gui = nullptr;
        if (parent) {
            EXPECT_EQ(editor(), nullptr);
        }
        pumpMessages();
        StereoBlock block(29);
        OutputEvents out;
        block.process(instance, EventList(), false, &out);
        ASSERT_NO_FATAL_FAILURE(expectSideGainGestureEndedOnce(out.log));
        EXPECT_TRUE(instance.host.timers.empty());
        OutputEvents later;
        block.process(instance, EventList(), false, &later);
        EXPECT_TRUE(later.log.empty());
        instance.deactivate();
        if (parent) DestroyWindow(parent);
        parent = nullptr;
    }
}

}  // namespace
