// The VST3 editor view at the host's content scales (1, 1.5, 2 and 3) in
// real windows on an X server of each test's own, large enough for the 3x
// panel, served by the host's run loop: the size getSize reports and the
// window's own, the picture against the off-screen render at that scale and,
// at 2x and 3x, against the reference pictures; a drag of d pixels at scale
// s moving the value as d / s does at 1; a scale given while attached
// resizing the window through IPlugFrame::resizeView.

// Before the X11 headers, whose None and Bool macros would break it.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/parameter_ids.h"
#include "gui/scale.h"
#include "tests/support/scaled_picture.h"
#include "tests/support/wideon_render.h"
#include "tests/support/x_pointer.h"
#include "tests/support/xvfb_server.h"
#include "tests/vst3/vst3_instance.h"
#include "tests/vst3/vst3_view_host.h"

namespace vst3test {
namespace {

using editortest::differingFromReference;
using editortest::kHostScales;
using editortest::panelSizeAt;
using editortest::setDesktopDpi;
using editortest::XvfbServer;
using Size = std::pair<int, int>;

Size panelSize(double s) { return panelSizeAt(s); }
Size sizeOf(const ViewRect& r) { return {r.right - r.left, r.bottom - r.top}; }

// One instance's view attached in a host window on the test's server.
class ScaledView {
public:
    // scale 0: the host gives none.
    ScaledView(IComponent* component, Display* x, double scale) : instance(component), x(x) {
        parent = XCreateSimpleWindow(x, DefaultRootWindow(x), 0, 0, 1600, 1200, 0, 0, 0);
        XSelectInput(x, parent, SubstructureNotifyMask);
        XMapWindow(x, parent);
        XSync(x, False);
        view = static_cast<IPlugView*>(instance.controller->vtbl->createView(instance.controller, "editor"));
        EXPECT_NE(view, nullptr);
        EXPECT_EQ(view->vtbl->setFrame(view, host.frame()), kResultOk);
        if (scale != 0) {
            EXPECT_EQ(setScale(scale), kResultOk);
        }
        ViewRect rect{};
        EXPECT_EQ(view->vtbl->getSize(view, &rect), kResultOk);
        reported = sizeOf(rect);
        EXPECT_EQ(view->vtbl->attached(view, reinterpret_cast<void*>(parent), "X11EmbedWindowID"), kResultOk);
        XEvent event;
        do {
            XWindowEvent(x, parent, SubstructureNotifyMask, &event);
        } while (event.type != MapNotify);
        editor = event.xmap.window;
        host.run(3);
    }
    ~ScaledView() {
        view->vtbl->removed(view);
        view->vtbl->setFrame(view, nullptr);
        view->vtbl->release(view);
        XDestroyWindow(x, parent);
        XSync(x, False);
    }

    tresult setScale(double s) { return setContentScale(view, s); }
    Size windowSize() {
        XWindowAttributes attributes{};
        if (!XGetWindowAttributes(x, editor, &attributes)) return {};
        return {attributes.width, attributes.height};
    }
    // Turns of the run loop until the window shows the off-screen render at
    // that scale; the window's pixels then.
    std::vector<uint32_t> pictureAt(double s, size_t* differing) {
        return editortest::pictureWhenShown(x, editor, s, differing, [this] { host.runOnce(); });
    }
    void pointerTo(int px, int py) {
        editortest::Pointer(x, editor).moveTo(px, py);
        host.run(3);
    }
    void button(bool down) {
        editortest::Pointer(x, editor).button(down);
        host.run(3);
    }

    Instance instance;
    Display* x;
    Window parent = 0, editor = 0;
    HostFrame host;
    IPlugView* view = nullptr;
    Size reported;
};

class Vst3EditorAtAScale : public Vst3Test, public testing::WithParamInterface<double> {
protected:
    void SetUp() override {
        Vst3Test::SetUp();
        if (HasFatalFailure()) return;
        if (!XvfbServer::installed()) GTEST_SKIP() << "no Xvfb";
        server = std::make_unique<XvfbServer>("1600x1200x24");  // the view's DISPLAY too
        x = XOpenDisplay(server->display().c_str());
        ASSERT_NE(x, nullptr);
    }
    void TearDown() override {
        if (x) XCloseDisplay(x);
        Vst3Test::TearDown();
    }

    // The side gain's normalised value after a press at 1x x `press1x` and
    // a drag to what is `to1x` at 1x: at scale s, (to1x - press1x) s pixels.
    double dragValue(double s, int press1x, int to1x) {
        ScaledView view(createComponent(), x, s);
        editortest::dragAlongSideGain(view, s, press1x, to1x);
        return view.instance.controller->vtbl->getParamNormalized(view.instance.controller, kSideGain);
    }

    std::unique_ptr<XvfbServer> server;
    Display* x = nullptr;
};

TEST_P(Vst3EditorAtAScale, SizeReportedWindowAndPicture) {
    const double s = GetParam();
    ScaledView view(createComponent(), x, s);
    EXPECT_EQ(view.reported, panelSize(s));
    EXPECT_EQ(view.windowSize(), panelSize(s));
    EXPECT_TRUE(view.host.resizes.empty()) << "the size was the host's own";
    size_t differing = 0;
    const std::vector<uint32_t> picture = view.pictureAt(s, &differing);
    EXPECT_EQ(differing, 0u);
    if (s == 2.0 || s == 3.0) {
        EXPECT_EQ(differingFromReference(picture, static_cast<int>(s)), 0u);
    }
}

TEST_P(Vst3EditorAtAScale, ADragOfDPixelsMovesAsDOverSAtOne) {
    const double s = GetParam();
    for (const auto& [press, to] : {std::pair{150, 210}, std::pair{300, 120}, std::pair{78, 428}}) {
        SCOPED_TRACE(testing::Message() << "press " << press << " to " << to);
        const double atOne = dragValue(1.0, press, to);
        EXPECT_EQ(dragValue(s, press, to), atOne);
    }
}

// Attached at 1, then the host's scale: the same window at the new size,
// the frame asked for it, the picture of that scale; back to 1 likewise.
TEST_P(Vst3EditorAtAScale, AScaleWhileAttachedResizesThroughResizeView) {
    const double s = GetParam();
    ScaledView view(createComponent(), x, 0);
    const Window before = view.editor;
    ASSERT_EQ(view.setScale(s), kResultOk);
    view.host.run(3);
    XSync(x, False);
    std::vector<Size> asked;
    for (const ViewRect& r : view.host.resizes) asked.push_back(sizeOf(r));
    using Sizes = std::vector<Size>;
    EXPECT_EQ(asked, s == 1.0 ? Sizes{} : Sizes{panelSize(s)});
    Window rootReturn = 0, parentReturn = 0, *children = nullptr;
    unsigned count = 0;
    ASSERT_TRUE(XQueryTree(x, view.parent, &rootReturn, &parentReturn, &children, &count));
    EXPECT_EQ(count, 1u);
    if (count == 1) {
        EXPECT_EQ(children[0], before) << "the same window";
    }
    if (children) XFree(children);
    EXPECT_EQ(view.windowSize(), panelSize(s));
    size_t differing = 0;
    view.pictureAt(s, &differing);
    EXPECT_EQ(differing, 0u);
    ASSERT_EQ(view.setScale(1.0), kResultOk);
    view.host.run(3);
    XSync(x, False);
    asked.clear();
    for (const ViewRect& r : view.host.resizes) asked.push_back(sizeOf(r));
    const Sizes both{panelSize(s), panelSize(1.0)};
    EXPECT_EQ(asked, s == 1.0 ? Sizes{} : both);
    EXPECT_EQ(view.windowSize(), panelSize(1.0));
    view.pictureAt(1.0, &differing);
    EXPECT_EQ(differing, 0u);
}

// The desktop's Xft.dpi changed while the view is attached: with no scale
// of the host's, the panel follows it in the same window and asks the frame
// to resize; a scale the host gave, even 1, stays.
using Vst3EditorDesktopScale = Vst3EditorAtAScale;
TEST_F(Vst3EditorDesktopScale, FollowsXftDpiWhileAttachedUnlessTheHostGaveAScale) {
    for (bool hostGivesOne : {false, true}) {
        SCOPED_TRACE(hostGivesOne ? "the host gives 1" : "the host gives none");
        setDesktopDpi(x, 0);
        ScaledView view(createComponent(), x, hostGivesOne ? 1.0 : 0);
        const Window before = view.editor;
        std::vector<Size> wanted;
        for (int dpi : {192, 144, 96}) {
            SCOPED_TRACE(dpi);
            setDesktopDpi(x, dpi);
            view.host.run(3);
            XSync(x, False);
            const double s = hostGivesOne ? 1.0 : dpi / 96.0;
            if (!hostGivesOne) wanted.push_back(panelSize(s));
            std::vector<Size> asked;
            for (const ViewRect& r : view.host.resizes) asked.push_back(sizeOf(r));
            EXPECT_EQ(asked, wanted);
            EXPECT_EQ(view.editor, before);
            EXPECT_EQ(view.windowSize(), panelSize(s));
            size_t differing = 0;
            view.pictureAt(s, &differing);
            EXPECT_EQ(differing, 0u);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(HostScales, Vst3EditorAtAScale, testing::ValuesIn(kHostScales),
                         [](const testing::TestParamInfo<double>& info) {
                             return "x" + std::to_string(static_cast<int>(info.param * 100));
                         });

}  // namespace
}  // namespace vst3test
