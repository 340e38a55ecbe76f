// The editor view on Windows (under Wine, with the X server
// scripts/wine-tests.sh starts): attached inside a window of the host's with
// a frame that offers no run loop, as Windows hosts give none, served only by
// the host's message loop; drawn as the VST 2.4 DLL's editor is (and its
// picture written for the comparison with the Linux render); mouse messages
// posted to it reported as beginEdit, performEdit and endEdit; the host's
// changes shown from the view's own timer; removed mid-drag; refusals.
#include <windows.h>

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/parameter_ids.h"
#include "tests/support/loaded_module.h"
#include "tests/system/windows/host_window.h"
#include "tests/system/windows/posted_drag.h"
#include "tests/system/windows/editor_picture.h"
#include "tests/vst3/vst3_gesture_checks.h"
#include "tests/vst3/vst3_instance.h"
#include "tests/vst3/vst3_view_host.h"
#include "vst/plugin_abi.h"

namespace vst3test {
namespace {

constexpr int kWidth = wintest::kEditorWidth;
constexpr int kHeight = wintest::kEditorHeight;
constexpr wchar_t kEditorClass[] = L"WideonKitFrame";
constexpr wchar_t kHostClass[] = L"Vst3EditorHostWindow";

// The middle of row 2's slider, and where it reads 0.2, in the editor's coordinates.
constexpr int kRow2 = 28 + 2 * 54 + 24;
constexpr int kRow2Start = 79 + 70;

using wintest::differing;
using wintest::picture;
using wintest::pumpMessages;
using wintest::writePng;

// The host's loop, waiting for messages (the view's timer among them)
// until `done` holds; whether it did before the loop gave up.
bool pumpUntil(const std::function<bool()>& done) {
    for (int round = 0; round < 200; ++round) {
        pumpMessages();
        if (done()) return true;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    }
    return false;
}

// A top-level window of the host's at (x, y), shown or not.
HWND topLevel(int x, int y, bool shown) {
    return wintest::hostTopLevel(kHostClass, L"vst3 editor host", x, y, kWidth, kHeight, shown);
}

// The host's windows, side by side, for the whole program: under Wine a
// shown window's destruction costs seconds. One for the VST3 view, one for
// the VST 2.4 editor it is compared with.
HWND hostWindow() {
    static const HWND window = topLevel(0, 0, true);
    return window;
}
HWND vst2Window() {
    static const HWND window = topLevel(kWidth + 24, 0, true);
    return window;
}

intptr_t VST_CALLBACK vst2Host(AEffect*, int32_t opcode, int32_t, intptr_t, void*, float) {
    return opcode == audioMasterVersion ? 2400 : 0;
}

// The VST 2.4 DLL's editor in a window of its own, its effect prepared as
// given, idled once: what it shows.
std::vector<uint32_t> vst2Picture(const std::function<void(AEffect*)>& prepare) {
    testsupport::LoadedModule dll(WIDEON_VST2_MODULE);
    using Entry = AEffect*(VST_CALLBACK*)(audioMasterCallback);
    AEffect* e = dll.function<Entry>("VSTPluginMain")(vst2Host);
    if (!e) return {};
    e->dispatcher(e, effOpen, 0, 0, nullptr, 0.0f);
    prepare(e);
    const HWND parent = vst2Window();
    e->dispatcher(e, effEditOpen, 0, 0, parent, 0.0f);
    pumpMessages();
    e->dispatcher(e, effEditIdle, 0, 0, nullptr, 0.0f);
    pumpMessages();
    const HWND child = GetWindow(parent, GW_CHILD);
    std::vector<uint32_t> shown = child ? picture(child) : std::vector<uint32_t>{};
    e->dispatcher(e, effEditClose, 0, 0, nullptr, 0.0f);
    e->dispatcher(e, effClose, 0, 0, nullptr, 0.0f);
    pumpMessages();
    return shown;
}

std::vector<uint32_t> vst2Default() {
    static const std::vector<uint32_t> shown = vst2Picture([](AEffect*) {});
    return shown;
}

class Vst3HwndEditor : public Vst3Test {
protected:
    void SetUp() override {
        Vst3Test::SetUp();
        if (HasFatalFailure()) return;
        parent = hostWindow();
        ASSERT_NE(parent, nullptr) << "no window (no X display when the Wine prefix booted?)";
        ASSERT_FALSE(vst2Default().empty()) << "the VST 2.4 editor's picture";
        component = createComponent();
        ASSERT_NE(component, nullptr);
        ASSERT_EQ(component->vtbl->initialize(component, nullptr), kResultOk);
        controller = query<IEditController>(component, kIEditControllerIid);
        ASSERT_NE(controller, nullptr);
        ASSERT_EQ(controller->vtbl->setComponentHandler(controller, &handler), kResultOk);
        view = static_cast<IPlugView*>(controller->vtbl->createView(controller, "editor"));
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(view->vtbl->setFrame(view, frame.frame()), kResultOk);
    }
    void TearDown() override {
        if (view) {
            view->vtbl->removed(view);
            view->vtbl->setFrame(view, nullptr);
            EXPECT_EQ(view->vtbl->release(view), 0u);
        }
        if (component) {
            component->vtbl->terminate(component);
            controller->vtbl->release(controller);
            EXPECT_EQ(component->vtbl->release(component), 0u) << "the instance is still held";
        }
        EXPECT_EQ(handler.refs, 0);
        EXPECT_EQ(frame.frameRefs, 0);
        EXPECT_EQ(frame.runLoopRefs, 0);
        pumpMessages();
        if (parent) {
            EXPECT_EQ(GetWindow(parent, GW_CHILD), nullptr) << "a window left in the host's";
        }
        Vst3Test::TearDown();
    }

    // Attaches the view in the host's window: its own window inside.
    void attach() {
        ASSERT_EQ(view->vtbl->attached(view, parent, "HWND"), kResultOk);
        editor = GetWindow(parent, GW_CHILD);
        ASSERT_NE(editor, nullptr);
        pumpMessages();
    }

    // Waits on the host's loop until the editor shows `expected`; the
    // pixels still differing.
    size_t differingFrom(const std::vector<uint32_t>& expected) {
        size_t count = 0;
        pumpUntil([&] { return (count = differing(picture(editor), expected)) == 0; });
        return count;
    }

    // Row 2 pressed at 0.2, dragged past its right end and let go, as posted
    // mouse messages that the host's loop then dispatches.
    void dragRow2() {
        wintest::postDrag(editor, {kRow2, kRow2Start, 200, 600, 50}, true);
        pumpMessages();
    }

    HWND parent = nullptr;
    HWND editor = nullptr;
    HostFrame frame{false};  // no run loop, as on Windows
    RecordingHandler handler;
    IComponent* component = nullptr;
    IEditController* controller = nullptr;
    IPlugView* view = nullptr;
};

TEST_F(Vst3HwndEditor, AttachedInsideTheHostsWindowAndDrawnAsTheVst2Editor) {
    attach();
    EXPECT_EQ(GetParent(editor), parent);
    EXPECT_NE(GetWindowLongW(editor, GWL_STYLE) & WS_CHILD, 0);
    wchar_t name[64] = {};
    GetClassNameW(editor, name, 64);
    EXPECT_EQ(std::wstring(name), kEditorClass);
    RECT client{};
    GetClientRect(editor, &client);
    EXPECT_EQ(client.right, kWidth);
    EXPECT_EQ(client.bottom, kHeight);
    EXPECT_EQ(GetWindow(editor, GW_HWNDNEXT), nullptr) << "one window in the host's";
    EXPECT_EQ(differingFrom(vst2Default()), 0u);
    // The picture the Linux build compares with its own render
    // (vst3_editor_screenshot_matches_linux).
    EXPECT_TRUE(writePng(picture(editor, true), "vst3-editor-windows.png"));
    EXPECT_TRUE(handler.calls.empty()) << handler.text();

    ASSERT_EQ(view->vtbl->removed(view), kResultOk);
    EXPECT_EQ(GetWindow(parent, GW_CHILD), nullptr) << "the editor's window is gone";
    EXPECT_FALSE(IsWindow(editor));
    EXPECT_EQ(frame.frameRefs, 1) << "the frame is the view's until setFrame";
    EXPECT_EQ(view->vtbl->removed(view), kResultFalse) << "removed twice";
}

TEST_F(Vst3HwndEditor, ADragIsBeginPerformsAndEndAndTheControllerFollows) {
    attach();
    dragRow2();
    ASSERT_NO_FATAL_FAILURE(expectSideGainDrag(handler));
    const double last = handler.calls[handler.calls.size() - 2].value;
    EXPECT_EQ(controller->vtbl->getParamNormalized(controller, kSideGain), last);
    EXPECT_EQ(differingFrom(vst2Picture([](AEffect* e) { e->setParameter(e, kSideGain, 1.0f); })), 0u);
}

// Values the host sets on the controller show on the sliders with no call
// of the host's but its message loop (the view's timer), and are not
// reported back.
struct HostChange {
    const char* what;
    void (*change)(IEditController* e);
    void (*sameOnVst2)(AEffect* e);
};

const HostChange kHostChanges[] = {
    {"setParamNormalized",
     [](IEditController* e) {
         e->vtbl->setParamNormalized(e, kPan, 1.0);
         e->vtbl->setParamNormalized(e, kPanField, 0.0);
     },
     [](AEffect* e) {
         e->setParameter(e, kPan, 1.0f);
         e->setParameter(e, kPanField, 0.0f);
     }},
    {"the program parameter", [](IEditController* e) { e->vtbl->setParamNormalized(e, kProgram, 2.0 / 3); },
     [](AEffect* e) { e->dispatcher(e, effSetProgram, 0, 2, nullptr, 0.0f); }},
};

class Vst3HwndEditorHostChange : public Vst3HwndEditor, public ::testing::WithParamInterface<HostChange> {};

void PrintTo(const HostChange& c, std::ostream* out) { *out << c.what; }

TEST_P(Vst3HwndEditorHostChange, ShowsFromTheViewsTimerAndIsNotReportedBack) {
    attach();
    ASSERT_EQ(differingFrom(vst2Default()), 0u);
    GetParam().change(controller);
    EXPECT_EQ(differingFrom(vst2Picture(GetParam().sameOnVst2)), 0u);
    expectNothingReportedBack(handler);
}

INSTANTIATE_TEST_SUITE_P(Vst3, Vst3HwndEditorHostChange, ::testing::ValuesIn(kHostChanges),
                         [](const ::testing::TestParamInfo<HostChange>& info) {
                             std::string name;
                             for (const char* c = info.param.what; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             return name;
                         });

// The host removes the view with the button still held on a slider: the
// gesture ends there, once, nothing reaches the host after, and the view
// attaches again as before.
TEST_F(Vst3HwndEditor, RemovedMidDragEndsTheEditOnce) {
    attach();
    wintest::postDrag(editor, {kRow2, kRow2Start, 250, 250, 1}, false);
    pumpMessages();
    ASSERT_EQ(handler.count("begin", kSideGain), 1) << handler.text();
    ASSERT_EQ(handler.count("end", kSideGain), 0) << handler.text();
    ASSERT_EQ(view->vtbl->removed(view), kResultOk);
    EXPECT_EQ(handler.count("end", kSideGain), 1) << handler.text();
    EXPECT_EQ(handler.calls.back().what, "end");
    EXPECT_EQ(GetCapture(), nullptr) << "the mouse is let go";
    const size_t atRemoved = handler.calls.size();
    PostMessageW(editor, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(300, kRow2));
    PostMessageW(editor, WM_LBUTTONUP, 0, MAKELPARAM(300, kRow2));
    pumpMessages();
    EXPECT_EQ(handler.calls.size(), atRemoved) << handler.text();
    expectOneGestureOnTheSideGainAlone(handler);
    attach();
    dragRow2();
    EXPECT_EQ(handler.count("begin", kSideGain), 2) << handler.text();
    EXPECT_EQ(handler.count("end", kSideGain), 2) << handler.text();
}

// A host that releases the view still attached with the button held: the
// view is removed first, the gesture ends, its window goes.
TEST_F(Vst3HwndEditor, ReleasedWhileAttachedIsRemovedFirst) {
    attach();
    wintest::postDrag(editor, {kRow2, kRow2Start, 250, 250, 1}, false);
    pumpMessages();
    ASSERT_EQ(handler.count("begin", kSideGain), 1) << handler.text();
    EXPECT_EQ(view->vtbl->release(view), 0u);
    view = nullptr;
    EXPECT_EQ(handler.count("end", kSideGain), 1) << handler.text();
    EXPECT_FALSE(IsWindow(editor));
    EXPECT_EQ(frame.frameRefs, 0);
    pumpMessages();
}

// A host that removes and releases the view from inside the view's own
// report of a move, as a host closing the editor on a gesture may: the view
// lives on until the message returns (its reference on the controller shows
// it), the gesture ends once, nothing else reaches the host, and its loop
// goes on.
TEST_F(Vst3HwndEditor, RemovedAndReleasedFromInsideAPerformEdit) {
    attach();
    // The instance's references: the host's, and the view's.
    auto references = [&] {
        component->vtbl->addRef(component);
        return component->vtbl->release(component);
    };
    const uint32_t withView = references();
    uint32_t afterRelease = 0;
    handler.onCall = [&](const RecordingHandler::Call& call) {
        if (call.what != "perform" || !view) return;
        IPlugView* closing = view;
        view = nullptr;
        EXPECT_EQ(closing->vtbl->removed(closing), kResultOk);
        closing->vtbl->setFrame(closing, nullptr);
        closing->vtbl->release(closing);
        afterRelease = references();
    };
    dragRow2();
    EXPECT_EQ(view, nullptr) << "no move was reported";
    EXPECT_EQ(afterRelease, withView) << "the view was freed inside its own message";
    EXPECT_EQ(references(), withView - 1) << "the view is not freed after the message";
    EXPECT_EQ(handler.count("begin", kSideGain), 1) << handler.text();
    EXPECT_EQ(handler.count("perform", kSideGain), 1) << handler.text();
    EXPECT_EQ(handler.count("end", kSideGain), 1) << handler.text();
    EXPECT_EQ(handler.calls.size(), 3u) << handler.text();
    EXPECT_FALSE(IsWindow(editor));
    pumpMessages();
}

// Attaching is refused, with no window made in the host's, for another
// platform's window type (and none) and a parent that no longer exists; a
// second attach is refused too. A frame is not needed on Windows.
TEST_F(Vst3HwndEditor, AttachRefusedLeavesNothing) {
    const HWND gone = topLevel(0, 0, false);
    DestroyWindow(gone);
    const struct {
        const char* what;
        const char* type;
        HWND into;
    } refusals[] = {
        {"X11EmbedWindowID", "X11EmbedWindowID", parent},
        {"NSView", "NSView", parent},
        {"no type", nullptr, parent},
        {"a parent that no longer exists", "HWND", gone},
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(view->vtbl->attached(view, r.into, r.type), kResultFalse);
        pumpMessages();
        EXPECT_EQ(GetWindow(parent, GW_CHILD), nullptr) << "a window made for nothing";
        EXPECT_EQ(view->vtbl->removed(view), kResultFalse) << "removed after a refused attach";
    }
    ASSERT_EQ(view->vtbl->setFrame(view, nullptr), kResultOk);
    attach();
    EXPECT_EQ(view->vtbl->attached(view, parent, "HWND"), kResultFalse) << "attached twice";
    EXPECT_EQ(GetWindow(editor, GW_HWNDNEXT), nullptr) << "one window in the host's";
    EXPECT_EQ(differingFrom(vst2Default()), 0u);
}

}  // namespace
}  // namespace vst3test
