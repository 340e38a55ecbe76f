// What the GDI+ drawing back end adds to the kit's drawing tests: GDI+
// started and stopped with the surfaces, a family GDI+ does not know, and
// UTF-8 text.
#include <gtest/gtest.h>

#include <algorithm>

#include "gui/draw_context.h"
#include "tests/support/pixels.h"
#include "tests/system/windows/gdiplus_family_watch.h"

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

PixelImage textOnBlack(const char* text, const CFontDesc& font = kArial12) {
    const auto surface = createDrawSurface(64, 25);
    surface->context().fillRect({0, 0, 64, 25}, kBlackCColor);
    surface->context().drawText(text, {0, 0, 64, 25}, font, kWhiteCColor, kCenterText);
    return surface->snapshot();
}

// Each surface here is the only one, so GDI+ stops with it and starts again
// with the next: text, images and fills keep working across that.
TEST(GdiplusSurface, DrawsAfterGdiplusStoppedAndStartedAgain) {
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        EXPECT_GT(litPixels(textOnBlack("Wide")).lit, 10);
        const auto surface = createDrawSurface(4, 4);
        PixelImage red;
        red.width = red.height = 2;
        red.bgra = {0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255};
        surface->context().drawImage(red, {1, 1, 3, 3}, {0, 0});
        EXPECT_EQ(pixelAt(surface->snapshot(), 1, 1), (Bgra{0, 0, 255, 255}));
        EXPECT_EQ(pixelAt(surface->snapshot(), 0, 0), (Bgra{0, 0, 0, 0}));
    }
}

// A family GDI+ does not know (as "Arial" is unknown in a plain Wine
// prefix) draws in a stand-in, at the same place, rather than nothing; the
// fonts it does know still draw on the same surface.
TEST(GdiplusSurface, UnknownFontDrawsInAnotherFamily) {
    const CFontDesc unknown{"No Such Font Family Anywhere", 12};
    const LitBox standIn = litPixels(textOnBlack("Wide", unknown));
    const LitBox arial = litPixels(textOnBlack("Wide"));
    EXPECT_GT(standIn.lit, 10);
    ASSERT_GT(arial.lit, 10);
    EXPECT_NEAR(standIn.top + standIn.bottom, arial.top + arial.bottom, 4);
    EXPECT_NEAR(standIn.left + standIn.right, arial.left + arial.right, 8);
    const auto surface = createDrawSurface(64, 25);
    surface->context().drawText("Wide", {0, 0, 64, 25}, unknown, kWhiteCColor, kCenterText);
    surface->context().drawText("Wide", {0, 0, 64, 25}, kArial12, kWhiteCColor, kCenterText);
    EXPECT_GT(litPixels(surface->snapshot()).lit, 10);
}

// A family found by name lives as long as the font made in it: every call
// on it comes before its deletion, which comes once, with the surface.
TEST(GdiplusSurface, FamilyFoundByNameOutlivesItsFont) {
    wintest::resetFamilyWatch();
    {
        const auto surface = createDrawSurface(64, 25);
        surface->context().fillRect({0, 0, 64, 25}, kBlackCColor);
        for (int i = 0; i < 2; ++i)
            surface->context().drawText("Wide", {0, 0, 64, 25}, kArial12, kWhiteCColor, kCenterText);
        EXPECT_GT(litPixels(surface->snapshot()).lit, 10);
    }
    const wintest::FamilyWatch seen = wintest::familyWatch();
    EXPECT_EQ(seen.taken, 1);
    EXPECT_GT(seen.used, 2);
    EXPECT_EQ(seen.usedDead, 0) << "calls on a family after its deletion";
    EXPECT_EQ(seen.deleted, seen.taken);
}

// drawText takes UTF-8: "é" is one glyph about as wide as "e", not the two
// glyphs "Ã©" its bytes would be read as in Latin-1.
TEST(GdiplusSurface, TextIsUtf8) {
    const LitBox e = litPixels(textOnBlack("e"));
    const LitBox acute = litPixels(textOnBlack("\xc3\xa9"));
    const LitBox latin = litPixels(textOnBlack("\xc3\x83\xc2\xa9"));
    ASSERT_GT(e.lit, 0);
    ASSERT_GT(acute.lit, 0);
    EXPECT_LE(acute.right - acute.left, e.right - e.left + 1);
    EXPECT_GT(latin.right - latin.left, 2 * (e.right - e.left));
}

}  // namespace
}  // namespace editortest
