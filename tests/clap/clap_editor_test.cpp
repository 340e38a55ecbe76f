// The CLAP editor in a real X server (the session's DISPLAY; skipped without
// one), run by the test host's timer: a child of the host's window, shown,
// hidden and shown again, drawn as the VST editor is; a real pointer drag
// reaches the host as gesture begin, values and gesture end in process, or
// in the flush it asked for when the host does not process; the host's own
// changes move the sliders; destroyed mid-drag, the gesture ends once.

// Before the X11 headers, whose None and Bool macros would break it.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "clap/edit_ring.h"
#include "engine/parameter_ids.h"
#include "plugin/wideon.h"
#include "tests/clap/clap_gesture_checks.h"
#include "tests/clap/clap_test_host.h"
#include "tests/support/float_bits.h"
#include "tests/support/scaled_picture.h"
#include "tests/support/wideon_render.h"
#include "tests/support/x_pointer.h"
#include "tests/support/xvfb_server.h"

namespace {

using editortest::differingPixels;
using editortest::offscreenRender;
using editortest::shown;

// The side gain's row: where its slider's track runs, in the editor's pixels.
constexpr int kRow2 = 28 + 2 * 54 + 24;

class ClapEditorWindow : public testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: run under xvfb-run";
        display = XOpenDisplay(nullptr);
        ASSERT_NE(display, nullptr) << "cannot connect to " << std::getenv("DISPLAY");
        parent = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 512, 384, 0,
                                     BlackPixel(display, DefaultScreen(display)),
                                     WhitePixel(display, DefaultScreen(display)));
        XSelectInput(display, parent, StructureNotifyMask);
        XMapWindow(display, parent);
        XEvent event;
        do {
            XWindowEvent(display, parent, StructureNotifyMask, &event);
        } while (event.type != MapNotify);
        ASSERT_NE(gui, nullptr);
        ASSERT_TRUE(gui->create(plugin, "x11", false));
        ClapWindow window{"x11", {}};
        window.x11 = parent;
        ASSERT_TRUE(gui->setParent(plugin, &window));
        ASSERT_TRUE(gui->show(plugin));
        timers();
    }
    void TearDown() override {
        if (gui) gui->destroy(plugin);
        if (display) XCloseDisplay(display);
    }

    void timers(int times = 3) {
        for (int i = 0; i < times; ++i) instance.host.fireTimers(plugin);
    }
    // The editor's window: the parent's one child, or 0.
    Window child() {
        Window rootReturn = 0, parentReturn = 0, *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display, parent, &rootReturn, &parentReturn, &children, &count)) return 0;
        const Window only = count == 1 ? children[0] : 0;
        if (children) XFree(children);
        return only;
    }
    void pointerTo(int x, int y) {
        editortest::Pointer(display, parent).moveTo(x, y);
        timers();
    }
    void button(bool down) {
        editortest::Pointer(display, parent).button(down);
        timers();
    }
    // Runs the timer until the window shows the VST editor's picture for that
    // state; the number of pixels still differing.
    size_t differingFromVst(void (*prepare)(Wideon&)) {
        const std::vector<uint32_t> expected = offscreenRender(prepare);
        size_t differing = 0;
        for (int attempt = 0; attempt < 200; ++attempt) {
            timers(1);
            XSync(display, False);
            differing = differingPixels(shown(display, child()), expected);
            if (differing == 0) break;
        }
        return differing;
    }
    // With the button held on the side gain's slider, and no flush.
    void moreMovesThanTheRingHolds() {
        for (uint32_t move = 0; move < EditRing::kCapacity + 100; ++move) pointerTo(move % 2 ? 150 : 400, kRow2);
    }
    // Presses on the side gain's slider at 0.2 and drags it to the end.
    void dragSideGain() {
        pointerTo(79 + 70, kRow2);
        button(true);
        for (int x = 200; x <= 480; x += 70) pointerTo(x, kRow2);
        button(false);
    }

    ClapModule module;
    ClapInstance instance{module};
    const ClapPlugin* plugin = instance.plugin;
    const ClapPluginGui* gui = instance.gui;
    Display* display = nullptr;
    Window parent = 0;
};

TEST_F(ClapEditorWindow, AChildOfTheHostsWindowShownAndDrawnAsTheVstEditor) {
    const Window editor = child();
    ASSERT_NE(editor, 0u);
    XWindowAttributes attributes;
    ASSERT_TRUE(XGetWindowAttributes(display, editor, &attributes));
    EXPECT_EQ(attributes.width, 512);
    EXPECT_EQ(attributes.height, 384);
    EXPECT_EQ(attributes.map_state, IsViewable);
    EXPECT_EQ(differingFromVst([](Wideon&) {}), 0u);
    // Hidden, nothing of it is left in the host's window; shown, it is back.
    ASSERT_TRUE(gui->hide(plugin));
    XSync(display, False);
    EXPECT_EQ(child(), 0u);
    ASSERT_TRUE(gui->show(plugin));
    EXPECT_NE(child(), 0u);
    EXPECT_EQ(differingFromVst([](Wideon&) {}), 0u);
    EXPECT_EQ(instance.host.flushRequests.load(), 0);  // nothing to tell the host
}

// A scale while open: the panel drawn again at it in its own window, now of
// its size, and the host asked to resize to it; the same scale again asks
// nothing.
TEST_F(ClapEditorWindow, AScaleWhileOpenResizesThroughTheHost) {
    const Window before = child();
    ASSERT_TRUE(gui->setScale(plugin, 2.0));
    timers();
    XSync(display, False);
    ASSERT_EQ(instance.host.resizeRequests.size(), 1u);
    EXPECT_EQ(instance.host.resizeRequests[0], std::make_pair(1024u, 768u));
    const Window editor = child();
    ASSERT_NE(editor, 0u);
    EXPECT_EQ(editor, before) << "the same window";
    XWindowAttributes attributes;
    ASSERT_TRUE(XGetWindowAttributes(display, editor, &attributes));
    EXPECT_EQ(attributes.width, 1024);
    EXPECT_EQ(attributes.height, 768);
    EXPECT_EQ(attributes.map_state, IsViewable);
    ASSERT_TRUE(gui->setScale(plugin, 2.0));
    EXPECT_EQ(instance.host.resizeRequests.size(), 1u);
    ASSERT_TRUE(gui->setScale(plugin, 1.0));
    ASSERT_EQ(instance.host.resizeRequests.size(), 2u);
    EXPECT_EQ(instance.host.resizeRequests[1], std::make_pair(512u, 384u));
    EXPECT_EQ(differingFromVst([](Wideon&) {}), 0u);
}

// No scale from the host: the desktop's (Xft.dpi) at set_parent, and the
// host asked to resize to it; a scale the host gave, even 1, wins. On a
// server of the test's own, whose resources no other test's window sees.
TEST(ClapEditorDesktopScale, WithoutTheHostsScaleTheDesktopsAtSetParent) {
    using editortest::XvfbServer;
    if (!XvfbServer::installed()) GTEST_SKIP() << "no Xvfb";
    XvfbServer own;  // the DISPLAY the editor's connection opens, for this test
    Display* display = XOpenDisplay(own.display().c_str());
    ASSERT_NE(display, nullptr);
    editortest::setDesktopDpi(display, 192);
    const Window parent = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 512, 384, 0, 0, 0);
    XMapWindow(display, parent);
    XSync(display, False);
    ClapModule module;
    for (bool hostGivesOne : {false, true}) {
        SCOPED_TRACE(hostGivesOne ? "the host gives 1" : "the host gives none");
        ClapInstance instance{module};
        ASSERT_TRUE(instance.gui->create(instance.plugin, "x11", false));
        if (hostGivesOne) {
            ASSERT_TRUE(instance.gui->setScale(instance.plugin, 1.0));
        }
        uint32_t width = 0, height = 0;
        ASSERT_TRUE(instance.gui->getSize(instance.plugin, &width, &height));
        EXPECT_EQ(width, 512u);
        ClapWindow window{"x11", {}};
        window.x11 = parent;
        ASSERT_TRUE(instance.gui->setParent(instance.plugin, &window));
        ASSERT_TRUE(instance.gui->getSize(instance.plugin, &width, &height));
        EXPECT_EQ(width, hostGivesOne ? 512u : 1024u);
        EXPECT_EQ(height, hostGivesOne ? 384u : 768u);
        using Sizes = std::vector<std::pair<uint32_t, uint32_t>>;
        const Sizes wanted = hostGivesOne ? Sizes{} : Sizes{{1024u, 768u}};
        EXPECT_EQ(instance.host.resizeRequests, wanted);
        instance.gui->destroy(instance.plugin);
    }
    XCloseDisplay(display);
}

// While active: the edits come out of the next process, the engine takes
// them, and the block sounds as the VST module does with that value.
TEST_F(ClapEditorWindow, DragGivesGestureValuesAndEndInProcess) {
    instance.activate();
    dragSideGain();
    EXPECT_GT(instance.host.flushRequests.load(), 0);
    StereoBlock block(29);
    OutputEvents out;
    block.process(instance, EventList(), false, &out);
    expectSideGainGesture(out.log);
    EXPECT_EQ(instance.value(kSideGain), 2.0);
    OutputEvents none;
    block.process(instance, EventList(), false, &none);
    EXPECT_TRUE(none.log.empty());
    EXPECT_EQ(differingFromVst([](Wideon& effect) { effect.setParameter(kSideGain, 1.0f); }), 0u);
}

// Not processing: the host was asked to flush, and the flush hands it the
// same events; the value is in effect once processing starts.
TEST_F(ClapEditorWindow, DragReachesAHostThatDoesNotProcessThroughFlush) {
    dragSideGain();
    EXPECT_GT(instance.host.flushRequests.load(), 0);
    EXPECT_EQ(instance.value(kSideGain), 2.0);  // the instance's at the gesture, before the flush
    OutputEvents out;
    instance.params->flush(plugin, EventList().list(), out.list());
    expectSideGainGesture(out.log);
    EXPECT_EQ(instance.value(kSideGain), 2.0);
}

// A host that flushes only long after it was asked: more moves than the
// ring holds. The moves in between are lost, never the gesture's brackets
// nor its last value, which go out at a timer once the host has flushed.
TEST_F(ClapEditorWindow, AHostFlushingLateStillGetsTheLastValueAndTheEnd) {
    pointerTo(79 + 70, kRow2);
    button(true);
    moreMovesThanTheRingHolds();
    pointerTo(480, kRow2);
    button(false);
    OutputEvents out;
    instance.params->flush(plugin, EventList().list(), out.list());
    timers();
    instance.params->flush(plugin, EventList().list(), out.list());
    ASSERT_GE(out.log.size(), 3u);
    EXPECT_LE(out.log.size(), EditRing::kCapacity + 2u);
    EXPECT_EQ(out.log.front(), "begin 2");
    EXPECT_EQ(out.log[out.log.size() - 2], "value 2 2");
    EXPECT_EQ(out.log.back(), "end 2");
    for (size_t i = 1; i + 1 < out.log.size(); ++i) EXPECT_EQ(out.log[i].rfind("value 2 ", 0), 0u) << out.log[i];
    EXPECT_EQ(instance.value(kSideGain), 2.0);
    // The next gesture goes out whole.
    out.log.clear();
    dragSideGain();
    instance.params->flush(plugin, EventList().list(), out.list());
    expectSideGainGesture(out.log);
}

// A new drag while the last one's end is still owed (the ring was full at
// the release, and the host has not flushed): the host hears one gesture,
// never a second begin before the first end.
TEST_F(ClapEditorWindow, ANewDragWhileTheLastEndIsOwedGivesOneBeginAndOneEnd) {
    pointerTo(79 + 70, kRow2);
    button(true);
    moreMovesThanTheRingHolds();
    button(false);
    dragSideGain();
    OutputEvents out;
    for (int round = 0; round < 3; ++round) {
        instance.params->flush(plugin, EventList().list(), out.list());
        timers();
    }
    ASSERT_NO_FATAL_FAILURE(expectSideGainGestureEndedOnce(out.log));
    EXPECT_EQ(out.log[out.log.size() - 2], "value 2 2");
    EXPECT_EQ(instance.value(kSideGain), 2.0);
}

// Destroyed mid-drag with the ring full: no timer will come, yet the host
// hears the gesture end, once, at its next flush.
TEST_F(ClapEditorWindow, DestroyMidDragWithTheRingFullStillEndsTheGesture) {
    pointerTo(79 + 70, kRow2);
    button(true);
    moreMovesThanTheRingHolds();
    gui->destroy(plugin);
    gui = nullptr;
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XSync(display, False);
    OutputEvents out;
    instance.params->flush(plugin, EventList().list(), out.list());
    ASSERT_GE(out.log.size(), 3u);
    EXPECT_EQ(out.log.front(), "begin 2");
    EXPECT_EQ(out.log.back(), "end 2");
    for (size_t i = 1; i + 1 < out.log.size(); ++i) EXPECT_EQ(out.log[i].rfind("value 2 ", 0), 0u) << out.log[i];
}

// The host's changes, by events in process and by a state load, show on the
// sliders with their texts, and go back to the host as nothing.
TEST_F(ClapEditorWindow, HostChangesMoveTheSliders) {
    instance.activate();
    EventList events;
    events.add(5, kPan, 1.0);
    events.add(9, kPanField, 45.0);
    StereoBlock block(29);
    OutputEvents out;
    block.process(instance, events, false, &out);
    EXPECT_EQ(differingFromVst([](Wideon& effect) {
                  effect.setParameter(kPan, 1.0f);
                  effect.setParameter(kPanField, 0.0f);
              }),
              0u);
    MemoryStream state;
    {
        ClapInstance other(module);
        EventList set;
        set.add(0, kMidGain, 0.5);
        set.add(0, kOutLevel, 2.0);
        other.params->flush(other.plugin, set.list(), nullptr);
        ASSERT_TRUE(other.state->save(other.plugin, state.output()));
    }
    ASSERT_TRUE(instance.state->load(plugin, state.input()));
    EXPECT_EQ(differingFromVst([](Wideon& effect) {
                  effect.setParameter(kMidGain, 0.25f);
                  effect.setParameter(kOutLevel, 1.0f);
              }),
              0u);
    block.process(instance, EventList(), false, &out);
    EXPECT_TRUE(out.log.empty());
}

// Drags on this thread while an audio thread processes with changes of the
// host's to other rows: every edit comes out of one block or another, in
// order, and the engine ends with the drag's last value.
TEST_F(ClapEditorWindow, DragWhileTheAudioThreadProcessesConcurrency) {
    instance.activate();
    std::atomic<bool> stop{false};
    OutputEvents out;
    std::thread audio([&] {
        StereoBlock block(37);
        EventList events;
        events.add(11, kPan, 0.25);
        events.add(20, kPan, 0.75);
        while (!stop.load()) block.process(instance, events, false, &out);
    });
    for (int round = 0; round < 3; ++round) {
        pointerTo(79 + 70, kRow2);
        button(true);
        for (int x = 200; x <= 480; x += 35) pointerTo(x, kRow2);
        button(false);
    }
    stop = true;
    audio.join();
    StereoBlock block(37);
    block.process(instance, EventList(), false, &out);
    ASSERT_FALSE(out.log.empty());
    bool open = false;
    int gestures = 0;
    for (const std::string& e : out.log) {
        if (e == "begin 2") {
            EXPECT_FALSE(open);
            open = true;
            ++gestures;
        } else if (e == "end 2") {
            EXPECT_TRUE(open);
            open = false;
        } else {
            EXPECT_TRUE(open) << e;
            EXPECT_EQ(e.rfind("value 2 ", 0), 0u) << e;
        }
    }
    EXPECT_FALSE(open);
    EXPECT_EQ(gestures, 3);
    EXPECT_EQ(out.log[out.log.size() - 2], "value 2 2");
    EXPECT_EQ(instance.value(kSideGain), 2.0);
}

// The host destroys the editor while the button is still held on a slider:
// the gesture it began ends, once, and nothing follows it.
TEST_F(ClapEditorWindow, DestroyMidDragEndsTheGestureOnce) {
    instance.activate();
    pointerTo(79 + 70, kRow2);
    button(true);
    pointerTo(250, kRow2);
    gui->destroy(plugin);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XSync(display, False);
    for (int x = 300; x <= 480; x += 60) pointerTo(x, kRow2);
    StereoBlock block(29);
    OutputEvents out;
    block.process(instance, EventList(), false, &out);
    ASSERT_NO_FATAL_FAILURE(expectSideGainGestureEndedOnce(out.log));
    EXPECT_TRUE(instance.host.timers.empty());
    gui = nullptr;  // destroyed already
}

}  // namespace
