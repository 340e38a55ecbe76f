// The editor view shown by our test host on the session's X display (run
// under xvfb-run; skipped without DISPLAY): attached inside the host's
// window and served only by the host's run loop, drawn as the VST 2.4
// editor is, real pointer drags (XTest) reported as beginEdit, performEdit
// and endEdit, the host's changes shown on the sliders, and the run loop's
// handlers given back at removed, mid-drag too.

// Before the X11 headers, whose None and Bool macros would break it.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/un.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/parameter_ids.h"
#include "plugin/wideon.h"
#include "tests/support/wideon_render.h"
#include "tests/support/xvfb_server.h"
#include "tests/vst3/vst3_gesture_checks.h"
#include "tests/vst3/vst3_instance.h"
#include "tests/vst3/vst3_view_host.h"

namespace vst3test {
namespace {

using editortest::differingPixels;
using editortest::offscreenRender;
using editortest::shown;

constexpr int kRow2 = 28 + 2 * 54 + 24;  // the middle of row 2's slider
constexpr int kRow2Start = 79 + 70;      // where row 2's slider reads 0.2

// The descriptor is a connection to an X server: its local socket, or its
// TCP port (6000 and up) for a display reached over the network.
bool isXConnection(int fd) {
    sockaddr_storage peer{};
    socklen_t length = sizeof peer;
    if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &length) != 0) return false;
    if (peer.ss_family == AF_INET || peer.ss_family == AF_INET6) {
        const in_port_t port = peer.ss_family == AF_INET ? reinterpret_cast<sockaddr_in&>(peer).sin_port
                                                         : reinterpret_cast<sockaddr_in6&>(peer).sin6_port;
        return ntohs(port) >= 6000 && ntohs(port) < 6100;
    }
    if (peer.ss_family != AF_UNIX) return false;
    const auto& local = reinterpret_cast<sockaddr_un&>(peer);
    // An abstract socket's name starts with a zero byte.
    const std::string name(local.sun_path + (local.sun_path[0] == 0 ? 1 : 0));
    return name.find(".X11-unix/X") != std::string::npos;
}

class Vst3EditorWithADisplay : public Vst3Test {
protected:
    void SetUp() override {
        Vst3Test::SetUp();
        if (HasFatalFailure()) return;
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: run under xvfb-run";
        x = XOpenDisplay(nullptr);
        ASSERT_NE(x, nullptr) << "cannot connect to " << std::getenv("DISPLAY");
        parent = topLevel();
        component = createComponent();
        ASSERT_NE(component, nullptr);
        ASSERT_EQ(component->vtbl->initialize(component, nullptr), kResultOk);
        IEditController* e = controller();
        ASSERT_NE(e, nullptr);
        ASSERT_EQ(e->vtbl->setComponentHandler(e, &handler), kResultOk);
        view = static_cast<IPlugView*>(e->vtbl->createView(e, "editor"));
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(view->vtbl->setFrame(view, host.frame()), kResultOk);
    }
    void TearDown() override {
        if (view) {
            view->vtbl->removed(view);
            view->vtbl->setFrame(view, nullptr);
            view->vtbl->release(view);
        }
        if (component) {
            EXPECT_EQ(releaseInstance(), 0u) << "the instance is still held";
        }
        EXPECT_EQ(handler.refs, 0);
        EXPECT_EQ(host.frameRefs, 0);
        EXPECT_EQ(host.runLoopRefs, 0);
        if (x) XCloseDisplay(x);
        Vst3Test::TearDown();
    }

    // A mapped top-level window, ready when this returns; it reports the
    // windows made and destroyed inside it.
    Window topLevel() {
        const int screen = DefaultScreen(x);
        const Window w = XCreateSimpleWindow(x, DefaultRootWindow(x), 0, 0, 512, 384, 0, BlackPixel(x, screen),
                                             WhitePixel(x, screen));
        XSelectInput(x, w, StructureNotifyMask | SubstructureNotifyMask);
        XMapWindow(x, w);
        XEvent event;
        do {
            XWindowEvent(x, w, StructureNotifyMask, &event);
        } while (event.type != MapNotify);
        return w;
    }

    // The windows inside `w` now.
    std::vector<Window> children(Window w) {
        XSync(x, False);
        Window rootReturn = 0, parentReturn = 0, *list = nullptr;
        unsigned count = 0;
        std::vector<Window> found;
        if (XQueryTree(x, w, &rootReturn, &parentReturn, &list, &count)) found.assign(list, list + count);
        if (list) XFree(list);
        return found;
    }

    // Whether a window was made inside `w` since the last call. The view
    // makes its window with a round trip to the server, so its CreateNotify
    // has come by the time our own round trip returns.
    bool windowMadeIn(Window w) {
        XSync(x, False);
        bool made = false;
        XEvent event;
        while (XCheckWindowEvent(x, w, SubstructureNotifyMask, &event)) made |= event.type == CreateNotify;
        return made;
    }
    // Waits until a window made inside `w` is destroyed again.
    void waitForWindowMadeAndGone(Window w) {
        Window made = 0;
        XEvent event;
        do {
            XWindowEvent(x, w, SubstructureNotifyMask, &event);
            if (event.type == CreateNotify) made = event.xcreatewindow.window;
        } while (!(made && event.type == DestroyNotify && event.xdestroywindow.window == made));
    }

    // Attaches the view in the host's window and waits until its own window
    // inside is shown.
    void attach() {
        ASSERT_EQ(view->vtbl->attached(view, reinterpret_cast<void*>(parent), "X11EmbedWindowID"), kResultOk);
        XEvent event;
        do {
            XWindowEvent(x, parent, SubstructureNotifyMask, &event);
        } while (event.type != MapNotify);
        editor = event.xmap.window;
    }

    void waitForEditorDestroyed() {
        XEvent event;
        do {
            XWindowEvent(x, parent, SubstructureNotifyMask, &event);
        } while (!(event.type == DestroyNotify && event.xdestroywindow.window == editor));
    }

    // Real input through the server, in the editor window's coordinates;
    // then a few turns of the host's run loop.
    void pointerTo(int px, int py, bool descriptors = true, bool timers = true) {
        XTestFakeMotionEvent(x, DefaultScreen(x), editorLeft + px, editorTop + py, CurrentTime);
        XSync(x, False);
        served->run(3, descriptors, timers);
    }
    void button(bool down, bool descriptors = true, bool timers = true) {
        XTestFakeButtonEvent(x, 1, down ? True : False, CurrentTime);
        XSync(x, False);
        served->run(3, descriptors, timers);
    }
    void findEditorOrigin() {
        Window ignored;
        XTranslateCoordinates(x, editor, DefaultRootWindow(x), 0, 0, &editorLeft, &editorTop, &ignored);
    }

    // Turns of the run loop until the editor shows the VST 2.4 editor's
    // picture for that state; the number of pixels still differing.
    size_t differingFromVst2(void (*prepare)(Wideon&), bool descriptors = true, bool timers = true) {
        const std::vector<uint32_t> expected = offscreenRender(prepare);
        size_t differing = 0;
        for (int turn = 0; turn < 200; ++turn) {
            served->runOnce(descriptors, timers);
            XSync(x, False);
            differing = differingPixels(shown(x, editor), expected);
            if (differing == 0) break;
        }
        return differing;
    }

    // Row 2 dragged from 0.2 to past its right end, and let go.
    void dragRow2(bool descriptors = true, bool timers = true) {
        findEditorOrigin();
        pointerTo(kRow2Start, kRow2, descriptors, timers);
        button(true, descriptors, timers);
        for (int px = 200; px <= 480; px += 70) pointerTo(px, kRow2, descriptors, timers);
        button(false, descriptors, timers);
    }

    IEditController* controller() {
        if (!controllerFace) controllerFace = query<IEditController>(component, kIEditControllerIid);
        return controllerFace;
    }
    // Ends the instance as a host does: terminate, then its faces released;
    // the count the last release answers.
    uint32_t releaseInstance() {
        component->vtbl->terminate(component);
        if (controllerFace) controllerFace->vtbl->release(controllerFace);
        const uint32_t left = component->vtbl->release(component);
        component = nullptr;
        controllerFace = nullptr;
        return left;
    }

    Display* x = nullptr;
    Window parent = 0, editor = 0;
    int editorLeft = 0, editorTop = 0;
    HostFrame host;
    HostFrame* served = &host;  // the run loop the helpers turn
    RecordingHandler handler;
    IComponent* component = nullptr;
    IEditController* controllerFace = nullptr;
    IPlugView* view = nullptr;
};

TEST_F(Vst3EditorWithADisplay, AttachedInsideTheHostsWindowAndDrawnAsTheVst2Editor) {
    attach();
    EXPECT_EQ(children(parent), std::vector<Window>{editor});
    XWindowAttributes attributes{};
    ASSERT_TRUE(XGetWindowAttributes(x, editor, &attributes));
    EXPECT_EQ(attributes.width, 512);
    EXPECT_EQ(attributes.height, 384);
    // The run loop serves the X connection's descriptor and an idle timer.
    ASSERT_EQ(host.events.size(), 1u);
    EXPECT_TRUE(isXConnection(host.events[0].fd)) << host.events[0].fd;
    ASSERT_EQ(host.timers.size(), 1u);
    EXPECT_GT(host.timers[0].milliseconds, 0u);
    EXPECT_EQ(host.runLoopRefs, 1);
    EXPECT_EQ(differingFromVst2([](Wideon&) {}), 0u);
    EXPECT_TRUE(handler.calls.empty()) << handler.text();

    ASSERT_EQ(view->vtbl->removed(view), kResultOk);
    EXPECT_TRUE(host.events.empty());
    EXPECT_TRUE(host.timers.empty());
    EXPECT_EQ(host.handlerRefs, 0);
    EXPECT_EQ(host.runLoopRefs, 0);
    EXPECT_EQ(host.frameRefs, 1) << "the frame is the view's until setFrame";
    waitForEditorDestroyed();
    EXPECT_TRUE(children(parent).empty());
    EXPECT_EQ(view->vtbl->removed(view), kResultFalse) << "removed twice";
}

// A scale while attached: the panel's own window takes the new size, the
// run loop still serving it, and the frame is asked for the size; the same
// scale again asks nothing.
TEST_F(Vst3EditorWithADisplay, AContentScaleWhileAttachedResizesThroughTheFrame) {
    attach();
    void* obj = nullptr;
    ASSERT_EQ(view->vtbl->queryInterface(view, kIPlugViewContentScaleSupportIid, &obj), kResultOk);
    auto* support = static_cast<IPlugViewContentScaleSupport*>(obj);
    ASSERT_EQ(support->vtbl->setContentScaleFactor(support, 2.0f), kResultOk);
    ASSERT_EQ(host.resizes.size(), 1u);
    EXPECT_EQ(host.resizes[0].right - host.resizes[0].left, 1024);
    EXPECT_EQ(host.resizes[0].bottom - host.resizes[0].top, 768);
    EXPECT_EQ(children(parent), std::vector<Window>{editor}) << "the same window";
    XWindowAttributes attributes{};
    ASSERT_TRUE(XGetWindowAttributes(x, editor, &attributes));
    EXPECT_EQ(attributes.width, 1024);
    EXPECT_EQ(attributes.height, 768);
    ASSERT_EQ(host.events.size(), 1u);
    EXPECT_TRUE(isXConnection(host.events[0].fd));
    EXPECT_EQ(host.timers.size(), 1u);
    ASSERT_EQ(support->vtbl->setContentScaleFactor(support, 2.0f), kResultOk);
    EXPECT_EQ(host.resizes.size(), 1u);
    ASSERT_EQ(support->vtbl->setContentScaleFactor(support, 1.0f), kResultOk);
    ASSERT_EQ(host.resizes.size(), 2u);
    EXPECT_EQ(host.resizes[1].right - host.resizes[1].left, 512);
    EXPECT_EQ(differingFromVst2([](Wideon&) {}), 0u);
    support->vtbl->release(support);
}

// No scale from the host: the desktop's (Xft.dpi) when attached, and the
// frame asked for the size. On a server of the test's own, whose resources
// no other test's window sees.
TEST_F(Vst3Test, WithoutTheHostsScaleTheDesktopsWhenAttached) {
    using editortest::XvfbServer;
    if (!XvfbServer::installed()) GTEST_SKIP() << "no Xvfb";
    XvfbServer own;  // the DISPLAY the view's connection opens, for this test
    Display* display = XOpenDisplay(own.display().c_str());
    ASSERT_NE(display, nullptr);
    const char kResources[] = "Xft.dpi:\t144\n";
    XChangeProperty(display, DefaultRootWindow(display), XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(kResources), static_cast<int>(sizeof kResources - 1));
    const Window parent = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 512, 384, 0, 0, 0);
    XMapWindow(display, parent);
    XSync(display, False);
    IComponent* component = createComponent();
    ASSERT_NE(component, nullptr);
    ASSERT_EQ(component->vtbl->initialize(component, nullptr), kResultOk);
    auto* controller = query<IEditController>(component, kIEditControllerIid);
    ASSERT_NE(controller, nullptr);
    auto* view = static_cast<IPlugView*>(controller->vtbl->createView(controller, "editor"));
    ASSERT_NE(view, nullptr);
    HostFrame host;
    ASSERT_EQ(view->vtbl->setFrame(view, host.frame()), kResultOk);
    ASSERT_EQ(view->vtbl->attached(view, reinterpret_cast<void*>(parent), "X11EmbedWindowID"), kResultOk);
    ASSERT_EQ(host.resizes.size(), 1u);
    EXPECT_EQ(host.resizes[0].right - host.resizes[0].left, 768);
    EXPECT_EQ(host.resizes[0].bottom - host.resizes[0].top, 576);
    ViewRect size{};
    ASSERT_EQ(view->vtbl->getSize(view, &size), kResultOk);
    EXPECT_EQ(size.right - size.left, 768);
    EXPECT_EQ(view->vtbl->removed(view), kResultOk);
    view->vtbl->setFrame(view, nullptr);
    EXPECT_EQ(view->vtbl->release(view), 0u);
    component->vtbl->terminate(component);
    controller->vtbl->release(controller);
    EXPECT_EQ(component->vtbl->release(component), 0u);
    XCloseDisplay(display);
}

// The run loop serves the descriptor alone: the X connection's events reach
// the panel through it, and the drag reaches the host as one gesture.
TEST_F(Vst3EditorWithADisplay, ADragIsBeginPerformsAndEndAndTheControllerFollows) {
    attach();
    host.run(3, true, false);
    dragRow2(true, false);
    ASSERT_NO_FATAL_FAILURE(expectSideGainDrag(handler));
    const RecordingHandler::Call& last = handler.calls[handler.calls.size() - 2];
    EXPECT_EQ(controller()->vtbl->getParamNormalized(controller(), kSideGain), last.value);
    // The slider and its text stay where the drag left them.
    EXPECT_EQ(differingFromVst2([](Wideon& effect) { effect.setParameter(kSideGain, 1.0f); }), 0u);
}

// Values the host sets on the controller (a parameter, a program, the
// component's state) show on the sliders from the run loop's timer alone,
// and are not reported back.
struct HostChange {
    const char* what;
    void (*change)(Vst3EditorWithADisplay& test, IEditController* e);
    void (*sameOnVst2)(Wideon& effect);
};

void setTwoParameters(Vst3EditorWithADisplay&, IEditController* e) {
    ASSERT_EQ(e->vtbl->setParamNormalized(e, kPan, 1.0), kResultOk);
    ASSERT_EQ(e->vtbl->setParamNormalized(e, kPanField, 0.0), kResultOk);
}

void selectProgram(Vst3EditorWithADisplay&, IEditController* e) {
    ASSERT_EQ(e->vtbl->setParamNormalized(e, kProgram, 2.0 / 3), kResultOk);
}

constexpr float kStateValues[kNumParams] = {0.25f, 0.75f, 0.125f, 0.9f, 1.0f, 0.3f};

void giveComponentState(Vst3EditorWithADisplay& test, IEditController* e);
void giveState(Vst3EditorWithADisplay& test, IEditController* e);

const HostChange kHostChanges[] = {
    {"setParamNormalized", setTwoParameters,
     [](Wideon& effect) {
         effect.setParameter(kPan, 1.0f);
         effect.setParameter(kPanField, 0.0f);
     }},
    {"the program parameter", selectProgram, [](Wideon& effect) { effect.setProgram(2); }},
    {"setComponentState", giveComponentState,
     [](Wideon& effect) {
         for (int32_t i = 0; i < kNumParams; ++i) effect.setParameter(i, kStateValues[i]);
     }},
    {"the component's setState", giveState,
     [](Wideon& effect) {
         for (int32_t i = 0; i < kNumParams; ++i) effect.setParameter(i, kStateValues[i]);
     }},
};

class Vst3EditorHostChangeWithADisplay : public Vst3EditorWithADisplay,
                                         public ::testing::WithParamInterface<HostChange> {
public:
    // Another instance's state, its values set through a queue as a host
    // sets them, handed to this controller as hosts hand the component's,
    // or to the component itself.
    void componentState(bool toComponent) {
        Instance other(createComponent());
        std::vector<ValueQueue> queues;
        for (int32_t i = 0; i < kNumParams; ++i)
            queues.emplace_back(i, std::vector<std::pair<int32_t, double>>{{0, kStateValues[i]}});
        ParameterChanges changes(queues);
        ProcessData data{};
        data.symbolicSampleSize = kSample32;
        data.inputParameterChanges = &changes;
        ASSERT_EQ(other.processor->vtbl->process(other.processor, data), kResultOk);
        MemoryStream saved;
        ASSERT_EQ(other.component->vtbl->getState(other.component, &saved), kResultOk);
        MemoryStream load(saved.bytes);
        if (toComponent)
            ASSERT_EQ(component->vtbl->setState(component, &load), kResultOk);
        else
            ASSERT_EQ(controller()->vtbl->setComponentState(controller(), &load), kResultOk);
    }
};

void giveComponentState(Vst3EditorWithADisplay& test, IEditController*) {
    static_cast<Vst3EditorHostChangeWithADisplay&>(test).componentState(false);
}

void giveState(Vst3EditorWithADisplay& test, IEditController*) {
    static_cast<Vst3EditorHostChangeWithADisplay&>(test).componentState(true);
}

void PrintTo(const HostChange& c, std::ostream* out) { *out << c.what; }

TEST_P(Vst3EditorHostChangeWithADisplay, ShowsOnTheSlidersAndIsNotReportedBack) {
    attach();
    ASSERT_EQ(differingFromVst2([](Wideon&) {}, false, true), 0u);
    GetParam().change(*this, controller());
    if (HasFatalFailure()) return;
    EXPECT_EQ(differingFromVst2(GetParam().sameOnVst2, false, true), 0u);
    expectNothingReportedBack(handler);
}

INSTANTIATE_TEST_SUITE_P(Vst3, Vst3EditorHostChangeWithADisplay, ::testing::ValuesIn(kHostChanges),
                         [](const ::testing::TestParamInfo<HostChange>& info) {
                             std::string name;
                             for (const char* c = info.param.what; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             return name;
                         });

// The host removes the view while the button is still held on a slider:
// the gesture ends there, once, and nothing reaches the host after.
TEST_F(Vst3EditorWithADisplay, RemovedMidDragEndsTheEditOnce) {
    attach();
    host.run(3);
    findEditorOrigin();
    pointerTo(kRow2Start, kRow2);
    button(true);
    pointerTo(250, kRow2);
    ASSERT_EQ(handler.count("begin", kSideGain), 1) << handler.text();
    ASSERT_EQ(handler.count("end", kSideGain), 0) << handler.text();
    ASSERT_EQ(view->vtbl->removed(view), kResultOk);
    EXPECT_EQ(handler.count("end", kSideGain), 1) << handler.text();
    EXPECT_EQ(handler.calls.back().what, "end");
    EXPECT_TRUE(host.events.empty());
    EXPECT_TRUE(host.timers.empty());
    EXPECT_EQ(host.handlerRefs, 0);
    const size_t atRemoved = handler.calls.size();
    XTestFakeButtonEvent(x, 1, False, CurrentTime);
    for (int px = 300; px <= 480; px += 60)
        XTestFakeMotionEvent(x, DefaultScreen(x), editorLeft + px, editorTop + kRow2, CurrentTime);
    XSync(x, False);
    host.run(3);
    EXPECT_EQ(handler.calls.size(), atRemoved) << handler.text();
    expectOneGestureOnTheSideGainAlone(handler);
    // Attached again, the view works as before.
    attach();
    dragRow2();
    EXPECT_EQ(handler.count("begin", kSideGain), 2) << handler.text();
    EXPECT_EQ(handler.count("end", kSideGain), 2) << handler.text();
}

// A host that releases the view while it is still attached, its run loop
// holding no references on the handlers: the view is removed first, the
// gesture held ends, and the run loop has its handlers back.
TEST_F(Vst3EditorWithADisplay, ReleasedWhileAttachedIsRemovedFirst) {
    HostFrame lightHost(true, false, false);
    ASSERT_EQ(view->vtbl->setFrame(view, lightHost.frame()), kResultOk);
    served = &lightHost;
    attach();
    lightHost.run(3);
    host.run(3);
    findEditorOrigin();
    pointerTo(kRow2Start, kRow2);
    button(true);
    pointerTo(250, kRow2);
    ASSERT_EQ(handler.count("begin", kSideGain), 1) << handler.text();
    EXPECT_EQ(view->vtbl->release(view), 0u);
    view = nullptr;
    // Without its end the window would not go either: waiting would not end.
    ASSERT_EQ(handler.count("end", kSideGain), 1) << handler.text();
    EXPECT_TRUE(lightHost.events.empty());
    EXPECT_TRUE(lightHost.timers.empty());
    EXPECT_EQ(lightHost.frameRefs, 0);
    EXPECT_EQ(lightHost.runLoopRefs, 0);
    waitForEditorDestroyed();
    button(false);
}

// The same with a run loop that holds a reference on each handler while it
// is registered, as real ones do: the handlers' references are their own,
// so the host's last release of the view frees it there and then, its
// handlers are given back, and the controller makes a view again.
TEST_F(Vst3EditorWithADisplay, ReleasedWhileAttachedIsFreedThoughTheRunLoopHoldsItsHandlers) {
    attach();
    host.run(3);
    ASSERT_EQ(host.handlerRefs, 2) << "a run loop that holds what it serves";
    findEditorOrigin();
    pointerTo(kRow2Start, kRow2);
    button(true);
    pointerTo(250, kRow2);
    ASSERT_EQ(handler.count("begin", kSideGain), 1) << handler.text();
    IPlugView* released = view;
    view = nullptr;
    EXPECT_EQ(released->vtbl->release(released), 0u) << "the view keeps itself alive";
    // Without its end the window would not go either: waiting would not end.
    ASSERT_EQ(handler.count("end", kSideGain), 1) << handler.text();
    EXPECT_TRUE(host.events.empty());
    EXPECT_TRUE(host.timers.empty());
    EXPECT_EQ(host.handlerRefs, 0);
    EXPECT_EQ(host.frameRefs, 0);
    EXPECT_EQ(host.runLoopRefs, 0);
    waitForEditorDestroyed();
    button(false);
    host.run(3);
    view = static_cast<IPlugView*>(controller()->vtbl->createView(controller(), "editor"));
    ASSERT_NE(view, nullptr) << "no view after the first was released";
    ASSERT_EQ(view->vtbl->setFrame(view, host.frame()), kResultOk);
    attach();
    EXPECT_EQ(host.events.size(), 1u);
    EXPECT_EQ(host.timers.size(), 1u);
}

// A host whose run loop comes from the frame alone (its context offers none,
// as Ardour's and most Linux hosts'): a program chosen through the
// controller is told (restartComponent) from that run loop while the view
// is attached, never inside the host's own set; once the view is removed,
// nothing of the controller's is left with the run loop.
TEST_F(Vst3EditorWithADisplay, AProgramChosenThroughTheControllerIsToldFromTheFramesRunLoop) {
    attach();
    host.run(3);
    IEditController* e = controller();
    ASSERT_EQ(e->vtbl->setParamNormalized(e, kProgram, 2.0 / 3), kResultOk);
    EXPECT_TRUE(handler.calls.empty()) << "told inside the host's set: " << handler.text();
    host.run(20);
    ASSERT_EQ(handler.calls.size(), 1u) << handler.text();
    EXPECT_EQ(handler.calls[0].what, "restart");
    EXPECT_EQ(handler.calls[0].value, kParamValuesChanged);
    host.run(20);
    EXPECT_EQ(handler.calls.size(), 1u) << "told once: " << handler.text();

    ASSERT_EQ(view->vtbl->removed(view), kResultOk);
    EXPECT_TRUE(host.events.empty());
    EXPECT_TRUE(host.timers.empty());
    EXPECT_EQ(host.handlerRefs, 0);
    EXPECT_EQ(host.runLoopRefs, 0);
    waitForEditorDestroyed();
    // The frame's run loop has no part in the controller now; the next
    // selection is told once a view is attached again.
    ASSERT_EQ(e->vtbl->setParamNormalized(e, kProgram, 1.0 / 3), kResultOk);
    host.run(20);
    EXPECT_EQ(handler.calls.size(), 1u) << handler.text();
    attach();
    host.run(20);
    EXPECT_EQ(handler.count("restart", 0), 2) << handler.text();
}

// A host that removes and releases the view from inside the view's own
// report of a move, as a host closing the editor on a gesture may: the
// gesture ends once, nothing else reaches the host, and the run loop goes on.
TEST_F(Vst3EditorWithADisplay, RemovedAndReleasedFromInsideAPerformEdit) {
    attach();
    host.run(3);
    handler.onCall = [&](const RecordingHandler::Call& call) {
        if (call.what != "perform" || !view) return;
        IPlugView* closing = view;
        view = nullptr;
        EXPECT_EQ(closing->vtbl->removed(closing), kResultOk);
        closing->vtbl->setFrame(closing, nullptr);
        closing->vtbl->release(closing);
    };
    dragRow2();
    EXPECT_EQ(view, nullptr) << "no move was reported";
    EXPECT_EQ(handler.count("begin", kSideGain), 1) << handler.text();
    EXPECT_EQ(handler.count("perform", kSideGain), 1) << handler.text();
    EXPECT_EQ(handler.count("end", kSideGain), 1) << handler.text();
    EXPECT_EQ(handler.calls.size(), 3u) << handler.text();
    EXPECT_TRUE(host.events.empty());
    EXPECT_TRUE(host.timers.empty());
    EXPECT_EQ(host.handlerRefs, 0);
    host.run(3);
}

// Attaching is refused, with no window made in the host's and nothing
// registered, for another window type, a frame without a run loop (or none)
// and a parent that does not exist; a run loop that takes no handlers is
// found out only once the window is there, which is then taken down again.
// A second attach is refused too; then the view attaches as usual.
struct Refusal {
    const char* what;
    const char* type;
    bool offersRunLoop;
    bool refuseRegistrations;
    bool withFrame;
    bool parentDestroyed;
    bool windowComesAndGoes;
};

const Refusal kRefusals[] = {
    {"HWND", "HWND", true, false, true, false, false},
    {"NSView", "NSView", true, false, true, false, false},
    {"no type", nullptr, true, false, true, false, false},
    {"a frame without a run loop", "X11EmbedWindowID", false, false, true, false, false},
    {"no frame", "X11EmbedWindowID", true, false, false, false, false},
    {"a parent that no longer exists", "X11EmbedWindowID", true, false, true, true, false},
    {"a run loop that takes no handlers", "X11EmbedWindowID", true, true, true, false, true},
};

TEST_F(Vst3EditorWithADisplay, AttachRefusedLeavesNothing) {
    for (const Refusal& r : kRefusals) {
        SCOPED_TRACE(r.what);
        HostFrame other(r.offersRunLoop, r.refuseRegistrations);
        ASSERT_EQ(view->vtbl->setFrame(view, r.withFrame ? other.frame() : nullptr), kResultOk);
        const Window into = r.parentDestroyed ? topLevel() : parent;
        if (r.parentDestroyed) XDestroyWindow(x, into);
        windowMadeIn(parent);
        EXPECT_EQ(view->vtbl->attached(view, reinterpret_cast<void*>(into), r.type), kResultFalse);
        if (r.windowComesAndGoes)
            waitForWindowMadeAndGone(parent);
        else
            EXPECT_FALSE(windowMadeIn(parent)) << "a window made for nothing";
        EXPECT_TRUE(other.events.empty());
        EXPECT_TRUE(other.timers.empty());
        EXPECT_EQ(other.handlerRefs, 0);
        EXPECT_EQ(other.runLoopRefs, 0);
        EXPECT_EQ(view->vtbl->removed(view), kResultFalse) << "removed after a refused attach";
        ASSERT_EQ(view->vtbl->setFrame(view, nullptr), kResultOk);
    }
    EXPECT_TRUE(children(parent).empty());

    ASSERT_EQ(view->vtbl->setFrame(view, host.frame()), kResultOk);
    attach();
    EXPECT_EQ(view->vtbl->attached(view, reinterpret_cast<void*>(parent), "X11EmbedWindowID"), kResultFalse)
        << "attached twice";
    EXPECT_EQ(children(parent), std::vector<Window>{editor});
    EXPECT_EQ(host.events.size(), 1u);
    EXPECT_EQ(host.timers.size(), 1u);
    EXPECT_EQ(differingFromVst2([](Wideon&) {}), 0u);
}

// The host releases the controller while the view is still shown: the view
// goes on (its gestures reach no handler, as the controller gave its
// handler back at terminate) until the host removes and releases it.
TEST_F(Vst3EditorWithADisplay, AViewOutlivesItsController) {
    attach();
    host.run(3);
    EXPECT_EQ(releaseInstance(), 1u) << "the view's reference on the controller";
    EXPECT_EQ(handler.refs, 0);
    dragRow2();
    EXPECT_TRUE(handler.calls.empty()) << handler.text();
    EXPECT_EQ(differingFromVst2([](Wideon& effect) { effect.setParameter(kSideGain, 1.0f); }), 0u);
    ASSERT_EQ(view->vtbl->removed(view), kResultOk);
    ASSERT_EQ(view->vtbl->setFrame(view, nullptr), kResultOk);
    EXPECT_EQ(view->vtbl->release(view), 0u);
    view = nullptr;
}

}  // namespace
}  // namespace vst3test
