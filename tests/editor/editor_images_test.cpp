// The editor's three images as the module holds them, decoded: the sizes,
// colours and shapes the editor's drawing relies on.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "gui/png_decoder.h"
#include "gui/resource_lookup.h"
#include "tests/support/pixels.h"

namespace {

using testsupport::allPixels;
using testsupport::Bgra;
using testsupport::pixelAt;

constexpr int32_t kBackground = 100, kSliderTrack = 101, kSliderHandle = 102;

PixelImage decodedResource(int32_t id) {
    const ResourceData r = findResource("PNG", id);
    return decodePng(r.data, r.size);
}

// Dark parts of the track are far darker than its texture in every channel.
bool isDark(const Bgra& p) { return p.r < 60 && p.g < 60 && p.b < 60 && p.a == 255; }
bool isTexture(const Bgra& p) { return p.r >= 100 && p.g >= 70 && p.a == 255; }

struct Mean {
    double r = 0, g = 0, b = 0;
    int count = 0;
    void add(const Bgra& p) {
        r += p.r;
        g += p.g;
        b += p.b;
        ++count;
    }
    void finish() {
        r /= count;
        g /= count;
        b /= count;
    }
};

TEST(EditorImages, Sizes) {
    struct SizeCase {
        int32_t id, width, height;
    };
    const SizeCase cases[] = {{kBackground, 512, 384}, {kSliderTrack, 360, 48}, {kSliderHandle, 9, 48}};
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.id);
        const PixelImage image = decodedResource(c.id);
        EXPECT_EQ(image.width, c.width);
        EXPECT_EQ(image.height, c.height);
        EXPECT_EQ(image.bgra.size(), size_t(c.width) * c.height * 4);
    }
}

// The PNG header of each file: the background has no alpha channel at all.
TEST(EditorImages, FileFormats) {
    struct FormatCase {
        int32_t id;
        int colourType;
    };
    const FormatCase cases[] = {{kBackground, 2}, {kSliderTrack, 6}, {kSliderHandle, 6}};
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.id);
        const ResourceData r = findResource("PNG", c.id);
        ASSERT_GT(r.size, 33u);
        EXPECT_EQ(r.data[24], 8) << "bit depth";
        EXPECT_EQ(r.data[25], c.colourType);
        EXPECT_EQ(r.data[28], 0) << "not interlaced";
    }
}

TEST(EditorImages, BackgroundIsOpaqueGoldenBrownGrain) {
    const PixelImage image = decodedResource(kBackground);
    ASSERT_FALSE(image.isEmpty());
    Mean mean;
    std::set<int> reds;
    int differingNeighbours = 0, neighbours = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const Bgra p = pixelAt(image, x, y);
            ASSERT_EQ(p.a, 255) << x << ", " << y;
            mean.add(p);
            reds.insert(p.r);
            if (x > 0) {
                ++neighbours;
                differingNeighbours += pixelAt(image, x - 1, y) != p;
            }
        }
    }
    mean.finish();
    EXPECT_NEAR(mean.r, 170, 3);
    EXPECT_NEAR(mean.g, 129, 3);
    EXPECT_NEAR(mean.b, 60, 3);
    // Grain from pixel to pixel, not a flat colour or coarse blotches.
    EXPECT_GE(reds.size(), 30u);
    EXPECT_GT(differingNeighbours, neighbours * 9 / 10);
}

TEST(SliderTrack, TransparentAboveAndBelowTheBand) {
    const PixelImage image = decodedResource(kSliderTrack);
    ASSERT_EQ(image.height, 48);
    for (int y = 0; y < image.height; ++y) {
        const bool inBand = y >= 6 && y <= 41;
        for (int x = 0; x < image.width; ++x) {
            const Bgra p = pixelAt(image, x, y);
            if (inBand) {
                ASSERT_EQ(p.a, 255) << x << ", " << y;
            } else {
                ASSERT_EQ(p, Bgra{}) << x << ", " << y;
            }
        }
    }
}

struct Mark {
    int left, width, top;
};
// Seven marks dividing the track in eight; the centre one wider and taller.
constexpr Mark kMarks[] = {{43, 2, 20},  {88, 2, 20},  {133, 2, 20}, {177, 5, 15},
                           {223, 2, 20}, {268, 2, 20}, {313, 2, 20}};

bool darkByDesign(int x, int y) {
    if (x < 4 || x >= 356 || y >= 40) return true;  // the ends and the bottom line
    for (const Mark& m : kMarks)
        if (x >= m.left && x < m.left + m.width && y >= m.top) return true;
    return false;
}

// Every pixel of the band is either one of the dark parts or texture, and
// which one is exactly as designed.
TEST(SliderTrack, DarkEndsLineAndMarksOnTexture) {
    const PixelImage image = decodedResource(kSliderTrack);
    ASSERT_EQ(image.width, 360);
    Mean texture;
    int wrong = 0;
    for (int y = 6; y <= 41; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const Bgra p = pixelAt(image, x, y);
            const bool dark = darkByDesign(x, y);
            if (dark ? !isDark(p) : !isTexture(p)) {
                if (++wrong <= 10)
                    ADD_FAILURE() << x << ", " << y << ": " << p << (dark ? " not dark" : " not texture");
            }
            if (!dark) texture.add(p);
        }
    }
    EXPECT_EQ(wrong, 0);
    texture.finish();
    EXPECT_NEAR(texture.r, 168, 3);
    EXPECT_NEAR(texture.g, 128, 3);
    EXPECT_NEAR(texture.b, 59, 3);
}

// Each mark on its own: dark over its whole width from its top down to the
// line, texture just above it and on either side.
TEST(SliderTrack, EachMarkHasItsWidthAndHeight) {
    const PixelImage image = decodedResource(kSliderTrack);
    ASSERT_EQ(image.width, 360);
    for (const Mark& m : kMarks) {
        SCOPED_TRACE(testing::Message() << "mark at " << m.left);
        for (int x = m.left; x < m.left + m.width; ++x) {
            for (int y = m.top; y <= 41; ++y) EXPECT_TRUE(isDark(pixelAt(image, x, y))) << x << ", " << y;
            EXPECT_TRUE(isTexture(pixelAt(image, x, m.top - 1))) << x;
        }
        for (int y = m.top; y < 40; ++y) {
            EXPECT_TRUE(isTexture(pixelAt(image, m.left - 1, y))) << y;
            EXPECT_TRUE(isTexture(pixelAt(image, m.left + m.width, y))) << y;
        }
    }
}

// The handle, pixel by pixel: the shaded bar, black caps, nothing else.
TEST(SliderHandle, ShadedBarBetweenBlackCaps) {
    const PixelImage image = decodedResource(kSliderHandle);
    ASSERT_EQ(image.width, 9);
    ASSERT_EQ(image.height, 48);
    const Bgra shade[] = {
        {6, 44, 83, 255}, {21, 97, 176, 255}, {67, 145, 225, 255}, {21, 97, 176, 255}, {6, 44, 83, 255}};
    for (int y = 0; y < image.height; ++y) {
        const bool capRow = (y >= 3 && y <= 6) || (y >= 41 && y <= 44);
        const bool solidCapRow = y == 4 || y == 5 || y == 42 || y == 43;
        for (int x = 0; x < image.width; ++x) {
            SCOPED_TRACE(testing::Message() << x << ", " << y);
            const Bgra p = pixelAt(image, x, y);
            if (x >= 2 && x <= 6 && y >= 7 && y <= 39) {
                EXPECT_EQ(p, shade[x - 2]);
            } else if (capRow) {
                EXPECT_EQ(p.r + p.g + p.b, 0) << p;
                EXPECT_GT(p.a, 0);
                if (solidCapRow && x >= 2 && x <= 6) {
                    EXPECT_EQ(p.a, 255);
                }
                if (x == 0 || x == 8) {
                    EXPECT_LT(p.a, 255) << "soft at the sides";
                }
            } else {
                EXPECT_EQ(p, Bgra{}) << p;
            }
        }
    }
}

// The decoded images are premultiplied: no colour channel above alpha, and a
// half-transparent pixel is there to show it.
TEST(EditorImages, ColoursNeverExceedAlpha) {
    for (int32_t id : {kBackground, kSliderTrack, kSliderHandle}) {
        SCOPED_TRACE(id);
        const PixelImage image = decodedResource(id);
        ASSERT_FALSE(image.isEmpty());
        for (const Bgra& p : allPixels(image)) {
            ASSERT_LE(p.b, p.a) << p;
            ASSERT_LE(p.g, p.a) << p;
            ASSERT_LE(p.r, p.a) << p;
        }
    }
    EXPECT_EQ(pixelAt(decodedResource(kSliderHandle), 0, 4), (Bgra{0, 0, 0, 128}));
}

}  // namespace

// The 2x and 3x drawings are the 1x pictures at more pixels: n times the
// size, and every n x n block averaging to its 1x pixel (exactly where the
// grain's finer detail comes in opposite pairs; within a unit where the
// handle's soft edges became ramps), while the blocks themselves vary.
TEST(EditorImages, DenserDrawingsAverageToTheOneXPixels) {
    struct Case {
        int32_t id1x, id, n, tolerance;
    };
    const Case cases[] = {{kBackground, 200, 2, 0}, {kSliderTrack, 201, 2, 0}, {kSliderHandle, 202, 2, 1},
                          {kBackground, 300, 3, 0}, {kSliderTrack, 301, 3, 0}, {kSliderHandle, 302, 3, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const PixelImage one = decodedResource(c.id1x);
        const PixelImage dense = decodedResource(c.id);
        ASSERT_EQ(dense.width, one.width * c.n);
        ASSERT_EQ(dense.height, one.height * c.n);
        int worst = 0, flatBlocks = 0, blocks = 0;
        for (int y = 0; y < one.height; ++y)
            for (int x = 0; x < one.width; ++x) {
                const Bgra p = pixelAt(one, x, y);
                int sum[4] = {};
                std::set<int> reds;
                for (int j = 0; j < c.n; ++j)
                    for (int i = 0; i < c.n; ++i) {
                        const Bgra q = pixelAt(dense, x * c.n + i, y * c.n + j);
                        sum[0] += q.b, sum[1] += q.g, sum[2] += q.r, sum[3] += q.a;
                        reds.insert(q.r);
                    }
                const int area = c.n * c.n;
                const int wanted[4] = {p.b, p.g, p.r, p.a};
                for (int k = 0; k < 4; ++k)
                    worst = std::max(worst, static_cast<int>(std::lround(std::abs(sum[k] - wanted[k] * area) /
                                                                         static_cast<double>(area))));
                ++blocks;
                flatBlocks += reds.size() == 1;
            }
        EXPECT_LE(worst, c.tolerance);
        if (c.id1x != kSliderHandle) {
            EXPECT_LT(flatBlocks, blocks / 2) << "finer grain, not an upscale";
        }
    }
}
