// The LV2 UI at the host's ui:scaleFactor (1, 1.5, 2 and 3) in real windows
// on an X server of each test's own, large enough for the 3x panel, driven
// by the idle interface: the size told through ui:resize and the window's
// own, the picture against the off-screen render at that scale and, at 2x
// and 3x, against the reference pictures; a drag of d pixels at scale s
// writing what d / s writes at 1; a factor given through the options
// interface while shown resizing the window and telling ui:resize.

// Before the X11 headers, whose None and Bool macros would break it.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <dlfcn.h>
#include <lv2/atom/atom.h>
#include <lv2/core/lv2.h>
#include <lv2/options/options.h>
#include <lv2/ui/ui.h>
#include <lv2/urid/urid.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/parameter_ids.h"
#include "gui/scale.h"
#include "lv2/port_layout.h"
#include "tests/support/loaded_module.h"
#include "tests/support/scaled_picture.h"
#include "tests/support/wideon_render.h"
#include "tests/support/x_pointer.h"
#include "tests/support/xvfb_server.h"

namespace editortest {
namespace {

using Size = std::pair<int, int>;

Size panelSize(double s) { return panelSizeAt(s); }

// Never closed, as a host keeps a UI library it may use again.
const LV2UI_Descriptor* uiDescriptor() {
    static const auto* library = new testsupport::LoadedModule(WIDEON_LV2_BUNDLE "/wideon_ui.so", RTLD_NOW);
    auto entry = library->symbol<const LV2UI_Descriptor* (*)(uint32_t)>("lv2ui_descriptor");
    return entry ? entry(0) : nullptr;
}

// What the host was told: each ui:resize, and the last value written to the side gain's port.
struct HostSide {
    std::vector<Size> resizes;
    float sideGain = -1.0f;
    std::vector<std::string> uris;  // the URID map's, each URI its place from 1

    LV2_URID map(const char* uri) {
        for (size_t i = 0; i < uris.size(); ++i)
            if (uris[i] == uri) return static_cast<LV2_URID>(i + 1);
        uris.push_back(uri);
        return static_cast<LV2_URID>(uris.size());
    }
    static LV2_URID mapUri(LV2_URID_Map_Handle handle, const char* uri) {
        return static_cast<HostSide*>(handle)->map(uri);
    }
    static int resize(LV2UI_Feature_Handle handle, int width, int height) {
        static_cast<HostSide*>(handle)->resizes.push_back({width, height});
        return 0;
    }
    static void write(LV2UI_Controller controller, uint32_t port, uint32_t size, uint32_t, const void* buffer) {
        if (port == controlPort(kSideGain) && size == sizeof(float))
            std::memcpy(&static_cast<HostSide*>(controller)->sideGain, buffer, size);
    }
};

// The UI of the bundle shown in a host window on the test's server.
class ScaledUi {
public:
    // scale 0: the host gives none.
    ScaledUi(Display* x, double scale) : x(x) {
        parent = XCreateSimpleWindow(x, DefaultRootWindow(x), 0, 0, 1600, 1200, 0, 0, 0);
        XMapWindow(x, parent);
        XSync(x, False);
        factor = static_cast<float>(scale);
        const LV2_Options_Option options[] = {
            {LV2_OPTIONS_INSTANCE, 0, host.map(LV2_UI__scaleFactor), sizeof(float), host.map(LV2_ATOM__Float), &factor},
            {LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr}};
        const LV2_Feature parentFeature{LV2_UI__parent, reinterpret_cast<void*>(parent)};
        const LV2_Feature idleFeature{LV2_UI__idleInterface, nullptr};
        const LV2_Feature mapFeature{LV2_URID__map, &map};
        const LV2_Feature optionsFeature{LV2_OPTIONS__options, const_cast<LV2_Options_Option*>(options)};
        const LV2_Feature resizeFeature{LV2_UI__resize, &resize};
        const LV2_Feature* withScale[] = {&parentFeature,  &idleFeature,   &mapFeature,
                                          &optionsFeature, &resizeFeature, nullptr};
        const LV2_Feature* without[] = {&parentFeature, &idleFeature, &mapFeature, &resizeFeature, nullptr};
        LV2UI_Widget widget = nullptr;
        ui = uiDescriptor()->instantiate(uiDescriptor(), "urn:tessel-studio:wideon", WIDEON_LV2_BUNDLE "/",
                                         HostSide::write, &host, &widget, scale != 0 ? withScale : without);
        EXPECT_NE(ui, nullptr);
        window = static_cast<Window>(reinterpret_cast<uintptr_t>(widget));
        idleInterface = static_cast<const LV2UI_Idle_Interface*>(uiDescriptor()->extension_data(LV2_UI__idleInterface));
        idle();
    }
    ~ScaledUi() {
        if (ui) uiDescriptor()->cleanup(ui);
        XDestroyWindow(x, parent);
        XSync(x, False);
    }

    void idle(int times = 3) {
        for (int i = 0; i < times && ui; ++i) idleInterface->idle(ui);
    }
    uint32_t setScale(float s) {
        auto* options =
            static_cast<const LV2_Options_Interface*>(uiDescriptor()->extension_data(LV2_OPTIONS__interface));
        const LV2_Options_Option set[] = {
            {LV2_OPTIONS_INSTANCE, 0, host.map(LV2_UI__scaleFactor), sizeof(float), host.map(LV2_ATOM__Float), &s},
            {LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr}};
        return options->set(ui, set);
    }
    Size windowSize() {
        XWindowAttributes attributes{};
        if (!XGetWindowAttributes(x, window, &attributes)) return {};
        return {attributes.width, attributes.height};
    }
    // Idles until the window shows the off-screen render at that scale; the
    // window's pixels then.
    std::vector<uint32_t> pictureAt(double s, size_t* differing) {
        return pictureWhenShown(x, window, s, differing, [this] { idle(1); });
    }
    void pointerTo(int px, int py) {
        Pointer(x, window).moveTo(px, py);
        idle();
    }
    void button(bool down) {
        Pointer(x, window).button(down);
        idle();
    }

    Display* x;
    HostSide host;
    LV2_URID_Map map{&host, HostSide::mapUri};
    LV2UI_Resize resize{&host, HostSide::resize};
    float factor = 0;
    Window parent = 0, window = 0;
    LV2UI_Handle ui = nullptr;
    const LV2UI_Idle_Interface* idleInterface = nullptr;
};

class Lv2UiAtAScale : public testing::TestWithParam<double> {
protected:
    void SetUp() override {
        if (!XvfbServer::installed()) GTEST_SKIP() << "no Xvfb";
        ASSERT_NE(uiDescriptor(), nullptr);
        server = std::make_unique<XvfbServer>("1600x1200x24");  // the UI's DISPLAY too
        x = XOpenDisplay(server->display().c_str());
        ASSERT_NE(x, nullptr);
    }
    void TearDown() override {
        if (x) XCloseDisplay(x);
    }

    // The side gain written after a press at 1x x `press1x` and a drag to
    // what is `to1x` at 1x: at scale s, (to1x - press1x) s pixels.
    float dragValue(double s, int press1x, int to1x) {
        ScaledUi ui(x, s);
        dragAlongSideGain(ui, s, press1x, to1x);
        return ui.host.sideGain;
    }

    std::unique_ptr<XvfbServer> server;
    Display* x = nullptr;
};

TEST_P(Lv2UiAtAScale, SizeToldWindowAndPicture) {
    const double s = GetParam();
    ScaledUi ui(x, s);
    EXPECT_EQ(ui.host.resizes, std::vector<Size>{panelSize(s)});
    EXPECT_EQ(ui.windowSize(), panelSize(s));
    size_t differing = 0;
    const std::vector<uint32_t> picture = ui.pictureAt(s, &differing);
    EXPECT_EQ(differing, 0u);
    if (s == 2.0 || s == 3.0) {
        EXPECT_EQ(differingFromReference(picture, static_cast<int>(s)), 0u);
    }
}

TEST_P(Lv2UiAtAScale, ADragOfDPixelsWritesWhatDOverSWritesAtOne) {
    const double s = GetParam();
    for (const auto& [press, to] : {std::pair{150, 210}, std::pair{300, 120}, std::pair{78, 428}}) {
        SCOPED_TRACE(testing::Message() << "press " << press << " to " << to);
        const float atOne = dragValue(1.0, press, to);
        EXPECT_GE(atOne, 0.0f) << "written";
        EXPECT_EQ(dragValue(s, press, to), atOne);
    }
}

// Shown at 1, then the host's factor through the options interface: the
// same window at the new size, told through ui:resize, the picture of that
// scale; back to 1 likewise.
TEST_P(Lv2UiAtAScale, AFactorWhileShownResizesThroughUiResize) {
    const double s = GetParam();
    ScaledUi ui(x, 0);
    ASSERT_EQ(ui.host.resizes, std::vector<Size>{panelSize(1.0)});
    ASSERT_EQ(ui.setScale(static_cast<float>(s)), static_cast<uint32_t>(LV2_OPTIONS_SUCCESS));
    ui.idle();
    XSync(x, False);
    using Sizes = std::vector<Size>;
    const Sizes both{panelSize(1.0), panelSize(s)};
    EXPECT_EQ(ui.host.resizes, s == 1.0 ? Sizes{panelSize(1.0)} : both);
    EXPECT_EQ(ui.windowSize(), panelSize(s)) << "the same window";
    size_t differing = 0;
    ui.pictureAt(s, &differing);
    EXPECT_EQ(differing, 0u);
    ASSERT_EQ(ui.setScale(1.0f), static_cast<uint32_t>(LV2_OPTIONS_SUCCESS));
    ui.idle();
    XSync(x, False);
    EXPECT_EQ(ui.host.resizes.back(), panelSize(1.0));
    EXPECT_EQ(ui.windowSize(), panelSize(1.0));
    ui.pictureAt(1.0, &differing);
    EXPECT_EQ(differing, 0u);
}

// The desktop's Xft.dpi changed while the UI is shown: with no factor of
// the host's, the panel follows it in the same window and tells ui:resize;
// a factor the host gave, even 1, stays.
using Lv2UiDesktopScale = Lv2UiAtAScale;
TEST_F(Lv2UiDesktopScale, FollowsXftDpiWhileShownUnlessTheHostGaveAFactor) {
    for (bool hostGivesOne : {false, true}) {
        SCOPED_TRACE(hostGivesOne ? "the host gives 1" : "the host gives none");
        setDesktopDpi(x, 0);
        ScaledUi ui(x, hostGivesOne ? 1.0 : 0);
        std::vector<Size> wanted{panelSize(1.0)};
        for (int dpi : {192, 144, 96}) {
            SCOPED_TRACE(dpi);
            setDesktopDpi(x, dpi);
            ui.idle();
            XSync(x, False);
            const double s = hostGivesOne ? 1.0 : dpi / 96.0;
            if (!hostGivesOne) wanted.push_back(panelSize(s));
            EXPECT_EQ(ui.host.resizes, wanted);
            EXPECT_EQ(ui.windowSize(), panelSize(s)) << "the same window";
            size_t differing = 0;
            ui.pictureAt(s, &differing);
            EXPECT_EQ(differing, 0u);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(HostScales, Lv2UiAtAScale, testing::ValuesIn(kHostScales),
                         [](const testing::TestParamInfo<double>& info) {
                             return "x" + std::to_string(static_cast<int>(info.param * 100));
                         });

}  // namespace
}  // namespace editortest
