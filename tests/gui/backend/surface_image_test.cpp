// drawImage on every drawing back end: which image pixel lands where,
// blending and clipping.
#include <gtest/gtest.h>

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

// Larger than the 4 x 3 image in both directions, so a placement leaves background around it to
// check.
constexpr int kSize = 12;
// Opaque and light grey, so transparent image pixels must let it through and translucent ones must
// mix with it.
constexpr CColor kBackground{200, 200, 200, 255};

// 4 x 3, premultiplied: transparent, opaque and translucent pixels, all different.
PixelImage handMadeImage() {
    PixelImage image;
    image.width = 4;
    image.height = 3;
    // Each entry is blue, green, red, alpha, with rows from top to bottom. Being premultiplied, no
    // colour byte may exceed its alpha, as in {50, 0, 50, 100}; keep to that when changing a
    // pixel.
    const Bgra pixels[3][4] = {
        {{0, 0, 0, 0}, {0, 0, 255, 255}, {0, 255, 0, 255}, {255, 0, 0, 255}},
        {{0, 64, 0, 128}, {0, 0, 0, 0}, {10, 20, 30, 255}, {50, 0, 50, 100}},
        {{255, 255, 255, 255}, {0, 0, 128, 128}, {0, 0, 0, 0}, {1, 2, 3, 255}},
    };
    // Appends row after row without padding, so the buffer holds 4 * 3 * 4 = 48 bytes.
    for (const auto& row : pixels)
        for (const Bgra& p : row)
            image.bgra.insert(image.bgra.end(), {static_cast<uint8_t>(p.b), static_cast<uint8_t>(p.g),
                                                 static_cast<uint8_t>(p.r), static_cast<uint8_t>(p.a)});
    return image;
}

struct ImageCase {
    const char* name;
    CRect dest;
    CPoint source;
};

// Failures name the case rather than dump its bytes.
void PrintTo(const ImageCase& c, std::ostream* out) { *out << c.name; }

class DrawSurfaceImage : public ::testing::TestWithParam<ImageCase> {};

// Surface pixel (x, y) in dest shows image pixel (x - dest.left + source.x,
// y - dest.top + source.y) if there is one; everything else stays untouched.
TEST_P(DrawSurfaceImage, PutsEachImagePixelInPlace) {
    const ImageCase& c = GetParam();
    const PixelImage image = handMadeImage();
    const auto surface = createDrawSurface(kSize, kSize);
    surface->context().fillRect({0, 0, kSize, kSize}, kBackground);
    surface->context().drawImage(image, c.dest, c.source);
    const PixelImage result = surface->snapshot();
    const Bgra below = premultiplied(kBackground);
    int wrong = 0;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Maps the surface pixel back to the image. In SourceOffset, dest starts at (5, 5) and
            // source is (1, 1), so surface (5, 5) shows image (1, 1) and surface (7, 6) shows
            // image (3, 2), the last one.
            const int ix = x - c.dest.left + c.source.x;
            const int iy = y - c.dest.top + c.source.y;
            // Guards the pixelAt call below: ix and iy can be negative or past the image for
            // pixels outside dest or beyond the picture.
            const bool inImage = ix >= 0 && iy >= 0 && ix < image.width && iy < image.height;
            const bool shown = c.dest.pointInside({x, y}) && inImage;
            const Bgra expected = shown ? over(pixelAt(image, ix, iy), below) : below;
            if (!near(pixelAt(result, x, y), expected) && ++wrong <= 5)
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << pixelAt(result, x, y) << ", expected "
                              << expected;
        }
    }
    EXPECT_EQ(wrong, 0);
}

// DestLargerThanImage expects neither stretching nor tiling: 4 x 3 pixels appear and the rest of
// dest stays grey. SourceBeyondTheImage leaves one image pixel, (3, 2), at surface (1, 1).
// NegativeDest cuts off the image's left and top, so surface (0, 0) shows image (2, 1).
INSTANTIATE_TEST_SUITE_P(Placements, DrawSurfaceImage,
                         ::testing::Values(ImageCase{"WholeImage", {2, 3, 6, 6}, {0, 0}},
                                           ImageCase{"SourceOffset", {5, 5, 8, 7}, {1, 1}},
                                           ImageCase{"DestSmallerThanImage", {0, 0, 2, 2}, {1, 0}},
                                           ImageCase{"DestLargerThanImage", {3, 2, 11, 11}, {0, 0}},
                                           ImageCase{"DestOverTheEdge", {9, 10, 14, 14}, {0, 0}},
                                           ImageCase{"SourceBeyondTheImage", {1, 1, 5, 5}, {3, 2}},
                                           ImageCase{"NegativeDest", {-2, -1, 3, 3}, {0, 0}}),
                         [](const ::testing::TestParamInfo<ImageCase>& info) { return std::string(info.param.name); });

TEST(DrawSurfaceImage, EmptyImageDrawsNothing) {
    const auto surface = createDrawSurface(kSize, kSize);
    surface->context().fillRect({0, 0, kSize, kSize}, kBackground);
    surface->context().drawImage(PixelImage{}, {0, 0, kSize, kSize}, {0, 0});
    const PixelImage result = surface->snapshot();
    // Compared exactly and not with near(), since no blending should have touched the background.
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) ASSERT_EQ(pixelAt(result, x, y), premultiplied(kBackground));
}

TEST(DrawSurfaceImage, SnapshotRoundTripsThroughDrawImage) {
    // What a surface snapshot holds is a PixelImage another surface can draw.
    const auto first = createDrawSurface(kSize, kSize);
    // dest is exactly the image's 4 x 3, placed one pixel in, so the snapshot has clear pixels
    // around it as well as translucent ones.
    first->context().drawImage(handMadeImage(), {1, 1, 5, 4}, {0, 0});
    const PixelImage picture = first->snapshot();
    const auto second = createDrawSurface(kSize, kSize);
    second->context().drawImage(picture, {0, 0, kSize, kSize}, {0, 0});
    // Byte equality is possible because the second surface starts transparent: premultiplied
    // pixels blended over nothing come out unchanged.
    EXPECT_EQ(second->snapshot().bgra, picture.bgra);
}

}  // namespace
}  // namespace editortest
