// The X11 back end under Xvfb: the child window, what present() shows, how
// the server's input reaches WindowEvents, and the scale its Xft.dpi asks for.

// Before the X11 headers, whose None and Bool macros would break it.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "gui/backend.h"
#include "gui/draw_context.h"
#include "gui/platform_window.h"
#include "tests/gui/backend/recording_events.h"
#include "vst/plugin_abi.h"
#include "tests/support/x_request_counter.h"
#include "tests/support/x_test.h"

namespace editortest {
namespace {

// The gestures below are written against this size: (99, 59) is the last pixel inside it, and x =
// 150 lies beyond both the child and its parent, which is 140 wide. patternAt() also relies on it
// to keep its products within a byte.
constexpr int kWidth = 100;
constexpr int kHeight = 60;

// An opaque picture in which every pixel differs from its neighbours.
CColor patternAt(int x, int y) {
    // Red reaches at most 99 * 2 = 198 and green 59 * 4 = 236, so neither wraps and the two
    // together identify one pixel; a shifted or flipped picture cannot pass. Only blue is cut to a
    // byte: at (10, 20) it is 70 + 260 = 330, which leaves 74, giving {20, 80, 74, 255}.
    return {static_cast<uint8_t>(x * 2), static_cast<uint8_t>(y * 4), static_cast<uint8_t>((x * 7 + y * 13) & 0xff),
            255};
}

// Rows run from the top with no padding between them, four bytes to a pixel, so the picture holds
// 100 * 60 * 4 = 24000 bytes. Every alpha is 255, so the colours are the same premultiplied or
// not.
PixelImage pattern() {
    PixelImage image;
    image.width = kWidth;
    image.height = kHeight;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const CColor c = patternAt(x, y);
            image.bgra.insert(image.bgra.end(), {c.blue, c.green, c.red, c.alpha});
        }
    }
    return image;
}

// Drops the alpha and packs the rest as shown() returns it, so the two compare directly: opaque
// green becomes 0x00ff00.
uint32_t rgb(CColor c) { return static_cast<uint32_t>(c.red) << 16 | c.green << 8 | c.blue; }

// Gives each test a mapped child window inside a plain top-level one. The test drives the server
// over display(), and the window reports what it receives into events whenever a test calls
// pumpEvents().
class EditorWindowX11 : public XServerTest {
protected:
    void SetUp() override {
        XServerTest::SetUp();
        // A skip or fatal failure in the base only returns from the base's own SetUp, so it has to
        // be checked here before the display is used.
        if (IsSkipped() || HasFatalFailure()) return;
        // Away from the corner, so the pointer can start outside it.
        parent = createTopLevel(150, 100, kWidth + 40, kHeight + 40, StructureNotifyMask | SubstructureNotifyMask);
        // The parent asked for SubstructureNotifyMask before the child exists, so the child's
        // MapNotify cannot be missed, however early it comes.
        window = createPlatformWindow(handle(parent), kWidth, kHeight, events);
        child = static_cast<Window>(reinterpret_cast<uintptr_t>(window->nativeHandle()));
        ASSERT_NE(child, 0u);
        waitForChildMapped();
    }

    // An X window id is a number, not an address; it only travels in the pointer and must never be
    // dereferenced.
    static void* handle(Window w) { return reinterpret_cast<void*>(static_cast<uintptr_t>(w)); }

    // Blocks until the server reports the child mapped, dropping the parent's other substructure
    // events on the way. The tests need this: XGetImage and XSetInputFocus both raise an error on
    // a window that is not viewable.
    void waitForChildMapped() {
        XEvent event;
        do {
            XWindowEvent(display(), parent, SubstructureNotifyMask, &event);
        } while (!(event.type == MapNotify && event.xmap.window == child));
    }

    // The child's pixels as the server has them, 0xRRGGBB.
    std::vector<uint32_t> shown() {
        // This request goes over the test's connection, which has no order relative to the
        // window's own. Callers therefore pump the window after present() and before calling this.
        // On failure the result is empty, so they check its size before indexing.
        XImage* image = XGetImage(display(), child, 0, 0, kWidth, kHeight, AllPlanes, ZPixmap);
        std::vector<uint32_t> pixels;
        if (image == nullptr) return pixels;
        // The mask in the loop removes whatever the server keeps above the 24 colour bits, which
        // would otherwise spoil the comparison with rgb().
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) pixels.push_back(static_cast<uint32_t>(XGetPixel(image, x, y)) & 0xffffff);
        XDestroyImage(image);
        return pixels;
    }

    // XTest moves the pointer in root coordinates while the steps use the child's, so the child's
    // (0, 0) is translated to the root and added to each.
    CPoint childOrigin() {
        int x = 0, y = 0;
        Window ignored;
        XTranslateCoordinates(display(), child, root(), 0, 0, &x, &y, &ignored);
        return {x, y};
    }

    // Declared before window, so it is destroyed after it: the window reports into this object for
    // as long as it lives.
    RecordingEvents events;
    Window parent = 0;
    Window child = 0;
    std::unique_ptr<PlatformWindow> window;
};

TEST_F(EditorWindowX11, IsAChildOfTheGivenWindowAtItsSize) {
    Window rootReturn, parentReturn;
    Window* children = nullptr;
    unsigned int count = 0;
    ASSERT_NE(XQueryTree(display(), child, &rootReturn, &parentReturn, &children, &count), 0);
    // Xlib allocates the child list even though only the parent is of interest, and leaves it null
    // when there are no children.
    if (children != nullptr) XFree(children);
    EXPECT_EQ(parentReturn, parent);
    XWindowAttributes attributes;
    ASSERT_NE(XGetWindowAttributes(display(), child, &attributes), 0);
    EXPECT_EQ(attributes.x, 0);
    EXPECT_EQ(attributes.y, 0);
    EXPECT_EQ(attributes.width, kWidth);
    EXPECT_EQ(attributes.height, kHeight);
    // IsViewable is stronger than mapped: every ancestor has to be mapped as well.
    EXPECT_EQ(attributes.map_state, IsViewable);
}

// The host's run loop waits on the connection and keeps the period: the
// window starts no timer of its own.
TEST_F(EditorWindowX11, OffersItsDescriptorAndNoIdleTimer) {
    struct Never final : IdleTimerClient {
        void onIdleTimer() override {}
    } client;
    // A real descriptor is what lets the host wait for input; without a timer, nothing here calls
    // pumpEvents() by itself.
    EXPECT_GE(window->eventFd(), 0);
    EXPECT_FALSE(window->startIdleTimer(10, client));
    window->stopIdleTimer();
}

TEST_F(EditorWindowX11, MappingAsksForTheWholeWindowToBePainted) {
    window->pumpEvents();
    const std::vector<Received> paints = events.of({"paint"});
    ASSERT_FALSE(paints.empty());
    // Only the first paint is checked, since it must already cover the whole window; further ones
    // may follow.
    EXPECT_EQ(paints.front().area, (CRect{0, 0, kWidth, kHeight}));
}

TEST_F(EditorWindowX11, PresentShowsTheSurfacesPixels) {
    const auto surface = createDrawSurface(kWidth, kHeight);
    surface->context().drawImage(pattern(), {0, 0, kWidth, kHeight}, {0, 0});
    window->present(*surface, {0, 0, kWidth, kHeight});
    window->pumpEvents();  // a round trip: the server has drawn it
    const std::vector<uint32_t> pixels = shown();
    // shown() returns nothing when the image cannot be read, and the loop below would then index
    // past the end.
    ASSERT_EQ(pixels.size(), static_cast<size_t>(kWidth * kHeight));
    // The count is raised only for a pixel that differs, and only the first five are printed, so a
    // wholly wrong picture does not flood the log with 6000 lines.
    int wrong = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (pixels[y * kWidth + x] != rgb(patternAt(x, y)) && ++wrong <= 5)
                ADD_FAILURE() << "(" << x << ", " << y << ") shows " << std::hex << pixels[y * kWidth + x]
                              << " instead of " << rgb(patternAt(x, y));
    EXPECT_EQ(wrong, 0);
}

TEST_F(EditorWindowX11, PresentShowsOnlyTheGivenArea) {
    const auto first = createDrawSurface(kWidth, kHeight);
    first->context().drawImage(pattern(), {0, 0, kWidth, kHeight}, {0, 0});
    window->present(*first, {0, 0, kWidth, kHeight});
    const auto second = createDrawSurface(kWidth, kHeight);
    // Pure green cannot be mistaken for the first picture, whose green never exceeds 236.
    const CColor green{0, 255, 0, 255};
    second->context().fillRect({0, 0, kWidth, kHeight}, green);
    // Right and bottom are exclusive, as in {0, 0, kWidth, kHeight}, so this covers x 10 to 34 and
    // y 20 to 40. Its position is off the origin and its sides differ, so a mixed-up offset or
    // size shows.
    const CRect area{10, 20, 35, 41};
    window->present(*second, area);
    window->pumpEvents();
    const std::vector<uint32_t> pixels = shown();
    ASSERT_EQ(pixels.size(), static_cast<size_t>(kWidth * kHeight));
    int wrong = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const uint32_t expected = area.pointInside({x, y}) ? rgb(green) : rgb(patternAt(x, y));
            if (pixels[y * kWidth + x] != expected && ++wrong <= 5)
                ADD_FAILURE() << "(" << x << ", " << y << ") shows " << std::hex << pixels[y * kWidth + x];
        }
    EXPECT_EQ(wrong, 0);
}

TEST_F(EditorWindowX11, DestroyingTheWindowRemovesIt) {
    // The parent outlives the child and still selects substructure events, so the child's
    // DestroyNotify arrives there; the loop blocks until it does.
    window.reset();
    XEvent event;
    do {
        XWindowEvent(display(), parent, SubstructureNotifyMask, &event);
    } while (!(event.type == DestroyNotify && event.xdestroywindow.window == child));
}

TEST_F(EditorWindowX11, AClickTakesTheKeyboardFocus) {
    const CPoint origin = childOrigin();
    XTestFakeMotionEvent(display(), DefaultScreen(display()), origin.x + 5, origin.y + 5, CurrentTime);
    XTestFakeButtonEvent(display(), 1, True, CurrentTime);
    XTestFakeButtonEvent(display(), 1, False, CurrentTime);
    // XTest requests sit in the test's output buffer until they are flushed. The round trip makes
    // the server handle them, so the press is on its way before the window looks for it.
    XSync(display(), False);
    window->pumpEvents();
    Window focus = 0;
    int revert = 0;
    // Asked over the test's connection, so the pump above must have got the window's focus request
    // through to the server, not merely queued it.
    XGetInputFocus(display(), &focus, &revert);
    EXPECT_EQ(focus, child);
}

// One gesture: XTest actions in window coordinates, and the pointer events
// the window must report for them.
struct Step {
    enum Kind {
        kMove,
        kPress,
        kRelease,
        kKeyDown,
        kKeyUp,
        kHideParent,
        kShowParent
    } kind;
    // For a move this is x; presses and releases hold the X button number, key steps the keysym,
    // and the parent steps leave it 0.
    int a = 0;  // x, button or keysym
    int b = 0;  // y
};

// The expected list holds pointer events only. Paints, and the key events that held modifiers
// cause, are filtered out before the comparison.
struct PointerCase {
    const char* name;
    std::vector<Step> steps;
    std::vector<Received> expected;
};

// Failures name the case rather than dump its bytes.
void PrintTo(const PointerCase& c, std::ostream* out) { *out << c.name; }

Received down(int x, int y, uint32_t b) { return {.kind = "down", .where = {x, y}, .buttons = b}; }
Received moved(int x, int y, uint32_t b) { return {.kind = "moved", .where = {x, y}, .buttons = b}; }
// The buttons include the one being let go, so a left click ends in up(10, 20, kLButton) and not
// in 0.
Received up(int x, int y, uint32_t b) { return {.kind = "up", .where = {x, y}, .buttons = b}; }
// The distance is 1 for a notch away from the user and -1 for one towards them; the buttons keep
// their default.
Received wheel(int x, int y, float d) { return {.kind = "wheel", .where = {x, y}, .distance = d}; }
Step move(int x, int y) { return {Step::kMove, x, y}; }
Step press(int button) { return {Step::kPress, button}; }
Step release(int button) { return {Step::kRelease, button}; }
Step keyDown(KeySym keysym) { return {Step::kKeyDown, static_cast<int>(keysym)}; }
Step keyUp(KeySym keysym) { return {Step::kKeyUp, static_cast<int>(keysym)}; }
Step hideParent() { return {Step::kHideParent}; }
Step showParent() { return {Step::kShowParent}; }
Received cancel() { return {.kind = "cancel"}; }

class EditorWindowX11Pointer : public EditorWindowX11, public ::testing::WithParamInterface<PointerCase> {
protected:
    void perform(const std::vector<Step>& steps) {
        // Taken once, before the first step: the steps hide and show the parent but never move it.
        const CPoint origin = childOrigin();
        const int screen = DefaultScreen(display());
        for (const Step& step : steps) {
            switch (step.kind) {
                case Step::kMove:
                    XTestFakeMotionEvent(display(), screen, origin.x + step.a, origin.y + step.b, CurrentTime);
                    break;
                case Step::kPress:
                case Step::kRelease:
                    // The wheel has no request of its own: a notch is a press and release of
                    // button 4 or 5, a sideways tilt of 6 or 7.
                    XTestFakeButtonEvent(display(), static_cast<unsigned>(step.a), step.kind == Step::kPress,
                                         CurrentTime);
                    break;
                case Step::kKeyDown:
                case Step::kKeyUp:
                    // XTest takes keycodes, which depend on the server's keyboard map, so the
                    // keysym is looked up first.
                    XTestFakeKeyEvent(display(), XKeysymToKeycode(display(), static_cast<KeySym>(step.a)),
                                      step.kind == Step::kKeyDown, CurrentTime);
                    break;
                case Step::kHideParent: XUnmapWindow(display(), parent); break;
                case Step::kShowParent: XMapWindow(display(), parent); break;
            }
            // Each step reaches the window on its own, not merged with the next.
            XSync(display(), False);
            window->pumpEvents();
        }
    }
};

TEST_P(EditorWindowX11Pointer, ReachesTheWindowEvents) {
    // From outside the window, so the first move is a move.
    XTestFakeMotionEvent(display(), DefaultScreen(display()), 5, 5, CurrentTime);
    XSync(display(), False);
    window->pumpEvents();
    // Clears only after the pump, so the mapping's events and whatever the move to (5, 5) caused
    // are gone before the gesture starts.
    events.all.clear();
    perform(GetParam().steps);
    EXPECT_EQ(events.of({"down", "moved", "up", "cancel", "wheel"}), GetParam().expected);
}

// Each gesture lets go of every button and key it presses, because fake input is held by the
// server and not by the window. Modifiers go down after the first move, so that move is expected
// with 0 and only what follows carries the flag. In HiddenMidDrag the release happens while the
// window is hidden, so the list ends with one cancel and showing the parent again adds nothing.
INSTANTIATE_TEST_SUITE_P(
    Gestures, EditorWindowX11Pointer,
    ::testing::Values(
        PointerCase{"LeftClick",
                    {move(10, 20), press(1), release(1)},
                    {moved(10, 20, 0), down(10, 20, kLButton), up(10, 20, kLButton)}},
        PointerCase{"MiddleClick",
                    {move(30, 5), press(2), release(2)},
                    {moved(30, 5, 0), down(30, 5, kMButton), up(30, 5, kMButton)}},
        PointerCase{"RightClick",
                    {move(99, 59), press(3), release(3)},
                    {moved(99, 59, 0), down(99, 59, kRButton), up(99, 59, kRButton)}},
        PointerCase{"Drag",
                    {move(4, 6), press(1), move(50, 30), move(60, 31), release(1)},
                    {moved(4, 6, 0), down(4, 6, kLButton), moved(50, 30, kLButton), moved(60, 31, kLButton),
                     up(60, 31, kLButton)}},
        // Out of the window (and its parent) and back: the press still holds the pointer.
        PointerCase{"DragOutOfTheWindowAndBack",
                    {move(4, 6), press(1), move(150, 30), move(60, 31), release(1)},
                    {moved(4, 6, 0), down(4, 6, kLButton), moved(150, 30, kLButton), moved(60, 31, kLButton),
                     up(60, 31, kLButton)}},
        // Hiding the window takes the pointer from the press; no release comes.
        PointerCase{"HiddenMidDrag",
                    {move(4, 6), press(1), move(50, 30), hideParent(), release(1), showParent()},
                    {moved(4, 6, 0), down(4, 6, kLButton), moved(50, 30, kLButton), cancel()}},
        PointerCase{"ShiftClick",
                    {move(7, 8), keyDown(XK_Shift_L), press(1), release(1), keyUp(XK_Shift_L)},
                    {moved(7, 8, 0), down(7, 8, kLButton | kShift), up(7, 8, kLButton | kShift)}},
        PointerCase{"ControlRightClick",
                    {move(7, 8), keyDown(XK_Control_L), press(3), release(3), keyUp(XK_Control_L)},
                    {moved(7, 8, 0), down(7, 8, kRButton | kControl), up(7, 8, kRButton | kControl)}},
        PointerCase{
            "AltDrag",
            {move(7, 8), keyDown(XK_Alt_L), press(1), move(9, 9), release(1), keyUp(XK_Alt_L)},
            {moved(7, 8, 0), down(7, 8, kLButton | kAlt), moved(9, 9, kLButton | kAlt), up(9, 9, kLButton | kAlt)}},
        PointerCase{"WheelAway", {move(40, 40), press(4), release(4)}, {moved(40, 40, 0), wheel(40, 40, 1.0f)}},
        PointerCase{"WheelTowards", {move(40, 40), press(5), release(5)}, {moved(40, 40, 0), wheel(40, 40, -1.0f)}},
        PointerCase{"TiltIsIgnored", {move(40, 40), press(6), release(6), press(7), release(7)}, {moved(40, 40, 0)}}),
    [](const ::testing::TestParamInfo<PointerCase>& info) { return std::string(info.param.name); });

struct KeyCase {
    const char* name;
    KeySym modifier;  // NoSymbol for none
    KeySym key;
    Received expected;
};

// Failures name the case rather than dump its bytes.
void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }

// Keys that type nothing have character 0 and letters have virtual key 0, while space has both.
// The modifiers share the field that pointer events use for buttons.
Received key(int32_t character, int32_t virtualKey, uint32_t modifiers = 0) {
    return {.kind = "key", .buttons = modifiers, .character = character, .virtualKey = virtualKey};
}

class EditorWindowX11Key : public EditorWindowX11, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(EditorWindowX11Key, ReachesTheWindowAsTheHostsVirtualKey) {
    const KeyCase& c = GetParam();
    // Key events go to the focus window, so the focus is set directly here and the test does not
    // depend on clicks taking it.
    XSetInputFocus(display(), child, RevertToParent, CurrentTime);
    XSync(display(), False);
    // Only a keycode is sent. With Shift held, XK_a sends the same keycode as without it, so the
    // window has to combine code and state to report 'A'.
    auto send = [&](KeySym keysym, bool down) {
        XTestFakeKeyEvent(display(), XKeysymToKeycode(display(), keysym), down, CurrentTime);
    };
    // The modifier goes down before the key and up after it, so the key's press carries it in its
    // state.
    if (c.modifier != NoSymbol) send(c.modifier, true);
    send(c.key, true);
    send(c.key, false);
    if (c.modifier != NoSymbol) send(c.modifier, false);
    XSync(display(), False);
    window->pumpEvents();
    const std::vector<Received> keys = events.of({"key"});
    ASSERT_FALSE(keys.empty());
    // Releases are not reported, so the last entry is the press of the key itself, after that of
    // any modifier.
    EXPECT_EQ(keys.back(), c.expected);
    // The modifier itself arrives first, as a key of its own.
    EXPECT_EQ(keys.size(), c.modifier != NoSymbol ? 2u : 1u);
}

// ShiftAlone expects no kShift flag: the state in an X key event is the one just before it, when
// Shift was not yet down.
INSTANTIATE_TEST_SUITE_P(
    Keys, EditorWindowX11Key,
    ::testing::Values(
        KeyCase{"Left", NoSymbol, XK_Left, key(0, VKEY_LEFT)}, KeyCase{"Up", NoSymbol, XK_Up, key(0, VKEY_UP)},
        KeyCase{"Right", NoSymbol, XK_Right, key(0, VKEY_RIGHT)}, KeyCase{"Down", NoSymbol, XK_Down, key(0, VKEY_DOWN)},
        KeyCase{"Return", NoSymbol, XK_Return, key(0, VKEY_RETURN)},
        KeyCase{"Escape", NoSymbol, XK_Escape, key(0, VKEY_ESCAPE)},
        KeyCase{"BackSpace", NoSymbol, XK_BackSpace, key(0, VKEY_BACK)},
        KeyCase{"Tab", NoSymbol, XK_Tab, key(0, VKEY_TAB)}, KeyCase{"Space", NoSymbol, XK_space, key(' ', VKEY_SPACE)},
        KeyCase{"Home", NoSymbol, XK_Home, key(0, VKEY_HOME)}, KeyCase{"End", NoSymbol, XK_End, key(0, VKEY_END)},
        KeyCase{"PageUp", NoSymbol, XK_Page_Up, key(0, VKEY_PAGEUP)},
        KeyCase{"PageDown", NoSymbol, XK_Page_Down, key(0, VKEY_PAGEDOWN)},
        KeyCase{"Delete", NoSymbol, XK_Delete, key(0, VKEY_DELETE)}, KeyCase{"F1", NoSymbol, XK_F1, key(0, VKEY_F1)},
        KeyCase{"F12", NoSymbol, XK_F12, key(0, VKEY_F12)}, KeyCase{"Letter", NoSymbol, XK_a, key('a', 0)},
        KeyCase{"ShiftLetter", XK_Shift_L, XK_a, key('A', 0, kShift)},
        KeyCase{"ControlLeft", XK_Control_L, XK_Left, key(0, VKEY_LEFT, kControl)},
        KeyCase{"AltDown", XK_Alt_L, XK_Down, key(0, VKEY_DOWN, kAlt)},
        KeyCase{"ShiftAlone", NoSymbol, XK_Shift_L, key(0, VKEY_SHIFT)}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

// The window's connection goes through a request counter in front of the
// test's server.
class CountedEditorWindowX11 : public XServerTest {
protected:
    static constexpr uint8_t kGetInputFocus = 43;  // the request XSync makes

    void SetUp() override {
        XServerTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Has to exist before the window is created, so that the window's connection passes
        // through it. The test's own connection was opened earlier, in the base, and its requests
        // are not counted.
        counter = std::make_unique<XRequestCounter>(DisplayString(display()));
        parent = createTopLevel(0, 0, kWidth, kHeight, SubstructureNotifyMask);
        window = createPlatformWindow(reinterpret_cast<void*>(static_cast<uintptr_t>(parent)), kWidth, kHeight, events);
        // A null handle means a headless window, which never maps; the wait below would then block
        // for good.
        ASSERT_NE(window->nativeHandle(), nullptr);
        XEvent event;
        // The parent has a single child, so the first MapNotify is the right one. The window has
        // to settle here, or its start-up requests would fall into the tests' counts.
        do {
            XWindowEvent(display(), parent, SubstructureNotifyMask, &event);
        } while (event.type != MapNotify);
        XSync(display(), False);
        window->pumpEvents();  // the map's round trip, and its expose
    }
    // The window goes first, while the counter can still carry its last requests, then the
    // counter, and the server's side last.
    void TearDown() override {
        window.reset();
        counter.reset();
        XServerTest::TearDown();
    }

    std::unique_ptr<XRequestCounter> counter;
    RecordingEvents events;
    Window parent = 0;
    std::unique_ptr<PlatformWindow> window;
};

TEST_F(CountedEditorWindowX11, APumpWithNothingNewAsksTheServerNothing) {
    // Without an argument the counter gives requests of every kind, so even one that expects no
    // reply would fail this.
    const uint64_t before = counter->requests();
    for (int i = 0; i < 30; ++i) window->pumpEvents();
    EXPECT_EQ(counter->requests(), before);
}

// After a picture the pump makes one round trip, so the server has drawn it
// when the pump returns; then nothing again.
TEST_F(CountedEditorWindowX11, APumpAfterAPictureMakesOneRoundTrip) {
    const auto surface = createDrawSurface(kWidth, kHeight);
    surface->context().drawImage(pattern(), {0, 0, kWidth, kHeight}, {0, 0});
    // Counts only the round-trip request, since present() must send others to draw. The reading
    // precedes present(), so the one trip allowed covers present() and the pump together.
    const uint64_t trips = counter->requests(kGetInputFocus);
    window->present(*surface, {0, 0, kWidth, kHeight});
    window->pumpEvents();
    EXPECT_EQ(counter->requests(kGetInputFocus), trips + 1);
    const uint64_t shown = counter->requests();
    for (int i = 0; i < 30; ++i) window->pumpEvents();
    EXPECT_EQ(counter->requests(), shown);
}

using SystemScaleX11 = XServerTest;

// The server's resources as a desktop sets them: Xft.dpi over 96, anything
// else (none, no number, not positive) 1.
TEST_F(SystemScaleX11, IsTheXftDpiResourceOver96) {
    struct Case {
        const char* resources;  // null: the root window holds none
        double scale;
    };
    // 144 / 96 gives 1.5, found between two other resources. "*.dpi" is a wildcard that also
    // matches Xft.dpi, so 288 gives 3. A negative value falls back to 1 rather than giving -2, and
    // an unrelated resource changes nothing.
    const Case cases[] = {{nullptr, 1.0},
                          {"Xft.dpi:\t192\n", 2.0},
                          {"Xft.antialias:\t1\nXft.dpi:\t144\nXft.hinting:\t1\n", 1.5},
                          {"*.dpi:\t288\n", 3.0},
                          {"Xft.dpi:\t96\n", 1.0},
                          {"Xft.dpi:\tlarge\n", 1.0},
                          {"Xft.dpi:\t-192\n", 1.0},
                          {"Xcursor.size:\t48\n", 1.0}};
    const Window parent = createTopLevel(0, 0, 10, 10);
    // Every case rewrites the same property on the same server, so a scale remembered from an
    // earlier call would fail: after 192 gives 2, 144 has to give 1.5.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.resources ? c.resources : "none");
        if (c.resources)
            XChangeProperty(display(), root(), XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(c.resources),
                            static_cast<int>(std::strlen(c.resources)));
        else
            XDeleteProperty(display(), root(), XA_RESOURCE_MANAGER);
        // The property must have reached the server before systemScale() looks, whichever
        // connection it uses.
        XSync(display(), False);
        // An exact comparison is sound here, because 1, 1.5, 2 and 3 are all exact in binary.
        EXPECT_EQ(systemScale(reinterpret_cast<void*>(parent)), c.scale);
    }
    // The property belongs to the root window and would outlast this test, giving later windows on
    // the same server a scale they did not ask for.
    XDeleteProperty(display(), root(), XA_RESOURCE_MANAGER);
    XSync(display(), False);
}

}  // namespace
}  // namespace editortest
