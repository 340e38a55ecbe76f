// The CLAP editor at the host's scales (1, 1.5, 2 and 3) in real windows on
// an X server of each test's own, large enough for the 3x panel: the size
// get_size reports and the window's own, the picture against the off-screen
// render at that scale and, at 2x and 3x, against the reference pictures; a
// drag of d pixels at scale s moving the value as d / s does at 1; a scale
// given while open resizing the window and asking the host to resize.

// Before the X11 headers, whose None and Bool macros would break it.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/parameter_ids.h"
#include "gui/scale.h"
#include "tests/clap/clap_test_host.h"
#include "tests/support/scaled_picture.h"
#include "tests/support/wideon_render.h"
#include "tests/support/x_pointer.h"
#include "tests/support/xvfb_server.h"

namespace {

using editortest::differingFromReference;
using editortest::kHostScales;
using editortest::setDesktopDpi;
using editortest::XvfbServer;
using Size = std::pair<uint32_t, uint32_t>;

Size panelSize(double s) { return editortest::panelSizeAt<uint32_t>(s); }

// One host window on the test's server, and the editor of an instance in it.
class ScaledEditor {
public:
    // scale 0: the host gives none.
    ScaledEditor(ClapModule& module, Display* display, double scale) : instance(module), display(display) {
        parent = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1600, 1200, 0, 0, 0);
        XMapWindow(display, parent);
        XSync(display, False);
        EXPECT_TRUE(instance.gui->create(instance.plugin, "x11", false));
        if (scale != 0) {
            EXPECT_TRUE(instance.gui->setScale(instance.plugin, scale));
        }
        EXPECT_TRUE(instance.gui->getSize(instance.plugin, &reported.first, &reported.second));
        ClapWindow window{"x11", {}};
        window.x11 = parent;
        EXPECT_TRUE(instance.gui->setParent(instance.plugin, &window));
        EXPECT_TRUE(instance.gui->show(instance.plugin));
        timers();
    }
    ~ScaledEditor() {
        instance.gui->destroy(instance.plugin);
        XDestroyWindow(display, parent);
        XSync(display, False);
    }

    void timers(int times = 3) {
        for (int i = 0; i < times; ++i) instance.host.fireTimers(instance.plugin);
    }
    Window child() {
        Window rootReturn = 0, parentReturn = 0, *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display, parent, &rootReturn, &parentReturn, &children, &count)) return 0;
        const Window only = count == 1 ? children[0] : 0;
        if (children) XFree(children);
        return only;
    }
    Size windowSize() {
        XWindowAttributes attributes{};
        if (!XGetWindowAttributes(display, child(), &attributes)) return {};
        return {static_cast<uint32_t>(attributes.width), static_cast<uint32_t>(attributes.height)};
    }
    // Runs the timer until the window shows the off-screen render at that
    // scale; the window's pixels then.
    std::vector<uint32_t> pictureAt(double s, size_t* differing) {
        return editortest::pictureWhenShown(display, child(), s, differing, [this] { timers(1); });
    }
    void pointerTo(int x, int y) {
        editortest::Pointer(display, parent).moveTo(x, y);
        timers();
    }
    void button(bool down) {
        editortest::Pointer(display, parent).button(down);
        timers();
    }

    ClapInstance instance;
    Display* display;
    Window parent = 0;
    Size reported;
};

class ClapEditorAtAScale : public testing::TestWithParam<double> {
protected:
    void SetUp() override {
        if (!XvfbServer::installed()) GTEST_SKIP() << "no Xvfb";
        server = std::make_unique<XvfbServer>("1600x1200x24");  // the editor's DISPLAY too
        display = XOpenDisplay(server->display().c_str());
        ASSERT_NE(display, nullptr);
    }
    void TearDown() override {
        if (display) XCloseDisplay(display);
    }

    // The side gain after a press at 1x x `press1x` and a drag to what is
    // `to1x` at 1x: at scale s, (to1x - press1x) s physical pixels.
    double dragValue(double s, int press1x, int to1x) {
        ScaledEditor editor(module, display, s);
        editortest::dragAlongSideGain(editor, s, press1x, to1x);
        return editor.instance.value(kSideGain);
    }

    std::unique_ptr<XvfbServer> server;
    Display* display = nullptr;
    ClapModule module;
};

TEST_P(ClapEditorAtAScale, SizeReportedWindowAndPicture) {
    const double s = GetParam();
    ScaledEditor editor(module, display, s);
    EXPECT_EQ(editor.reported, panelSize(s));
    EXPECT_EQ(editor.windowSize(), panelSize(s));
    EXPECT_TRUE(editor.instance.host.resizeRequests.empty()) << "the size was the host's own";
    size_t differing = 0;
    const std::vector<uint32_t> picture = editor.pictureAt(s, &differing);
    EXPECT_EQ(differing, 0u);
    if (s == 2.0 || s == 3.0) {
        EXPECT_EQ(differingFromReference(picture, static_cast<int>(s)), 0u);
    }
}

TEST_P(ClapEditorAtAScale, ADragOfDPixelsMovesAsDOverSAtOne) {
    const double s = GetParam();
    for (const auto& [press, to] : {std::pair{150, 210}, std::pair{300, 120}, std::pair{78, 428}}) {
        SCOPED_TRACE(testing::Message() << "press " << press << " to " << to);
        const double atOne = dragValue(1.0, press, to);
        EXPECT_EQ(dragValue(s, press, to), atOne);
    }
}

// Opened at 1, then the host's scale: the same window at the new size, the
// host asked for it, the picture of that scale; back to 1 likewise.
TEST_P(ClapEditorAtAScale, AScaleWhileOpenResizesThroughRequestResize) {
    const double s = GetParam();
    ScaledEditor editor(module, display, 0);
    const Window before = editor.child();
    ASSERT_TRUE(editor.instance.gui->setScale(editor.instance.plugin, s));
    editor.timers();
    XSync(display, False);
    using Sizes = std::vector<Size>;
    EXPECT_EQ(editor.instance.host.resizeRequests, s == 1.0 ? Sizes{} : Sizes{panelSize(s)});
    EXPECT_EQ(editor.child(), before);
    EXPECT_EQ(editor.windowSize(), panelSize(s));
    size_t differing = 0;
    editor.pictureAt(s, &differing);
    EXPECT_EQ(differing, 0u);
    ASSERT_TRUE(editor.instance.gui->setScale(editor.instance.plugin, 1.0));
    editor.timers();
    XSync(display, False);
    const Sizes both{panelSize(s), panelSize(1.0)};
    EXPECT_EQ(editor.instance.host.resizeRequests, s == 1.0 ? Sizes{} : both);
    EXPECT_EQ(editor.windowSize(), panelSize(1.0));
    editor.pictureAt(1.0, &differing);
    EXPECT_EQ(differing, 0u);
}

// The desktop's Xft.dpi changed while the editor is open: with no scale of
// the host's, the panel follows it in the same window and asks the host to
// resize; a scale the host gave, even 1, stays.
TEST(ClapEditorDesktopScale, FollowsXftDpiWhileOpenUnlessTheHostGaveAScale) {
    if (!XvfbServer::installed()) GTEST_SKIP() << "no Xvfb";
    XvfbServer own("1600x1200x24");  // the editor's DISPLAY too
    Display* display = XOpenDisplay(own.display().c_str());
    ASSERT_NE(display, nullptr);
    ClapModule module;
    for (bool hostGivesOne : {false, true}) {
        SCOPED_TRACE(hostGivesOne ? "the host gives 1" : "the host gives none");
        setDesktopDpi(display, 0);
        ScaledEditor editor(module, display, hostGivesOne ? 1.0 : 0);
        const Window before = editor.child();
        std::vector<Size> wanted;
        for (int dpi : {192, 144, 96}) {
            SCOPED_TRACE(dpi);
            setDesktopDpi(display, dpi);
            editor.timers();
            XSync(display, False);
            const double s = hostGivesOne ? 1.0 : dpi / 96.0;
            if (!hostGivesOne) wanted.push_back(panelSize(s));
            EXPECT_EQ(editor.instance.host.resizeRequests, wanted);
            EXPECT_EQ(editor.child(), before);
            EXPECT_EQ(editor.windowSize(), panelSize(s));
            size_t differing = 0;
            editor.pictureAt(s, &differing);
            EXPECT_EQ(differing, 0u);
        }
    }
    XCloseDisplay(display);
}

INSTANTIATE_TEST_SUITE_P(HostScales, ClapEditorAtAScale, testing::ValuesIn(kHostScales),
                         [](const testing::TestParamInfo<double>& info) {
                             std::string name = "x" + std::to_string(static_cast<int>(info.param * 100));
                             return name;
                         });

}  // namespace
