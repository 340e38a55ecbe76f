// The editor at the scales hosts give (1, 1.5, 2, 3): its size, its picture
// against the reference pictures in docs/, and against the 1x picture when
// shrunk back, the text set apart as the system's fonts draw it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "editor/wideon_gui.h"
#include "gui/frame.h"
#include "gui/horizontal_slider.h"
#include "plugin/wideon.h"
#include "tests/support/png_file.h"
#include "tests/support/scaled_picture.h"
#include "tests/support/wideon_render.h"
#include "tests/support/xvfb_server.h"

namespace editortest {
namespace {

struct Rgb {
    int r, g, b;
};

int difference(Rgb a, Rgb b) { return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}); }

// A picture as the tests read it: opaque RGB rows.
struct Shown {
    int width = 0, height = 0;
    std::vector<Rgb> rgb;
    Rgb at(int x, int y) const { return rgb[static_cast<size_t>(y) * width + x]; }
};

Shown shownOf(const PixelImage& image) {
    Shown shown{image.width, image.height, {}};
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const uint8_t* p = image.bgra.data() + static_cast<size_t>(y) * image.stride() + x * 4;
            shown.rgb.push_back({p[2], p[1], p[0]});
        }
    return shown;
}

Shown shownOf(const Picture& picture) {
    Shown shown{picture.width, picture.height, {}};
    for (uint32_t p : picture.pixels)
        shown.rgb.push_back(
            {static_cast<int>(p >> 16 & 0xff), static_cast<int>(p >> 8 & 0xff), static_cast<int>(p & 0xff)});
    return shown;
}

// Each n x n block's mean, rounded: the picture at 1x.
Shown shrunk(const Shown& big, int n) {
    Shown small{big.width / n, big.height / n, {}};
    for (int y = 0; y < small.height; ++y)
        for (int x = 0; x < small.width; ++x) {
            int r = 0, g = 0, b = 0;
            for (int j = 0; j < n; ++j)
                for (int i = 0; i < n; ++i) {
                    const Rgb p = big.at(x * n + i, y * n + j);
                    r += p.r, g += p.g, b += p.b;
                }
            const double area = n * n;
            small.rgb.push_back({static_cast<int>(std::lround(r / area)), static_cast<int>(std::lround(g / area)),
                                 static_cast<int>(std::lround(b / area))});
        }
    return small;
}

bool inAny(const std::vector<CRect>& areas, int x, int y) {
    return std::any_of(areas.begin(), areas.end(), [&](const CRect& a) { return a.pointInside({x, y}); });
}

struct Ink {
    int count = 0;
    int left = 1 << 30, right = -1, top = 1 << 30, bottom = -1;
};

// The text's pixels in an area: those far from the area's fill colour.
Ink inkIn(const Shown& picture, const CRect& area) {
    const Rgb fill = picture.at(area.left, area.top);
    Ink ink;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (difference(picture.at(x, y), fill) > 96) {
                ++ink.count;
                ink.left = std::min(ink.left, x), ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y), ink.bottom = std::max(ink.bottom, y);
            }
    return ink;
}

TEST(EditorScale, SizeIsTheScaledPanelBeforeAndAfterOpen) {
    for (double s : kHostScales) {
        SCOPED_TRACE(s);
        Wideon effect(nullptr);
        WideonGui* editor = effect.editorPanel();
        EXPECT_FALSE(editor->setScale(1.0) && s == 1.0) << "1 is the scale a new editor has";
        editor->setScale(s);
        EXPECT_EQ(editor->getRect(), CRect(0, 0, std::lround(512 * s), std::lround(384 * s)));
        ASSERT_TRUE(effect.dispatcher(effEditOpen, 0, 0, nullptr, 0.0f));
        EXPECT_EQ(editor->getFrame()->surface().width(), std::lround(512 * s));
        EXPECT_EQ(editor->getFrame()->surface().height(), std::lround(384 * s));
        EXPECT_EQ(editor->getFrame()->getScale().factor(), s);
        effect.dispatcher(effEditClose, 0, 0, nullptr, 0.0f);
    }
    Wideon effect(nullptr);
    effect.editorPanel()->setScale(0.5);
    EXPECT_EQ(effect.editorPanel()->getRect(), CRect(0, 0, 512, 384));
    effect.editorPanel()->setScale(6.0);
    EXPECT_EQ(effect.editorPanel()->getRect(), CRect(0, 0, 2048, 1536));
}

// A new scale while open builds the panel again at it, showing the same values.
TEST(EditorScale, ScaleChangedWhileOpenRebuildsThePanel) {
    Wideon effect(nullptr);
    WideonGui* editor = effect.editorPanel();
    ASSERT_TRUE(effect.dispatcher(effEditOpen, 0, 0, nullptr, 0.0f));
    effect.setParameter(2, 0.75f);
    EXPECT_TRUE(editor->setScale(2.0));
    ASSERT_TRUE(editor->isOpen());
    EXPECT_EQ(editor->getFrame()->surface().width(), 1024);
    EXPECT_FALSE(editor->setScale(2.0)) << "the same scale again changes nothing";
    effect.dispatcher(effEditIdle, 0, 0, nullptr, 0.0f);
    const Shown now = shownOf(editor->getFrame()->surface().snapshot());
    Wideon fresh(nullptr);
    const Shown wanted = shownOf(offscreenImage(2.0, [](Wideon& e) { e.setParameter(2, 0.75f); }));
    ASSERT_EQ(now.rgb.size(), wanted.rgb.size());
    int differing = 0;
    for (size_t i = 0; i < now.rgb.size(); ++i) differing += difference(now.rgb[i], wanted.rgb[i]) != 0;
    EXPECT_EQ(differing, 0);
    effect.dispatcher(effEditClose, 0, 0, nullptr, 0.0f);
}

// The renders at 2x and 3x equal the committed pictures (made by
// editor_picture) outside the text, pixel for pixel: texture, track, handle,
// fills and outlines are the kit's own arithmetic. The glyphs come from the
// system's FreeType and fonts: the same ink boxes within 2 pixels and ink
// counts within 10 %, as a font's point release may move them.
TEST(EditorScale, MatchesTheReferencePictures) {
    for (int n : {2, 3}) {
        SCOPED_TRACE(n);
        const Shown reference =
            shownOf(readPng(std::string(WIDEON_DOCS_DIR) + "/editor@" + std::to_string(n) + "x.png"));
        const Shown render = shownOf(offscreenImage(n));
        ASSERT_EQ(reference.width, 512 * n);
        ASSERT_EQ(reference.height, 384 * n);
        ASSERT_EQ(render.width, reference.width);
        ASSERT_EQ(render.height, reference.height);
        const std::vector<CRect> areas = textAreas(CScale(n));
        int differing = 0;
        for (int y = 0; y < render.height; ++y)
            for (int x = 0; x < render.width; ++x)
                if (!inAny(areas, x, y)) differing += difference(render.at(x, y), reference.at(x, y)) != 0;
        EXPECT_EQ(differing, 0);
        for (const CRect& area : areas) {
            const Ink r = inkIn(render, area), w = inkIn(reference, area);
            ASSERT_GT(w.count, 10 * n);
            EXPECT_NEAR(r.count, w.count, w.count * 0.10);
            EXPECT_NEAR(r.left, w.left, 2);
            EXPECT_NEAR(r.right, w.right, 2);
            EXPECT_NEAR(r.top, w.top, 2);
            EXPECT_NEAR(r.bottom, w.bottom, 2);
        }
    }
}

// The handles of the default state at 1x, a pixel wider on each side.
std::vector<CRect> handleAreas() {
    Wideon effect(nullptr);
    effect.dispatcher(effEditOpen, 0, 0, nullptr, 0.0f);
    std::vector<CRect> areas;
    for (int row = 0; row < 6; ++row) {
        auto* slider = dynamic_cast<CHorizontalSlider*>(effect.editorPanel()->getFrame()->getView(row));
        const CRect size = slider->getViewSize();
        areas.push_back({slider->handleLeft() - 1, size.top, slider->handleLeft() + 9 + 1, size.bottom});
    }
    effect.dispatcher(effEditClose, 0, 0, nullptr, 0.0f);
    return areas;
}

// Shrunk back by averaging each n x n block, the 2x and 3x renders are the 1x
// render outside the text and the handles: the denser drawings average to the
// 1x ones, fills and outlines cover whole blocks, so all is exact but where
// the title's half-transparent grey lies over the grain: each pixel's blend
// rounds on its own, and the mean of rounded blends may be a unit off the
// rounded blend of the mean (kBlendRounding). A handle
// stands where s times the travel puts it, to a pixel of its own density, so
// at 2x and 3x it may sit a fraction of a 1x pixel off the 1x one's place
// (as PanField's 90 degrees does: 350 / 3 of the way): left out here, and
// its place is within a pixel (gui_tests, GuiScale.SliderGeometryScales).
// Inside the labels, the same texts in the same places: glyphs hinted at
// another size, whose advances round on their own, so the boxes lie within
// 3 pixels (a right-aligned text of eight glyphs gathers the rounding) and
// the ink counts within 30 %.
TEST(EditorScale, ShrunkBackIsTheOneXPicture) {
    constexpr int kBlendRounding = 1;
    const Shown one = shownOf(offscreenImage(1.0));
    std::vector<CRect> apart = handleAreas();
    const std::vector<CRect> areas = textAreas(CScale(1.0));
    apart.insert(apart.end(), areas.begin(), areas.end());
    for (int n : {2, 3}) {
        SCOPED_TRACE(n);
        const Shown back = shrunk(shownOf(offscreenImage(n)), n);
        ASSERT_EQ(back.width, one.width);
        ASSERT_EQ(back.height, one.height);
        int worst = 0, differing = 0;
        for (int y = 0; y < one.height; ++y)
            for (int x = 0; x < one.width; ++x) {
                if (inAny(apart, x, y)) continue;
                const int d = difference(back.at(x, y), one.at(x, y));
                worst = std::max(worst, d);
                differing += d != 0;
            }
        EXPECT_LE(worst, kBlendRounding) << differing << " pixels differ";
        for (const CRect& area : areas) {
            const Ink b = inkIn(back, area), o = inkIn(one, area);
            ASSERT_GT(o.count, 10);
            EXPECT_NEAR(b.count, o.count, o.count * 0.30);
            EXPECT_NEAR(b.left, o.left, 3);
            EXPECT_NEAR(b.right, o.right, 3);
            EXPECT_NEAR(b.top, o.top, 3);
            EXPECT_NEAR(b.bottom, o.bottom, 3);
        }
    }
}

// At 1.5 (from the 2x drawings, filtered): the panel's size, and shrunk to 1x
// by the same filter the kit uses, close to the 1x picture outside the text.
TEST(EditorScale, FractionalScaleIsTheTwoXDrawingFilteredDown) {
    const Shown oneAndHalf = shownOf(offscreenImage(1.5));
    EXPECT_EQ(oneAndHalf.width, 768);
    EXPECT_EQ(oneAndHalf.height, 576);
    // The texture's mean colour over the bottom band (no views there) is the 1x one's.
    const Shown one = shownOf(offscreenImage(1.0));
    auto meanRed = [](const Shown& p, int top) {
        double sum = 0;
        int count = 0;
        for (int y = top; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) sum += p.at(x, y).r, ++count;
        return sum / count;
    };
    EXPECT_NEAR(meanRed(oneAndHalf, 354 * 3 / 2), meanRed(one, 354), 0.5);
}

// At scales that are no multiple of a quarter, a slider's rectangle (each
// edge rounded on its own) can be a pixel wider or taller than its track's
// image (its size rounded): the track still covers it, to its dark right end
// in the rectangle's last column, on every row. At 1.07 and 1.49 the
// rectangle is a pixel wider, at 1.3 some rows a pixel taller, at 2.7 some a
// pixel lower.
TEST(EditorScale, TrackCoversItsSliderAtOddScales) {
    for (double s : {1.07, 1.3, 1.49, 2.7}) {
        SCOPED_TRACE(s);
        Wideon effect(nullptr);
        effect.editorPanel()->setScale(s);
        ASSERT_TRUE(effect.dispatcher(effEditOpen, 0, 0, nullptr, 0.0f));
        effect.dispatcher(effEditIdle, 0, 0, nullptr, 0.0f);
        const Shown picture = shownOf(effect.editorPanel()->getFrame()->surface().snapshot());
        for (int row = 0; row < 6; ++row) {
            SCOPED_TRACE(row);
            auto* slider = dynamic_cast<CHorizontalSlider*>(effect.editorPanel()->getFrame()->getView(row));
            ASSERT_NE(slider, nullptr);
            const CRect r = slider->getViewSize();
            for (int y = r.top + r.height() / 4; y < r.top + r.height() * 3 / 4; ++y) {
                // The track's ends are dark (about 35, 23, 9); the texture beside them is not.
                EXPECT_LT(picture.at(r.left, y).r, 60) << y;
                EXPECT_LT(picture.at(r.right - 1, y).r, 60) << y;
                EXPECT_GT(picture.at(r.right, y).r, 100) << y;
            }
        }
        effect.dispatcher(effEditClose, 0, 0, nullptr, 0.0f);
    }
}

// The VST 2.4 editor is 512 x 384 whatever the desktop's scale: shown on a
// server of the test's own, it keeps its size when the desktop's Xft.dpi
// changes while it is open.
TEST(EditorScale, TheVst2EditorKeepsItsSizeWhenTheDesktopScaleChanges) {
    if (!XvfbServer::installed()) GTEST_SKIP() << "no Xvfb";
    XvfbServer own;  // the editor's DISPLAY too
    Display* display = XOpenDisplay(own.display().c_str());
    ASSERT_NE(display, nullptr);
    setDesktopDpi(display, 192);
    const Window parent = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 512, 384, 0, 0, 0);
    XMapWindow(display, parent);
    XSync(display, False);
    {
        Wideon effect(nullptr);
        ASSERT_TRUE(effect.dispatcher(effEditOpen, 0, 0, reinterpret_cast<void*>(parent), 0.0f));
        for (int dpi : {144, 288}) {
            setDesktopDpi(display, dpi);
            for (int i = 0; i < 5; ++i) effect.dispatcher(effEditIdle, 0, 0, nullptr, 0.0f);
            EXPECT_EQ(effect.editorPanel()->getRect(), CRect(0, 0, 512, 384)) << dpi;
            XWindowAttributes attributes{};
            ASSERT_TRUE(XGetWindowAttributes(
                display, reinterpret_cast<Window>(effect.editorPanel()->getFrame()->window().nativeHandle()),
                &attributes));
            EXPECT_EQ(attributes.width, 512);
            EXPECT_EQ(attributes.height, 384);
        }
        effect.dispatcher(effEditClose, 0, 0, nullptr, 0.0f);
    }
    XCloseDisplay(display);
}

}  // namespace
}  // namespace editortest
