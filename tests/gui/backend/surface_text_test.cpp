// drawText on every drawing back end: where the glyphs land and clipping.
// Glyph shapes differ between renderers; positions are checked within a few
// pixels.
#include <gtest/gtest.h>

#include <string>

#include "gui/draw_context.h"
#include "tests/support/pixels.h"

namespace editortest {
namespace {

using testsupport::Bgra;
using testsupport::LitBox;
using testsupport::litPixels;
using testsupport::near;
using testsupport::over;
using testsupport::pixelAt;
using testsupport::premultiplied;

constexpr CFontDesc kArial12{"Arial", 12};

PixelImage drawOnBlack(int width, int height, const char* text, const CRect& r, CHoriTxtAlign align,
                       CColor color = kWhiteCColor) {
    const auto surface = createDrawSurface(width, height);
    surface->context().fillRect({0, 0, width, height}, kBlackCColor);
    surface->context().drawText(text, r, kArial12, color, align);
    return surface->snapshot();
}

TEST(DrawSurfaceText, CentredTextIsCentredInItsRectangle) {
    const CRect r{0, 0, 64, 25};
    const LitBox box = litPixels(drawOnBlack(64, 25, "Wide", r, kCenterText));
    ASSERT_FALSE(box.empty());
    EXPECT_NEAR((box.left + box.right + 1) / 2.0, r.left + r.width() / 2.0, 2.0) << box.left << ".." << box.right;
    EXPECT_NEAR((box.top + box.bottom + 1) / 2.0, r.top + r.height() / 2.0, 2.0) << box.top << ".." << box.bottom;
    // About the size of 12-pixel capitals, not a dot or a blot.
    EXPECT_GE(box.bottom - box.top + 1, 7);
    EXPECT_LE(box.bottom - box.top + 1, 12);
}

struct AlignCase {
    const char* name;
    CHoriTxtAlign align;
};

// Failures name the case rather than dump its bytes.
void PrintTo(const AlignCase& c, std::ostream* out) { *out << c.name; }

class DrawSurfaceTextAlign : public ::testing::TestWithParam<AlignCase> {};

// In the middle of a larger surface: nothing outside the rectangle is lit,
// even for a text too long for it, and each alignment hugs its side.
TEST_P(DrawSurfaceTextAlign, StaysInsideAndHugsItsSide) {
    const CRect r{18, 10, 82, 35};
    for (const char* text : {"Pan", "WWWWWWWWWWWWWWWW"}) {
        SCOPED_TRACE(text);
        const PixelImage image = drawOnBlack(100, 45, text, r, GetParam().align);
        const LitBox box = litPixels(image);
        ASSERT_FALSE(box.empty());
        EXPECT_GE(box.left, r.left);
        EXPECT_LT(box.right, r.right);
        EXPECT_GE(box.top, r.top);
        EXPECT_LT(box.bottom, r.bottom);
    }
    const LitBox box = litPixels(drawOnBlack(100, 45, "Pan", r, GetParam().align));
    switch (GetParam().align) {
        case kLeftText: EXPECT_LE(box.left - r.left, 4); break;
        case kRightText: EXPECT_LE(r.right - 1 - box.right, 4); break;
        case kCenterText: EXPECT_NEAR((box.left + box.right + 1) / 2.0, (r.left + r.right) / 2.0, 2.0); break;
    }
}

INSTANTIATE_TEST_SUITE_P(Alignments, DrawSurfaceTextAlign,
                         ::testing::Values(AlignCase{"Left", kLeftText}, AlignCase{"Centre", kCenterText},
                                           AlignCase{"Right", kRightText}),
                         [](const ::testing::TestParamInfo<AlignCase>& info) { return std::string(info.param.name); });

TEST(DrawSurfaceText, ColourAlphaIsHonoured) {
    const CRect r{0, 0, 64, 25};
    int brightest = 0;
    const PixelImage image = drawOnBlack(64, 25, "Wide", r, kCenterText, {255, 255, 255, 128});
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) brightest = std::max(brightest, pixelAt(image, x, y).r);
    EXPECT_NEAR(brightest, 128, 2);
}

TEST(DrawSurfaceText, EmptyTextDrawsNothing) {
    for (const char* text : {"", static_cast<const char*>(nullptr)})
        EXPECT_TRUE(litPixels(drawOnBlack(64, 25, text, {0, 0, 64, 25}, kCenterText)).empty());
}

}  // namespace
}  // namespace editortest
