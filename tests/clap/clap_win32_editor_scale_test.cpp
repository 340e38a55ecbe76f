// The CLAP editor on Windows (under Wine) at the host's scales 1, 1.5, 2
// and 3: the size get_size reports and the window's client area; a drag of
// d pixels at scale s, as mouse messages posted to the window, moving the
// value as d / s does at 1; a scale while shown resizing the same window
// through request_resize. And with no scale of the host's, the DPI-change
// messages: the window's screen changed (WM_DPICHANGED_AFTERPARENT, its DPI
// asked anew) or a top-level's (WM_DPICHANGED, the DPI in the message) give
// the panel the new scale and ask the host to resize; a host's scale stays.
#include <windows.h>

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/parameter_ids.h"
#include "gui/scale.h"
#include "tests/clap/clap_test_host.h"
#include "tests/support/scaled_panel.h"
#include "tests/system/windows/editor_picture.h"
#include "tests/system/windows/host_window.h"
#include "tests/system/windows/posted_drag.h"

namespace {

using Size = std::pair<uint32_t, uint32_t>;
using Sizes = std::vector<Size>;
using editortest::kHostScales;
using wintest::pumpMessages;

constexpr wchar_t kHostClass[] = L"ClapScaledEditorHost";
constexpr UINT kDpiChanged = 0x02e0;             // WM_DPICHANGED
constexpr UINT kDpiChangedAfterParent = 0x02e3;  // WM_DPICHANGED_AFTERPARENT

Size panelSize(double s) { return editortest::panelSizeAt<uint32_t>(s); }

// The host's top-level window, made once and large enough for 3x: under
// Wine, destroying a top-level window takes about 2 s, a child window nothing.
HWND topLevel() {
    static const HWND window = wintest::hostTopLevel(kHostClass, L"scaled clap editor host", 0, 0, 1600, 1200, true);
    return window;
}

// One instance's editor in a window of the host's.
class ScaledEditor {
public:
    // scale 0: the host gives none.
    ScaledEditor(ClapModule& module, double scale) : instance(module) {
        parent = CreateWindowExW(0, kHostClass, L"", WS_CHILD | WS_VISIBLE, 0, 0, 1600, 1200, topLevel(), nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
        pumpMessages();
        EXPECT_TRUE(instance.gui->create(instance.plugin, "win32", false));
        if (scale != 0) EXPECT_TRUE(instance.gui->setScale(instance.plugin, scale));
        EXPECT_TRUE(instance.gui->getSize(instance.plugin, &reported.first, &reported.second));
        ClapWindow window{"win32", {}};
        window.win32 = parent;
        EXPECT_TRUE(instance.gui->setParent(instance.plugin, &window));
        EXPECT_TRUE(instance.gui->show(instance.plugin));
        timers();
    }
    ~ScaledEditor() {
        instance.gui->destroy(instance.plugin);
        DestroyWindow(parent);
        pumpMessages();
    }
    void timers(int times = 3) {
        for (int i = 0; i < times; ++i) {
            pumpMessages();
            instance.host.fireTimers(instance.plugin);
        }
        pumpMessages();
    }
    HWND editor() const { return GetWindow(parent, GW_CHILD); }
    Size clientSize() const {
        RECT client{};
        GetClientRect(editor(), &client);
        return {static_cast<uint32_t>(client.right), static_cast<uint32_t>(client.bottom)};
    }
    // The side gain after a press at 1x x `press1x` and a drag to what is
    // `to1x` at 1x: (to1x - press1x) s pixels at this editor's scale s.
    double drag(double s, int press1x, int to1x) {
        const CScale scale(s);
        const int to = scale.pixels(to1x);
        wintest::postDrag(editor(), {scale.pixels(editortest::kSideGainRow), scale.pixels(press1x), to, to, 1}, true,
                          [this] { timers(1); });
        timers();
        return instance.value(kSideGain);
    }

    ClapInstance instance;
    HWND parent = nullptr;
    Size reported;
};

class ClapWin32EditorAtAScale : public testing::TestWithParam<double> {
protected:
    void SetUp() override { ASSERT_NE(topLevel(), nullptr) << "no window (no X display when the Wine prefix booted?)"; }
    ClapModule module;
};

TEST_P(ClapWin32EditorAtAScale, SizeReportedAndTheWindows) {
    const double s = GetParam();
    ScaledEditor editor(module, s);
    EXPECT_EQ(editor.reported, panelSize(s));
    EXPECT_EQ(editor.clientSize(), panelSize(s));
    EXPECT_TRUE(editor.instance.host.resizeRequests.empty()) << "the size was the host's own";
    // The picture the Linux build compares with its own render at the scale
    // (clap_editor_screenshot_<s>x_matches_linux).
    std::ostringstream name;
    name << "clap-editor-windows@" << s << "x.png";
    const auto [width, height] = panelSize(s);
    const std::vector<uint32_t> shown =
        wintest::picture(editor.editor(), true, 0, static_cast<int>(width), static_cast<int>(height));
    EXPECT_TRUE(wintest::writePng(shown, name.str().c_str(), static_cast<int>(width), static_cast<int>(height)));
}

TEST_P(ClapWin32EditorAtAScale, ADragOfDPixelsMovesAsDOverSAtOne) {
    const double s = GetParam();
    for (const auto& [press, to] : {std::pair{150, 210}, std::pair{300, 120}, std::pair{78, 428}}) {
        SCOPED_TRACE(testing::Message() << "press " << press << " to " << to);
        const double atOne = ScaledEditor(module, 1.0).drag(1.0, press, to);
        EXPECT_EQ(ScaledEditor(module, s).drag(s, press, to), atOne);
    }
}

TEST_P(ClapWin32EditorAtAScale, AScaleWhileShownResizesThroughRequestResize) {
    const double s = GetParam();
    ScaledEditor editor(module, 0);
    const HWND window = editor.editor();
    ASSERT_TRUE(editor.instance.gui->setScale(editor.instance.plugin, s));
    editor.timers();
    EXPECT_EQ(editor.instance.host.resizeRequests, s == 1.0 ? Sizes{} : Sizes{panelSize(s)});
    EXPECT_EQ(editor.editor(), window);
    EXPECT_EQ(editor.clientSize(), panelSize(s));
    ASSERT_TRUE(editor.instance.gui->setScale(editor.instance.plugin, 1.0));
    editor.timers();
    const Sizes both{panelSize(s), panelSize(1.0)};
    EXPECT_EQ(editor.instance.host.resizeRequests, s == 1.0 ? Sizes{} : both);
    EXPECT_EQ(editor.clientSize(), panelSize(1.0));
}

INSTANTIATE_TEST_SUITE_P(HostScales, ClapWin32EditorAtAScale, testing::ValuesIn(kHostScales),
                         [](const testing::TestParamInfo<double>& info) {
                             return "x" + std::to_string(static_cast<int>(info.param * 100));
                         });

// The DPI-change messages as Windows sends them when a window moves to
// another screen. A top-level's carries the new DPI; a child's does not, and
// the window's DPI is asked again (Wine's screens are all at 96).
TEST(ClapWin32EditorDpi, TheDpiChangeMessagesRescaleUnlessTheHostGaveAScale) {
    ASSERT_NE(topLevel(), nullptr);
    ClapModule module;
    for (bool hostGivesOne : {false, true}) {
        SCOPED_TRACE(hostGivesOne ? "the host gives 1" : "the host gives none");
        ScaledEditor editor(module, hostGivesOne ? 1.0 : 0);
        const HWND window = editor.editor();
        ASSERT_NE(window, nullptr);
        ASSERT_EQ(editor.clientSize(), panelSize(1.0));
        RECT suggested{0, 0, 1024, 768};
        SendMessageW(window, kDpiChanged, MAKEWPARAM(192, 192), reinterpret_cast<LPARAM>(&suggested));
        editor.timers();
        EXPECT_EQ(editor.instance.host.resizeRequests, hostGivesOne ? Sizes{} : Sizes{panelSize(2.0)});
        EXPECT_EQ(editor.editor(), window);
        EXPECT_EQ(editor.clientSize(), panelSize(hostGivesOne ? 1.0 : 2.0));
        SendMessageW(window, kDpiChangedAfterParent, 0, 0);
        editor.timers();
        const Sizes back{panelSize(2.0), panelSize(1.0)};
        EXPECT_EQ(editor.instance.host.resizeRequests, hostGivesOne ? Sizes{} : back);
        EXPECT_EQ(editor.clientSize(), panelSize(1.0));
    }
}

}  // namespace
