// fillRect and frameRect, pixel by pixel: the same tests for every drawing
// back end (cairo here, GDI+ in the Windows build).
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "gui/draw_context.h"
#include "tests/support/pixels.h"

namespace editortest {
namespace {

using testsupport::Bgra;
using testsupport::near;
using testsupport::over;
using testsupport::pixelAt;
using testsupport::premultiplied;

// Small enough to check pixel by pixel, and large enough that the rectangles below leave untouched
// pixels around them.
constexpr int kSize = 10;

// Every pixel of the surface against what it should hold.
void expectPixels(DrawSurface& surface, const std::function<Bgra(int, int)>& expected) {
    // One snapshot serves the whole comparison. The size is asserted before the loops because
    // pixelAt is called for the full kSize square; a failed assertion leaves this helper, not the
    // calling test.
    const PixelImage image = surface.snapshot();
    ASSERT_EQ(image.width, kSize);
    ASSERT_EQ(image.height, kSize);
    // Counts each mismatch but describes just the first five, so a wholly wrong surface does not
    // flood the log. near() is tested first, so matching pixels leave the count alone.
    int wrong = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            if (!near(pixelAt(image, x, y), expected(x, y)) && ++wrong <= 5)
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << pixelAt(image, x, y) << ", expected "
                              << expected(x, y);
    EXPECT_EQ(wrong, 0);
}

// The cases without a background rely on this: they take Bgra{} as the colour below the fill.
TEST(DrawSurface, StartsTransparentBlack) {
    const auto surface = createDrawSurface(kSize, kSize);
    EXPECT_EQ(surface->width(), kSize);
    EXPECT_EQ(surface->height(), kSize);
    expectPixels(*surface, [](int, int) { return Bgra{}; });
}

struct FillCase {
    const char* name;
    std::optional<CColor> background;  // filled over the whole surface first
    CColor fill;
};

// Failures name the case rather than dump its bytes.
void PrintTo(const FillCase& c, std::ostream* out) { *out << c.name; }

class DrawSurfaceFill : public ::testing::TestWithParam<FillCase> {};

// The rectangle, right and bottom exclusive, blended over what was there.
TEST_P(DrawSurfaceFill, BlendsExactlyTheRectangle) {
    const FillCase& c = GetParam();
    const auto surface = createDrawSurface(kSize, kSize);
    // Without a background the surface stays as created, so the fill blends over transparent
    // black.
    if (c.background) surface->context().fillRect({0, 0, kSize, kSize}, *c.background);
    // Covers columns 2 to 6 and rows 3 and 4, ten pixels in all. Width and height differ, so
    // swapped axes would show.
    const CRect r{2, 3, 7, 5};
    surface->context().fillRect(r, c.fill);
    const Bgra below = c.background ? premultiplied(*c.background) : Bgra{};
    // The blend is worked out on premultiplied values. For QuarterOverClear, red 200 at alpha 64
    // becomes 200 * 64/255, about 50, and with nothing below it the result keeps alpha 64.
    const Bgra inside = over(premultiplied(c.fill), below);
    expectPixels(*surface, [&](int x, int y) { return r.pointInside({x, y}) ? inside : below; });
}

INSTANTIATE_TEST_SUITE_P(
    Colors, DrawSurfaceFill,
    ::testing::Values(FillCase{"OpaqueOnClear", std::nullopt, {255, 0, 0, 255}},
                      FillCase{"OpaqueOverOpaque", CColor{0, 0, 255, 255}, {10, 200, 30, 255}},
                      FillCase{"HalfOverOpaqueBlue", CColor{0, 0, 255, 255}, {255, 0, 0, 128}},
                      FillCase{"HalfWhiteOverBlack", CColor{0, 0, 0, 255}, {255, 255, 255, 128}},
                      FillCase{"QuarterOverClear", std::nullopt, {200, 100, 50, 64}},
                      FillCase{"TransparentChangesNothing", CColor{40, 50, 60, 255}, {255, 255, 255, 0}}),
    [](const ::testing::TestParamInfo<FillCase>& info) { return std::string(info.param.name); });

TEST(DrawSurfaceFill, HalfTransparentRedOverBlueHasTheBlendedBytes) {
    // The expected bytes are written out by hand in blue, green, red, alpha order, so this check
    // does not depend on over() and premultiplied() as the cases above do.
    const auto surface = createDrawSurface(kSize, kSize);
    surface->context().fillRect({0, 0, kSize, kSize}, {0, 0, 255, 255});
    surface->context().fillRect({0, 0, kSize, kSize}, {255, 0, 0, 128});
    // Red 255 * 128/255 on top, blue 255 * 127/255 left below, opaque.
    EXPECT_TRUE(near(pixelAt(surface->snapshot(), 4, 4), Bgra{127, 0, 128, 255})) << pixelAt(surface->snapshot(), 4, 4);
}

TEST(DrawSurfaceFill, EmptyOrInvertedRectanglesDrawNothing) {
    const auto surface = createDrawSurface(kSize, kSize);
    // Zero width, zero height, and both axes inverted (right 2 is less than left 6). White would
    // show on the clear surface if a back end swapped the edges or drew a minimum of one pixel.
    for (const CRect& r : {CRect{3, 3, 3, 8}, CRect{3, 3, 8, 3}, CRect{6, 6, 2, 2}})
        surface->context().fillRect(r, {255, 255, 255, 255});
    expectPixels(*surface, [](int, int) { return Bgra{}; });
}

struct FrameCase {
    const char* name;
    CRect rect;
};

// Failures name the case rather than dump its bytes.
void PrintTo(const FrameCase& c, std::ostream* out) { *out << c.name; }

class DrawSurfaceFrame : public ::testing::TestWithParam<FrameCase> {};

// Right and bottom are exclusive, so the last column is right - 1 and the last row bottom - 1. The
// pointInside test comes first so that points on the extended lines of the edges do not count.
bool onOutline(const CRect& r, int x, int y) {
    return r.pointInside({x, y}) && (x == r.left || x == r.right - 1 || y == r.top || y == r.bottom - 1);
}

// Only the one-pixel border inside the rectangle, each pixel blended once
// (a translucent colour shows any overlap at the corners).
TEST_P(DrawSurfaceFrame, DrawsOnlyTheOnePixelOutline) {
    const CRect r = GetParam().rect;
    for (const CColor color : {CColor{0, 255, 0, 255}, CColor{255, 255, 255, 100}}) {
        SCOPED_TRACE(color.alpha == 255 ? "opaque" : "translucent");
        const auto surface = createDrawSurface(kSize, kSize);
        const CColor background{0, 0, 80, 255};
        // The opaque background makes a second blend visible. White at alpha 100 raises red from 0
        // to 100 when blended once; blended twice it would reach about 161.
        surface->context().fillRect({0, 0, kSize, kSize}, background);
        surface->context().frameRect(r, color);
        const Bgra below = premultiplied(background);
        const Bgra line = over(premultiplied(color), below);
        expectPixels(*surface, [&](int x, int y) { return onOutline(r, x, y) ? line : below; });
    }
}

// The thin shapes make edges coincide: in OneRow, row 3 is both top and bottom, and in OnePixel
// the four sides share one pixel. ThreeByThree is the smallest square with an interior, the pixel
// (3, 3), and Empty has left equal to right, so nothing may change.
INSTANTIATE_TEST_SUITE_P(Shapes, DrawSurfaceFrame,
                         ::testing::Values(FrameCase{"Wide", {1, 2, 9, 7}}, FrameCase{"Square", {0, 0, 10, 10}},
                                           FrameCase{"TwoByTwo", {4, 4, 6, 6}}, FrameCase{"OnePixel", {5, 5, 6, 6}},
                                           FrameCase{"OneRow", {2, 3, 8, 4}}, FrameCase{"OneColumn", {3, 1, 4, 9}},
                                           FrameCase{"ThreeByThree", {2, 2, 5, 5}}, FrameCase{"Empty", {4, 4, 4, 9}}),
                         [](const ::testing::TestParamInfo<FrameCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace editortest
