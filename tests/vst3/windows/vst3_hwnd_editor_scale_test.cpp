// The VST3 view on Windows (under Wine) at the host's content scales 1,
// 1.5, 2 and 3, served by the host's message loop alone: the size getSize
// reports and the window's client area; a drag of d pixels at scale s, as
// mouse messages posted to the window, moving the value as d / s does at 1;
// a scale while attached resizing the same window through
// IPlugFrame::resizeView. And with no scale of the host's, the DPI-change
// messages (WM_DPICHANGED_AFTERPARENT, its DPI asked anew; WM_DPICHANGED
// with the DPI in it) give the panel the new scale and ask the frame to
// resize; a host's scale stays.
#include <windows.h>

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/parameter_ids.h"
#include "gui/scale.h"
#include "tests/support/scaled_panel.h"
#include "tests/system/windows/editor_picture.h"
#include "tests/system/windows/host_window.h"
#include "tests/system/windows/posted_drag.h"
#include "tests/vst3/vst3_instance.h"
#include "tests/vst3/vst3_view_host.h"

namespace vst3test {
namespace {

using Size = std::pair<int, int>;
using Sizes = std::vector<Size>;
using editortest::kHostScales;
using wintest::pumpMessages;

constexpr wchar_t kHostClass[] = L"Vst3ScaledEditorHost";
constexpr UINT kDpiChanged = 0x02e0;             // WM_DPICHANGED
constexpr UINT kDpiChangedAfterParent = 0x02e3;  // WM_DPICHANGED_AFTERPARENT

Size panelSize(double s) { return editortest::panelSizeAt(s); }

// The host's top-level window, made once and large enough for 3x: under
// Wine a shown window's destruction costs seconds.
HWND topLevel() {
    static const HWND window = wintest::hostTopLevel(kHostClass, L"scaled vst3 view host", 0, 0, 1600, 1200, true);
    return window;
}

// One instance's view attached in a window of the host's, with a frame that
// offers no run loop, as Windows hosts give none.
class ScaledView {
public:
    // scale 0: the host gives none.
    ScaledView(IComponent* component, double scale) : instance(component) {
        parent = CreateWindowExW(0, kHostClass, L"", WS_CHILD | WS_VISIBLE, 0, 0, 1600, 1200, topLevel(), nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
        pumpMessages();
        view = static_cast<IPlugView*>(instance.controller->vtbl->createView(instance.controller, "editor"));
        EXPECT_NE(view, nullptr);
        EXPECT_EQ(view->vtbl->setFrame(view, frame.frame()), kResultOk);
        if (scale != 0) EXPECT_EQ(setScale(scale), kResultOk);
        ViewRect rect{};
        EXPECT_EQ(view->vtbl->getSize(view, &rect), kResultOk);
        reported = {rect.right - rect.left, rect.bottom - rect.top};
        EXPECT_EQ(view->vtbl->attached(view, parent, "HWND"), kResultOk);
        pumpMessages();
    }
    ~ScaledView() {
        view->vtbl->removed(view);
        view->vtbl->setFrame(view, nullptr);
        view->vtbl->release(view);
        DestroyWindow(parent);
        pumpMessages();
    }
    tresult setScale(double s) { return setContentScale(view, s); }
    HWND editor() const { return GetWindow(parent, GW_CHILD); }
    Size clientSize() const {
        RECT client{};
        GetClientRect(editor(), &client);
        return {client.right, client.bottom};
    }
    Sizes asked() const {
        Sizes sizes;
        for (const ViewRect& r : frame.resizes) sizes.push_back({r.right - r.left, r.bottom - r.top});
        return sizes;
    }
    // The side gain after a press at 1x x `press1x` and a drag to what is
    // `to1x` at 1x: (to1x - press1x) s pixels at this view's scale s.
    double drag(double s, int press1x, int to1x) {
        const CScale scale(s);
        const int to = scale.pixels(to1x);
        wintest::postDrag(editor(), {scale.pixels(editortest::kSideGainRow), scale.pixels(press1x), to, to, 1}, true,
                          pumpMessages);
        pumpMessages();
        return instance.controller->vtbl->getParamNormalized(instance.controller, kSideGain);
    }

    Instance instance;
    HostFrame frame{false};
    HWND parent = nullptr;
    IPlugView* view = nullptr;
    Size reported;
};

class Vst3HwndEditorAtAScale : public Vst3Test, public testing::WithParamInterface<double> {
protected:
    void SetUp() override {
        Vst3Test::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_NE(topLevel(), nullptr) << "no window (no X display when the Wine prefix booted?)";
    }
};

TEST_P(Vst3HwndEditorAtAScale, SizeReportedAndTheWindows) {
    const double s = GetParam();
    ScaledView view(createComponent(), s);
    EXPECT_EQ(view.reported, panelSize(s));
    EXPECT_EQ(view.clientSize(), panelSize(s));
    EXPECT_TRUE(view.asked().empty()) << "the size was the host's own";
    // The picture the Linux build compares with its own render at the scale
    // (vst3_editor_screenshot_<s>x_matches_linux).
    std::ostringstream name;
    name << "vst3-editor-windows@" << s << "x.png";
    const auto [width, height] = panelSize(s);
    EXPECT_TRUE(
        wintest::writePng(wintest::picture(view.editor(), true, 0, width, height), name.str().c_str(), width, height));
}

TEST_P(Vst3HwndEditorAtAScale, ADragOfDPixelsMovesAsDOverSAtOne) {
    const double s = GetParam();
    for (const auto& [press, to] : {std::pair{150, 210}, std::pair{300, 120}, std::pair{78, 428}}) {
        SCOPED_TRACE(testing::Message() << "press " << press << " to " << to);
        const double atOne = ScaledView(createComponent(), 1.0).drag(1.0, press, to);
        EXPECT_EQ(ScaledView(createComponent(), s).drag(s, press, to), atOne);
    }
}

TEST_P(Vst3HwndEditorAtAScale, AScaleWhileAttachedResizesThroughResizeView) {
    const double s = GetParam();
    ScaledView view(createComponent(), 0);
    const HWND window = view.editor();
    ASSERT_EQ(view.setScale(s), kResultOk);
    pumpMessages();
    EXPECT_EQ(view.asked(), s == 1.0 ? Sizes{} : Sizes{panelSize(s)});
    EXPECT_EQ(view.editor(), window);
    EXPECT_EQ(view.clientSize(), panelSize(s));
    ASSERT_EQ(view.setScale(1.0), kResultOk);
    pumpMessages();
    const Sizes both{panelSize(s), panelSize(1.0)};
    EXPECT_EQ(view.asked(), s == 1.0 ? Sizes{} : both);
    EXPECT_EQ(view.clientSize(), panelSize(1.0));
}

INSTANTIATE_TEST_SUITE_P(HostScales, Vst3HwndEditorAtAScale, testing::ValuesIn(kHostScales),
                         [](const testing::TestParamInfo<double>& info) {
                             return "x" + std::to_string(static_cast<int>(info.param * 100));
                         });

// The DPI-change messages as Windows sends them when a window moves to
// another screen (Wine's screens are all at 96).
using Vst3HwndEditorDpi = Vst3HwndEditorAtAScale;
TEST_F(Vst3HwndEditorDpi, TheDpiChangeMessagesRescaleUnlessTheHostGaveAScale) {
    for (bool hostGivesOne : {false, true}) {
        SCOPED_TRACE(hostGivesOne ? "the host gives 1" : "the host gives none");
        ScaledView view(createComponent(), hostGivesOne ? 1.0 : 0);
        const HWND window = view.editor();
        ASSERT_NE(window, nullptr);
        ASSERT_EQ(view.clientSize(), panelSize(1.0));
        RECT suggested{0, 0, 1024, 768};
        SendMessageW(window, kDpiChanged, MAKEWPARAM(192, 192), reinterpret_cast<LPARAM>(&suggested));
        pumpMessages();
        EXPECT_EQ(view.asked(), hostGivesOne ? Sizes{} : Sizes{panelSize(2.0)});
        EXPECT_EQ(view.editor(), window);
        EXPECT_EQ(view.clientSize(), panelSize(hostGivesOne ? 1.0 : 2.0));
        SendMessageW(window, kDpiChangedAfterParent, 0, 0);
        pumpMessages();
        const Sizes back{panelSize(2.0), panelSize(1.0)};
        EXPECT_EQ(view.asked(), hostGivesOne ? Sizes{} : back);
        EXPECT_EQ(view.clientSize(), panelSize(1.0));
    }
}

}  // namespace
}  // namespace vst3test
