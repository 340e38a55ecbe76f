// The editor as the Windows build draws it (GDI+ under Wine, the screenshot
// tests/system/windows/editor_host writes) against the Linux off-screen render of
// the same state. Set WIDEON_WINDOWS_SCREENSHOT to the screenshot's path
// (and WIDEON_WINDOWS_SCREENSHOT_SCALE to its scale, 1 unless set); without
// it there is nothing to compare and the test is skipped.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "gui/geometry.h"
#include "gui/scale.h"
#include "tests/support/png_file.h"
#include "tests/support/scaled_panel.h"
#include "tests/support/wideon_render.h"

namespace editortest {
namespace {

// Wine's GDI+ rounds its blends differently from cairo (191 where cairo has
// 192 for half-transparent red over grey): samples outside the text may
// differ by this much for each translucent layer. At 1x, 2x and 3x one
// layer is translucent where another is; at a fractional scale the filtered
// track's edge rows are translucent too, under the handle's translucent
// edges: two roundings.
int blendTolerance(const CScale& scale) { return scale.factor() == std::floor(scale.factor()) ? 1 : 2; }

struct Rgb {
    int r, g, b;
};

Rgb rgbOf(uint32_t p) {
    return {static_cast<int>(p >> 16 & 0xff), static_cast<int>(p >> 8 & 0xff), static_cast<int>(p & 0xff)};
}

int difference(Rgb a, Rgb b) { return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}); }

// The default state's editor drawn off-screen with the Linux back end.
std::vector<Rgb> linuxRender(double scale) {
    std::vector<Rgb> rgb;
    for (uint32_t p : offscreenRender([](Wideon&) {}, scale)) rgb.push_back(rgbOf(p));
    return rgb;
}

struct Ink {
    int count = 0;
    int left = 1 << 30, right = -1, top = 1 << 30, bottom = -1;
};

// The text's pixels in an area: those far from the area's fill colour.
template <typename At>
Ink inkIn(const CRect& area, At at) {
    const Rgb fill = at(area.left, area.top);
    Ink ink;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (difference(at(x, y), fill) > 96) {
                ++ink.count;
                ink.left = std::min(ink.left, x), ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y), ink.bottom = std::max(ink.bottom, y);
            }
    return ink;
}

TEST(WindowsScreenshot, MatchesTheLinuxRender) {
    const char* path = std::getenv("WIDEON_WINDOWS_SCREENSHOT");
    if (path == nullptr || *path == '\0') GTEST_SKIP() << "WIDEON_WINDOWS_SCREENSHOT not set (scripts/test.sh sets it)";
    const char* scaleText = std::getenv("WIDEON_WINDOWS_SCREENSHOT_SCALE");
    const CScale scale(scaleText ? std::atof(scaleText) : 1.0);
    const int kWidth = scale.pixels(512), kHeight = scale.pixels(384);
    const Picture windows = readPng(path);
    ASSERT_EQ(windows.width, kWidth);
    ASSERT_EQ(windows.height, kHeight);
    const std::vector<Rgb> linux = linuxRender(scale.factor());
    ASSERT_EQ(linux.size(), static_cast<size_t>(kWidth * kHeight));
    auto windowsAt = [&](int x, int y) { return rgbOf(windows.rgb(x, y)); };
    auto linuxAt = [&](int x, int y) { return linux[static_cast<size_t>(y) * kWidth + x]; };

    // Outside the text: the same picture, up to the blends' rounding.
    const std::vector<CRect> areas = textAreas(scale);
    int worst = 0, differing = 0, outside = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            if (std::any_of(areas.begin(), areas.end(), [&](const CRect& a) { return a.pointInside({x, y}); }))
                continue;
            ++outside;
            const int d = difference(windowsAt(x, y), linuxAt(x, y));
            worst = std::max(worst, d);
            differing += d > 0;
        }
    const int kBlendTolerance = blendTolerance(scale);
    EXPECT_LE(worst, kBlendTolerance) << differing << " of " << outside << " pixels outside the text differ";
    std::printf("outside the text: %d of %d pixels differ, by at most %d\n", differing, outside, worst);

    // Inside: the same texts in the same places, glyphs drawn by another renderer.
    int worstShift = 0;
    double worstInk = 0.0;
    for (const CRect& area : areas) {
        SCOPED_TRACE(testing::Message() << "text at " << area.left << "," << area.top);
        const Ink w = inkIn(area, windowsAt);
        const Ink l = inkIn(area, linuxAt);
        ASSERT_GT(l.count, 10);
        worstShift = std::max({worstShift, std::abs(w.left - l.left), std::abs(w.right - l.right),
                               std::abs(w.top - l.top), std::abs(w.bottom - l.bottom)});
        worstInk = std::max(worstInk, std::abs(w.count - l.count) / static_cast<double>(l.count));
        // Another renderer's glyphs, their boxes within 2 pixels at 1x, the scale's at more.
        const int32_t shift = scale.pixels(2);
        EXPECT_NEAR(w.count, l.count, l.count * 0.35);
        EXPECT_NEAR(w.left, l.left, shift);
        EXPECT_NEAR(w.right, l.right, shift);
        EXPECT_NEAR(w.top, l.top, shift);
        EXPECT_NEAR(w.bottom, l.bottom, shift);
        EXPECT_EQ(difference(windowsAt(area.left, area.top), linuxAt(area.left, area.top)) <= kBlendTolerance, true)
            << "the label's fill";
    }
    std::printf("inside the text: ink boxes within %d pixels, ink counts within %.0f %%\n", worstShift,
                100.0 * worstInk);
}

}  // namespace
}  // namespace editortest
