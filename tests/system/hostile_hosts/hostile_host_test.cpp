// The module in a host that misbehaves the way real ones do, under Xvfb:
// windows that vanish, hide or live on another display, an 8-bit display,
// and a host that closes the editor or the whole effect from inside a
// gesture's notifications. Afterwards the host process is still running and
// the instance still answers.

// Before the X11 headers, whose None and Bool macros would break it.
#include <gtest/gtest.h>

#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/parameter_ids.h"
#include "tests/support/plugin_host.h"
#include "tests/support/wideon_render.h"
#include "tests/support/x_test.h"

namespace editortest {
namespace {

constexpr int kWidth = 512;
constexpr int kHeight = 384;
constexpr int kRow2 = 28 + 2 * 54 + 24;  // the middle of row 2's slider

void* handle(Window w) { return reinterpret_cast<void*>(static_cast<uintptr_t>(w)); }

// A mapped top-level window on any display, ready when this returns.
Window topLevelOn(Display* display) {
    const int screen = DefaultScreen(display);
    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, kWidth, kHeight, 0,
                                              BlackPixel(display, screen), WhitePixel(display, screen));
    XSelectInput(display, window, StructureNotifyMask | SubstructureNotifyMask);
    XMapWindow(display, window);
    XEvent event;
    do {
        XWindowEvent(display, window, StructureNotifyMask, &event);
    } while (event.type != MapNotify);
    return window;
}

// Waits for the editor's window inside `parent` to be mapped and returns it.
Window waitForChildMapped(Display* display, Window parent) {
    XEvent event;
    do {
        XWindowEvent(display, parent, SubstructureNotifyMask, &event);
    } while (event.type != MapNotify);
    return event.xmap.window;
}

void waitForChildDestroyed(Display* display, Window parent, Window child) {
    XEvent event;
    do {
        XWindowEvent(display, parent, SubstructureNotifyMask, &event);
    } while (!(event.type == DestroyNotify && event.xdestroywindow.window == child));
}

// Real input through the server, in the editor window's coordinates.
void pointerTo(Display* display, Window editor, int x, int y) {
    int rx = 0, ry = 0;
    Window ignored;
    XTranslateCoordinates(display, editor, DefaultRootWindow(display), x, y, &rx, &ry, &ignored);
    XTestFakeMotionEvent(display, DefaultScreen(display), rx, ry, CurrentTime);
    XSync(display, False);
}

void button(Display* display, bool down) {
    XTestFakeButtonEvent(display, 1, down ? True : False, CurrentTime);
    XSync(display, False);
}

// Row 2's slider dragged from 0.2 to its right end and let go.
void dragRow2(Display* display, Window editor) {
    pointerTo(display, editor, 79 + 70, kRow2);
    button(display, true);
    for (int x = 220; x <= 500; x += 70) pointerTo(display, editor, x, kRow2);
    button(display, false);
}

class HostileHost : public XServerTest {
protected:
    void SetUp() override {
        XServerTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        effect = host.create();
        ASSERT_NE(effect, nullptr);
    }

    intptr_t dispatch(int32_t opcode, void* ptr = nullptr) { return TestHost::dispatch(effect, opcode, 0, 0, ptr); }

    // Opens the editor in `parent` and returns the editor's own window.
    Window openEditorIn(Display* display, Window parent) {
        EXPECT_EQ(dispatch(effEditOpen, handle(parent)), 1);
        return waitForChildMapped(display, parent);
    }

    // The instance still works, and its editor still opens and draws in a
    // window of the default display.
    void expectStillWorking() {
        char name[32] = {};
        EXPECT_EQ(TestHost::dispatch(effect, effGetProgramNameIndexed, 3, 0, name), 1);
        EXPECT_STREQ(name, "LR Swap");
        const Window parent = topLevelOn(display());
        openEditorIn(display(), parent);
        dispatch(effEditIdle);
        dispatch(effEditClose);
        XDestroyWindow(display(), parent);
    }

    // Nothing is shown: effEditOpen says so, and the host can go on.
    void expectNoWindowFor(Window parent) {
        EXPECT_EQ(dispatch(effEditOpen, handle(parent)), 0);
        dispatch(effEditIdle);
        dispatch(effEditClose);
        expectStillWorking();
    }

    TestHost host;
    AEffect* effect = nullptr;
};

TEST_F(HostileHost, ParentThatDoesNotExistOpensNothing) {
    const Window gone = topLevelOn(display());
    XDestroyWindow(display(), gone);
    XSync(display(), False);
    expectNoWindowFor(gone);
}

// Our connection goes to $DISPLAY; the host's window is on another server.
TEST_F(HostileHost, HostWindowOnAnotherDisplayOpensNothing) {
    XvfbServer other("640x480x24", false);
    Display* elsewhere = XOpenDisplay(other.display().c_str());
    ASSERT_NE(elsewhere, nullptr);
    const Window parent = topLevelOn(elsewhere);
    // The same number may name a window on our display too; here it does not.
    Window rootReturn, parentReturn;
    Window* children = nullptr;
    unsigned int count = 0;
    XQueryTree(display(), root(), &rootReturn, &parentReturn, &children, &count);
    for (unsigned int i = 0; i < count; ++i) ASSERT_NE(children[i], parent);
    if (children != nullptr) XFree(children);
    expectNoWindowFor(parent);
    XCloseDisplay(elsewhere);
}

TEST_F(HostileHost, NoDisplayOpensNothing) {
    const Window parent = topLevelOn(display());
    const std::string saved = std::getenv("DISPLAY");
    unsetenv("DISPLAY");
    EXPECT_EQ(dispatch(effEditOpen, handle(parent)), 0);
    dispatch(effEditIdle);
    dispatch(effEditClose);
    setenv("DISPLAY", saved.c_str(), 1);
    expectStillWorking();
}

TEST_F(HostileHost, HostDestroysItsWindowThenAutomationAndIdle) {
    const Window parent = topLevelOn(display());
    openEditorIn(display(), parent);
    dispatch(effEditIdle);
    XDestroyWindow(display(), parent);
    XSync(display(), False);
    effect->setParameter(effect, kSideGain, 0.9f);
    dispatch(effEditIdle);
    effect->setParameter(effect, kSideGain, 0.1f);
    dispatch(effEditIdle);
    dispatch(effEditClose);
    expectStillWorking();
}

// A click still queued for the editor when the host hides the window (a tab
// switch, minimising) is handled without taking the keyboard focus.
TEST_F(HostileHost, ClickQueuedWhenTheHostHidesItsWindow) {
    const Window parent = topLevelOn(display());
    const Window editor = openEditorIn(display(), parent);
    dispatch(effEditIdle);
    pointerTo(display(), editor, 200, kRow2);
    button(display(), true);
    button(display(), false);
    XUnmapWindow(display(), parent);
    XSync(display(), False);
    dispatch(effEditIdle);
    ASSERT_FALSE(host.calls.empty());
    EXPECT_EQ(host.calls.front().opcode, audioMasterBeginEdit);
    dispatch(effEditClose);
    expectStillWorking();
}

int hostErrors = 0;
int countHostError(Display*, XErrorEvent*) {
    ++hostErrors;
    return 0;
}

XErrorHandler currentHandler() {
    const XErrorHandler handler = XSetErrorHandler(countHostError);
    XSetErrorHandler(handler);
    return handler;
}

// The host's own handler keeps getting the errors of the host's own
// connection while editors are open, sees none of the editors' errors, and
// is the process's handler again once the last editor has closed.
TEST_F(HostileHost, HostsErrorHandlerKeepsItsOwnErrors) {
    hostErrors = 0;
    const XErrorHandler before = XSetErrorHandler(countHostError);
    AEffect* second = host.create();
    ASSERT_NE(second, nullptr);
    const Window parent = topLevelOn(display());
    const Window secondParent = topLevelOn(display());
    openEditorIn(display(), parent);
    ASSERT_EQ(TestHost::dispatch(second, effEditOpen, 0, 0, handle(secondParent)), 1);
    waitForChildMapped(display(), secondParent);

    // An error the editor meets: drawing after the host destroyed the window.
    XDestroyWindow(display(), parent);
    XSync(display(), False);
    effect->setParameter(effect, kSideGain, 0.9f);
    dispatch(effEditIdle);
    EXPECT_EQ(hostErrors, 0);

    // An error of the host's own: mapping a window that does not exist.
    XMapWindow(display(), parent);
    XSync(display(), False);
    EXPECT_EQ(hostErrors, 1);

    dispatch(effEditClose);
    EXPECT_NE(currentHandler(), countHostError);  // one editor is still open
    TestHost::dispatch(second, effEditClose);
    EXPECT_EQ(currentHandler(), countHostError);
    XSetErrorHandler(before);
}

// A host installs its own handler while an editor is open (a toolkit that
// starts late, say), one that passes errors on to the handler it replaced,
// as Xlib's documentation suggests: the editor's last close leaves it in
// place rather than put back the one it saw at its open, and an editor
// opened after that, whose handler passes errors on to the host's, does not
// pass them round in a circle.
int groundErrors = 0;
int countGroundError(Display*, XErrorEvent*) {
    ++groundErrors;
    return 0;
}
XErrorHandler replacedByHost = nullptr;
int passHostErrorOn(Display* display, XErrorEvent* error) {
    ++hostErrors;
    return replacedByHost ? replacedByHost(display, error) : 0;
}

TEST_F(HostileHost, HostsLaterErrorHandlerOutlivesTheLastClose) {
    hostErrors = groundErrors = 0;
    const XErrorHandler before = XSetErrorHandler(countGroundError);
    auto hostError = [&] {
        XMapWindow(display(), 0x3fffffff);  // no such window: an error of the host's own connection
        XSync(display(), False);
    };
    const Window parent = topLevelOn(display());
    openEditorIn(display(), parent);
    dispatch(effEditIdle);
    replacedByHost = XSetErrorHandler(passHostErrorOn);
    dispatch(effEditClose);
    const bool kept = currentHandler() == passHostErrorOn;
    EXPECT_TRUE(kept) << "the last close put back the handler it saw at its open";
    if (kept) {
        hostError();
        EXPECT_EQ(hostErrors, 1);
        EXPECT_EQ(groundErrors, 1);
        openEditorIn(display(), parent);
        hostError();
        EXPECT_EQ(hostErrors, 2);
        dispatch(effEditClose);
        EXPECT_EQ(currentHandler(), passHostErrorOn);
    }
    XSetErrorHandler(before);
    replacedByHost = nullptr;
    XDestroyWindow(display(), parent);
}

// How many begin-edit and end-edit notifications the host heard for each
// parameter, and how many automation calls since `from`.
struct Brackets {
    int begins[kNumParams] = {};
    int ends[kNumParams] = {};
    int automations = 0;
};

Brackets bracketsOf(const std::vector<HostCall>& calls, size_t from = 0) {
    Brackets b;
    for (size_t i = 0; i < calls.size(); ++i) {
        const HostCall& call = calls[i];
        if (call.index < 0 || call.index >= kNumParams) continue;
        if (call.opcode == audioMasterBeginEdit) ++b.begins[call.index];
        if (call.opcode == audioMasterEndEdit) ++b.ends[call.index];
        if (call.opcode == audioMasterAutomate && i >= from) ++b.automations;
    }
    return b;
}

// A drag of row 2 the host cuts off before its release: the host hears
// begin-edit 2 once and end-edit 2 once, the end by the time the cut is
// over, and no pointer input after the cut changes the parameter.
struct CutCase {
    const char* name;
    // Cuts the drag off; the pointer's button is still held on entry.
    void (*cut)(AEffect* effect, Display* display, Window parent);
    bool showAgain;       // the cut hid the parent: shown again after the release
    bool pointerOutside;  // the drag has left the window when it is cut off
};

void PrintTo(const CutCase& c, std::ostream* out) { *out << c.name; }

void closeEditor(AEffect* effect, Display*, Window) { TestHost::dispatch(effect, effEditClose); }

void destroyParent(AEffect* effect, Display* display, Window parent) {
    XDestroyWindow(display, parent);
    XSync(display, False);
    TestHost::dispatch(effect, effEditIdle);
}

void hideParent(AEffect* effect, Display* display, Window parent) {
    XUnmapWindow(display, parent);
    XSync(display, False);
    TestHost::dispatch(effect, effEditIdle);
}

// Both before the editor next idles: only the server's word that the grab
// ended tells.
void hideAndShowParent(AEffect* effect, Display* display, Window parent) {
    XUnmapWindow(display, parent);
    XMapWindow(display, parent);
    XSync(display, False);
    XEvent event;
    do {
        XWindowEvent(display, parent, StructureNotifyMask, &event);
    } while (event.type != MapNotify);
    TestHost::dispatch(effect, effEditIdle);
}

class DragCutOff : public HostileHost, public ::testing::WithParamInterface<CutCase> {};

TEST_P(DragCutOff, EndsTheEditOnce) {
    const Window parent = topLevelOn(display());
    const Window editor = openEditorIn(display(), parent);
    dispatch(effEditIdle);
    // In the root's coordinates: the editor's window may be gone after the cut.
    int left = 0, top = 0;
    Window ignored;
    XTranslateCoordinates(display(), editor, root(), 0, 0, &left, &top, &ignored);
    auto pointerAt = [&](int x) {
        XTestFakeMotionEvent(display(), DefaultScreen(display()), left + x, top + kRow2, CurrentTime);
        XSync(display(), False);
    };
    pointerAt(79 + 70);
    button(display(), true);
    pointerAt(GetParam().pointerOutside ? 600 : 250);
    dispatch(effEditIdle);
    ASSERT_EQ(bracketsOf(host.calls).begins[kSideGain], 1);
    const size_t cutAt = host.calls.size();
    GetParam().cut(effect, display(), parent);
    EXPECT_EQ(bracketsOf(host.calls).ends[kSideGain], 1) << "no end-edit when the drag was cut off";
    // The button goes up wherever the pointer is now; then plain moves.
    button(display(), false);
    dispatch(effEditIdle);
    if (GetParam().showAgain) {
        XMapWindow(display(), parent);
        XEvent event;
        do {
            XWindowEvent(display(), parent, StructureNotifyMask, &event);
        } while (event.type != MapNotify);
    }
    for (int x = 300; x <= 480; x += 60) pointerAt(x);
    dispatch(effEditIdle);
    dispatch(effEditClose);
    const Brackets b = bracketsOf(host.calls, cutAt);
    for (int32_t i = 0; i < kNumParams; ++i) {
        EXPECT_EQ(b.begins[i], i == kSideGain ? 1 : 0) << "begin-edit " << i;
        EXPECT_EQ(b.ends[i], i == kSideGain ? 1 : 0) << "end-edit " << i;
    }
    EXPECT_EQ(b.automations, 0) << "automation after the drag was cut off";
    expectStillWorking();
}

INSTANTIATE_TEST_SUITE_P(HostileHost, DragCutOff,
                         ::testing::Values(CutCase{"EditorClosed", closeEditor, false, false},
                                           CutCase{"EditorClosedWithThePointerOutside", closeEditor, false, true},
                                           CutCase{"ParentDestroyed", destroyParent, false, false},
                                           CutCase{"ParentDestroyedWithThePointerOutside", destroyParent, false, true},
                                           CutCase{"ParentHidden", hideParent, true, false},
                                           CutCase{"ParentHiddenWithThePointerOutside", hideParent, true, true},
                                           CutCase{"ParentHiddenAndShownAgainBeforeAnIdle", hideAndShowParent, false,
                                                   true}),
                         [](const ::testing::TestParamInfo<CutCase>& info) { return std::string(info.param.name); });

// A host that closes the editor, or the whole effect, when it hears one of
// a gesture's notifications: a drag, or an arrow key the host forwards to a
// slider that has the focus. Once closed, the host hears nothing more.
struct GestureCase {
    const char* name;
    int32_t notification;  // on which the host closes
    int32_t request;       // effEditClose or effClose
    bool key;              // the arrow key rather than the drag
};

void PrintTo(const GestureCase& c, std::ostream* out) { *out << c.name; }

class CloseInsideGesture : public HostileHost, public ::testing::WithParamInterface<GestureCase> {};

TEST_P(CloseInsideGesture, NothingIsUsedAfterItIsGone) {
    const GestureCase& c = GetParam();
    const Window parent = topLevelOn(display());
    const Window editor = openEditorIn(display(), parent);
    dispatch(effEditIdle);
    if (c.key) {  // a click gives the slider the focus first
        pointerTo(display(), editor, 200, kRow2);
        button(display(), true);
        button(display(), false);
        dispatch(effEditIdle);
    }
    std::optional<size_t> callsWhenClosed;
    host.react = [&](AEffect* e, int32_t opcode) {
        if (callsWhenClosed || opcode != c.notification) return;
        if (c.request == effClose)
            host.close(e);
        else
            TestHost::dispatch(e, effEditClose);
        callsWhenClosed = host.calls.size();
    };
    // For effClose the instance's last call.
    if (c.key) {
        TestHost::dispatch(effect, effEditKeyDown, 0, VKEY_RIGHT);
    } else {
        dragRow2(display(), editor);
        dispatch(effEditIdle);  // the drag arrives here
    }
    ASSERT_TRUE(callsWhenClosed.has_value());
    EXPECT_EQ(host.calls.size(), *callsWhenClosed);
    waitForChildDestroyed(display(), parent, editor);
    if (c.request == effEditClose) {
        // The edit under way when the editor closed is ended, once.
        const Brackets b = bracketsOf(host.calls);
        for (int32_t i = 0; i < kNumParams; ++i) EXPECT_EQ(b.ends[i], b.begins[i]) << "edits of " << i;
        EXPECT_GE(b.begins[kSideGain], 1);
        host.react = nullptr;
        expectStillWorking();
    }
}

INSTANTIATE_TEST_SUITE_P(
    HostileHost, CloseInsideGesture,
    ::testing::Values(GestureCase{"EditorAtBeginEdit", audioMasterBeginEdit, effEditClose, false},
                      GestureCase{"EditorAtAutomate", audioMasterAutomate, effEditClose, false},
                      GestureCase{"EditorAtEndEdit", audioMasterEndEdit, effEditClose, false},
                      GestureCase{"EffectAtBeginEdit", audioMasterBeginEdit, effClose, false},
                      GestureCase{"EffectAtAutomate", audioMasterAutomate, effClose, false},
                      GestureCase{"EffectAtEndEdit", audioMasterEndEdit, effClose, false},
                      GestureCase{"EditorAtKeyBeginEdit", audioMasterBeginEdit, effEditClose, true},
                      GestureCase{"EditorAtKeyAutomate", audioMasterAutomate, effEditClose, true},
                      GestureCase{"EditorAtKeyEndEdit", audioMasterEndEdit, effEditClose, true},
                      GestureCase{"EffectAtKeyBeginEdit", audioMasterBeginEdit, effClose, true},
                      GestureCase{"EffectAtKeyAutomate", audioMasterAutomate, effClose, true},
                      GestureCase{"EffectAtKeyEndEdit", audioMasterEndEdit, effClose, true}),

    [](const ::testing::TestParamInfo<GestureCase>& info) { return std::string(info.param.name); });

// How far a channel of `mask` may lie from the 8-bit value it stands for:
// half a step of the channel, and one for rounding.
int toleranceOf(unsigned long mask) {
    if (mask == 0) return 0;
    const auto maximum = static_cast<int>(mask >> std::countr_zero(mask));
    return 255 / (2 * maximum) + 1;
}

// On a display whose default visual is 8-bit PseudoColor the editor picks a
// visual that shows colours, and shows its picture within the precision of
// that visual.
TEST_F(HostileHost, EightBitPseudoColorDisplayShowsThePicture) {
    XvfbServer eightBit("640x480x8");  // the default display while it lives
    Display* shown8 = XOpenDisplay(eightBit.display().c_str());
    ASSERT_NE(shown8, nullptr);
    ASSERT_EQ(DefaultVisual(shown8, DefaultScreen(shown8))->c_class, PseudoColor);
    const Window parent = topLevelOn(shown8);
    const Window editor = openEditorIn(shown8, parent);
    dispatch(effEditIdle);

    XWindowAttributes attributes;
    ASSERT_NE(XGetWindowAttributes(shown8, editor, &attributes), 0);
    const Visual* visual = attributes.visual;
    EXPECT_EQ(visual->c_class, TrueColor) << "the editor's window shows no colours of its own";
    XImage* image = XGetImage(shown8, editor, 0, 0, kWidth, kHeight, AllPlanes, ZPixmap);
    ASSERT_NE(image, nullptr);
    // Every pixel as the server shows it, through the window's colour map.
    std::map<unsigned long, XColor> colours;
    const std::vector<uint32_t> expected = offscreenRender([](Wideon&) {});
    ASSERT_EQ(expected.size(), static_cast<size_t>(kWidth * kHeight));
    const int tolerance[3] = {toleranceOf(visual->red_mask), toleranceOf(visual->green_mask),
                              toleranceOf(visual->blue_mask)};
    int wrong = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            auto found = colours.find(pixel);
            if (found == colours.end()) {
                XColor colour{};
                colour.pixel = pixel;
                XQueryColor(shown8, attributes.colormap, &colour);
                found = colours.emplace(pixel, colour).first;
            }
            const int got[3] = {found->second.red >> 8, found->second.green >> 8, found->second.blue >> 8};
            const uint32_t want = expected[static_cast<size_t>(y * kWidth + x)];
            const int wanted[3] = {static_cast<int>(want >> 16 & 0xff), static_cast<int>(want >> 8 & 0xff),
                                   static_cast<int>(want & 0xff)};
            for (int channel = 0; channel < 3; ++channel) {
                if (std::abs(got[channel] - wanted[channel]) > tolerance[channel] && ++wrong <= 3) {
                    ADD_FAILURE() << "(" << x << ", " << y << ") channel " << channel << " shows " << got[channel]
                                  << " instead of " << wanted[channel];
                }
            }
        }
    }
    XDestroyImage(image);
    EXPECT_EQ(wrong, 0);
    dispatch(effEditClose);
    XCloseDisplay(shown8);
}

}  // namespace
}  // namespace editortest
