// decodePng on PNG files of every colour type written here with libpng, and
// on broken and hostile files, which must give an empty image.
#include "gui/png_decoder.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "gui/resource_lookup.h"
#include "tests/gui/allocation_watch.h"
#include "tests/support/pixels.h"
#include "tests/gui/png_test_files.h"

namespace {

using testsupport::allPixels;
using testsupport::Bgra;
using testsupport::pixelAt;

PixelImage decode(const std::vector<uint8_t>& file) { return decodePng(file.data(), file.size()); }

// What the decoder must make of a straight (unpremultiplied) RGBA pixel.
Bgra premultiplied(int r, int g, int b, int a) {
    // Adding 127 before dividing by 255 rounds to the nearest value. For 200 at alpha 128, (25600
    // + 127) / 255 gives 100. The result is in blue, green, red, alpha order, the reverse of the
    // colour parameters.
    return {(b * a + 127) / 255, (g * a + 127) / 255, (r * a + 127) / 255, a};
}

PngContent content(uint32_t width, uint32_t height, int colorType, int bitDepth, std::vector<uint8_t> rows) {
    PngContent s;
    s.width = width;
    s.height = height;
    s.colorType = colorType;
    s.bitDepth = bitDepth;
    s.rows = std::move(rows);
    return s;
}
// The alpha list may be shorter than the palette; PNG treats the entries beyond its end as opaque.
// Like its neighbours, this takes the content by value and returns it, so that calls can be nested
// in the table.
PngContent withPalette(PngContent s, std::vector<png_color> palette, std::vector<uint8_t> alpha = {}) {
    s.palette = std::move(palette);
    s.paletteAlpha = std::move(alpha);
    return s;
}
// The fields of the key are index, red, green, blue and grey, in that order. A grey image
// therefore sets the last one and an RGB image the middle three.
PngContent withTransparent(PngContent s, png_color_16 key) {
    s.transparent = key;
    return s;
}
PngContent interlaced(PngContent s) {
    s.interlaced = true;
    return s;
}

// A 9 x 9 RGBA image that differs in every pixel, with partial alpha.
PngContent pattern() {
    // No sample leaves the range of a byte: the colours reach at most 8 * 28 = 224 and alpha falls
    // no lower than 255 - 8 * 8 * 3 = 63. Nine pixels a side is one more than the 8 x 8 tile of
    // Adam7, so the passes also have to cross into a second tile.
    std::vector<uint8_t> rows;
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x)
            rows.insert(rows.end(), {uint8_t(x * 28), uint8_t(y * 28), uint8_t(x * 9 + y), uint8_t(255 - x * y * 3)});
    return content(9, 9, PNG_COLOR_TYPE_RGB_ALPHA, 8, rows);
}
// Repeats the formulas of pattern() in the same row order, so a change to one must be made in
// both.
std::vector<Bgra> patternPixels() {
    std::vector<Bgra> pixels;
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x) pixels.push_back(premultiplied(x * 28, y * 28, x * 9 + y, 255 - x * y * 3));
    return pixels;
}

struct DecodeCase {
    const char* name;
    PngContent png;
    std::vector<Bgra> expected;  // row by row
};

// Rows with fewer than 8 bits a sample are packed from the high bit down. 0x1B is 00 01 10 11, the
// palette indices 0 to 3; 0xB0 starts 1 0 1 1; 0x3C holds the levels 3 and 12, which scale by 17
// to 51 and 204. In the 1-bit palette image, 0xA0 and 0x40 give the rows 1 0 1 and 0 1 0, and the
// five remaining bits of each byte are padding.
std::vector<DecodeCase> decodeCases() {
    constexpr int kPalette = PNG_COLOR_TYPE_PALETTE, kGrey = PNG_COLOR_TYPE_GRAY,
                  kGreyAlpha = PNG_COLOR_TYPE_GRAY_ALPHA, kRgb = PNG_COLOR_TYPE_RGB, kRgba = PNG_COLOR_TYPE_RGB_ALPHA;
    // These are in BGRA order. The clear pixel has no colour left because premultiplying by alpha
    // 0 turns each channel to 0, whatever the file stored there.
    const Bgra black{0, 0, 0, 255}, white{255, 255, 255, 255}, clear{0, 0, 0, 0};
    return {
        {"palette, 8-bit",
         withPalette(content(3, 1, kPalette, 8, {2, 0, 1}), {{255, 0, 0}, {0, 128, 255}, {10, 20, 30}}),
         {{30, 20, 10, 255}, {0, 0, 255, 255}, {255, 128, 0, 255}}},
        {"palette, 2-bit, with alpha for two entries",
         withPalette(content(4, 1, kPalette, 2, {0x1B}), {{200, 100, 50}, {255, 255, 255}, {0, 0, 0}, {8, 16, 32}},
                     {128, 0}),
         {{25, 50, 100, 128}, clear, black, {32, 16, 8, 255}}},
        {"grey, 8-bit", content(3, 1, kGrey, 8, {0, 77, 255}), {black, {77, 77, 77, 255}, white}},
        {"grey, 1-bit", content(8, 1, kGrey, 1, {0xB0}), {white, black, white, white, black, black, black, black}},
        {"grey, 4-bit", content(2, 1, kGrey, 4, {0x3C}), {{51, 51, 51, 255}, {204, 204, 204, 255}}},
        {"grey with a transparent level",
         withTransparent(content(3, 1, kGrey, 8, {7, 99, 200}), {0, 0, 0, 0, 99}),
         {{7, 7, 7, 255}, clear, {200, 200, 200, 255}}},
        {"grey + alpha, 8-bit", content(2, 1, kGreyAlpha, 8, {200, 128, 255, 255}), {{100, 100, 100, 128}, white}},
        {"grey + alpha, 16-bit", content(1, 1, kGreyAlpha, 16, {0xC8, 0x90, 0x80, 0x22}), {{100, 100, 100, 128}}},
        {"RGB, 8-bit", content(2, 1, kRgb, 8, {1, 2, 3, 250, 128, 0}), {{3, 2, 1, 255}, {0, 128, 250, 255}}},
        // The high byte of each sample; a decoder taking the low one gives 0x34, 0xCD, ...
        {"RGB, 16-bit",
         content(2, 1, kRgb, 16, {0x12, 0x34, 0xAB, 0xCD, 0xFF, 0xC0, 0x00, 0x7F, 0x80, 0x01, 0x01, 0x40}),
         {{0xFF, 0xAB, 0x12, 255}, {0x01, 0x80, 0x00, 255}}},
        {"RGB with a transparent colour",
         withTransparent(content(2, 1, kRgb, 8, {10, 20, 30, 40, 50, 60}), {0, 40, 50, 60, 0}),
         {{30, 20, 10, 255}, clear}},
        {"RGBA, 8-bit",
         content(3, 1, kRgba, 8, {200, 100, 50, 128, 9, 8, 7, 0, 1, 2, 3, 255}),
         {{25, 50, 100, 128}, clear, {3, 2, 1, 255}}},
        {"RGBA, 16-bit",
         content(1, 1, kRgba, 16, {0xC8, 0xF0, 0x64, 0x70, 0x32, 0x40, 0x80, 0x90}),
         {{25, 50, 100, 128}}},
        {"RGBA, 2 rows", content(1, 2, kRgba, 8, {1, 2, 3, 255, 4, 5, 6, 255}), {{3, 2, 1, 255}, {6, 5, 4, 255}}},
        {"RGBA, 9 x 9", pattern(), patternPixels()},
        {"RGBA, 9 x 9, Adam7 interlaced", interlaced(pattern()), patternPixels()},
        {"palette, 1-bit, Adam7 interlaced",
         interlaced(withPalette(content(3, 2, kPalette, 1, {0xA0, 0x40}), {{1, 2, 3}, {200, 150, 100}})),
         {{100, 150, 200, 255},
          {3, 2, 1, 255},
          {100, 150, 200, 255},
          {3, 2, 1, 255},
          {100, 150, 200, 255},
          {3, 2, 1, 255}}},
    };
}

TEST(PngDecoder, EveryColourTypeBecomesPremultipliedBgra) {
    for (const DecodeCase& c : decodeCases()) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> file = encodePng(c.png);
        // An empty file means libpng refused the table entry, which would otherwise look like a
        // failure of the decoder.
        ASSERT_FALSE(file.empty());
        const PixelImage image = decode(file);
        // The dimensions and the buffer size are asserted before the pixels are read, so a wrong
        // shape is reported as such and ends the test.
        ASSERT_EQ(image.width, int32_t(c.png.width));
        ASSERT_EQ(image.height, int32_t(c.png.height));
        ASSERT_EQ(image.bgra.size(), size_t(image.stride()) * image.height);
        EXPECT_EQ(allPixels(image), c.expected);
    }
}

// A buffer with more bytes after the end of the PNG is still that PNG.
TEST(PngDecoder, IgnoresBytesAfterTheEnd) {
    const std::vector<uint8_t> file = append(encodePng(pattern()), {1, 2, 3, 4, 5});
    EXPECT_EQ(allPixels(decode(file)), patternPixels());
}

std::vector<uint8_t> committedPng(int32_t id) {
    // The copy lets callers cut or alter the bytes while the resource itself stays as it is.
    const ResourceData r = findResource("PNG", id);
    return std::vector<uint8_t>(r.data, r.data + r.size);
}

std::vector<uint8_t> randomBytes(size_t count, uint32_t seed) {
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i < count; ++i) {
        // A xorshift generator: the same seed gives the same bytes on each run, so a failure can
        // be repeated. The seed must not be 0, since shifting and xoring 0 would yield nothing but
        // zeros.
        seed ^= seed << 13;
        seed ^= seed >> 17;
        seed ^= seed << 5;
        bytes.push_back(uint8_t(seed));
    }
    return bytes;
}

// A tiny, otherwise well-formed file whose header claims the given size.
std::vector<uint8_t> claimingSize(uint32_t width, uint32_t height, int bitDepth, int colorType) {
    std::vector<uint8_t> idat(64);
    // compress() reads this as the room available and overwrites it with the length used, to which
    // the buffer is then trimmed.
    uLongf idatSize = uLongf(idat.size());
    const std::vector<uint8_t> pixels(16, 0);
    compress(idat.data(), &idatSize, pixels.data(), uLong(pixels.size()));
    idat.resize(idatSize);
    // The chunk CRCs are computed over the claimed values and are therefore right. A rejection has
    // to come from the header fields or from the 16 bytes of pixel data being too few.
    std::vector<uint8_t> file = append(pngSignature(), pngChunk("IHDR", ihdrData(width, height, bitDepth, colorType)));
    file = append(file, pngChunk("IDAT", idat));
    return append(file, pngChunk("IEND", {}));
}

struct BadInput {
    std::string name;
    std::vector<uint8_t> bytes;
};

std::vector<BadInput> badInputs() {
    // PNG allows neither a width of 0 nor a bit depth of 3, and it defines no colour type 5. The
    // inputs in this first list are built from scratch; those added below are damaged copies of
    // real images.
    std::vector<BadInput> inputs = {
        {"random bytes", randomBytes(1000, 0x1234567u)},
        {"the signature only", pngSignature()},
        {"the signature, then random bytes", append(pngSignature(), randomBytes(300, 99u))},
        {"no IDAT",
         append(append(pngSignature(), pngChunk("IHDR", ihdrData(4, 4, 8, PNG_COLOR_TYPE_RGB))), pngChunk("IEND", {}))},
        {"width 0", claimingSize(0, 4, 8, PNG_COLOR_TYPE_RGB)},
        {"bit depth 3", claimingSize(4, 4, 3, PNG_COLOR_TYPE_GRAY)},
        {"colour type 5", claimingSize(4, 4, 8, 5)},
        {"header claiming 100000 x 100000", claimingSize(100000, 100000, 8, PNG_COLOR_TYPE_RGB_ALPHA)},
        {"header claiming 16384 x 16384 in 100 bytes", claimingSize(16384, 16384, 16, PNG_COLOR_TYPE_RGB_ALPHA)},
        {"header claiming 16385 x 1", claimingSize(16385, 1, 8, PNG_COLOR_TYPE_GRAY)},
        {"header claiming 1 x 16385", claimingSize(1, 16385, 8, PNG_COLOR_TYPE_GRAY)},
    };
    std::vector<uint8_t> badSignature = committedPng(102);
    // The last signature byte, 0x0A, becomes 0x0B, while everything after it stays intact.
    badSignature[7] ^= 0x01;
    inputs.push_back({"a signature with one byte wrong", badSignature});

    for (int32_t id : {100, 101, 102}) {
        const std::vector<uint8_t> png = committedPng(id);
        const std::string name = "resource " + std::to_string(id);
        // The cuts fall on or near chunk borders. 8 bytes are the signature alone; 33 add the
        // whole IHDR chunk, 12 + 13 bytes; 41 add the length and type of the next chunk without
        // its data. Taking 12 off the end removes IEND, and taking 1 off leaves its CRC
        // incomplete.
        for (size_t length : {size_t(8), size_t(33), size_t(41), png.size() / 2, png.size() - 12, png.size() - 1})
            inputs.push_back({name + " cut to " + std::to_string(length) + " bytes",
                              std::vector<uint8_t>(png.begin(), png.begin() + std::ptrdiff_t(length))});

        const ChunkAt idat = findChunk(png, "IDAT");
        std::vector<uint8_t> badData = png;
        // The stored CRC is left as it was, so it no longer matches the data. Each of these
        // variants starts from a fresh copy of the image and so carries one fault only.
        badData[idat.dataOffset() + idat.length / 2] ^= 0x10;
        inputs.push_back({name + " with an IDAT byte changed", badData});

        std::vector<uint8_t> badCrc = png;
        badCrc[idat.crcOffset()] ^= 0x01;
        inputs.push_back({name + " with a wrong IDAT CRC", badCrc});

        // Right CRC, but the compressed stream's own header is broken.
        std::vector<uint8_t> badStream = png;
        // The first IDAT chunk begins with the zlib header, whose low four bits name the method
        // and must be 8 for deflate. Zero breaks that, and with the CRC refreshed the fault shows
        // only when the stream is inflated.
        badStream[idat.dataOffset()] = 0x00;
        refreshCrc(badStream, idat);
        inputs.push_back({name + " with a broken deflate stream", badStream});

        const ChunkAt ihdr = findChunk(png, "IHDR");
        std::vector<uint8_t> badHeaderCrc = png;
        // This flips the top bit of the last CRC byte; the header fields themselves still hold
        // valid values.
        badHeaderCrc[ihdr.crcOffset() + 3] ^= 0x80;
        inputs.push_back({name + " with a wrong IHDR CRC", badHeaderCrc});
    }
    return inputs;
}

TEST(PngDecoder, AnythingButAWholeValidPngIsEmpty) {
    for (const BadInput& input : badInputs()) {
        SCOPED_TRACE(input.name);
        const PixelImage image = decode(input.bytes);
        EXPECT_EQ(image.width, 0);
        EXPECT_EQ(image.height, 0);
        EXPECT_TRUE(image.bgra.empty());
        EXPECT_TRUE(image.isEmpty());
    }
}

TEST(PngDecoder, NoBytesIsEmpty) {
    const std::vector<uint8_t> png = committedPng(102);
    struct Case {
        const char* name;
        const uint8_t* data;
        size_t size;
    };
    // The second case pairs null with a believable size, so the size alone cannot reveal it. The
    // third has readable bytes that must not be used. The cases keep raw pointers into png, which
    // has to outlive them.
    const Case cases[] = {
        {"null, 0", nullptr, 0}, {"null with a size", nullptr, png.size()}, {"size 0", png.data(), 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(decodePng(c.data, c.size).isEmpty());
    }
}

// The size check comes before the pixels are allocated: a small file cannot
// make the decoder ask for the gigabytes its header claims.
TEST(PngDecoder, HostileHeaderAllocatesNothingLarge) {
    // At 4 bytes a pixel the decoded images would take 1 GiB, 256 MiB and 40 GB, while each file
    // is tiny.
    const std::vector<uint8_t> files[] = {claimingSize(16384, 16384, 16, PNG_COLOR_TYPE_RGB_ALPHA),
                                          claimingSize(16384, 4096, 8, PNG_COLOR_TYPE_GRAY),
                                          claimingSize(100000, 100000, 8, PNG_COLOR_TYPE_RGB_ALPHA)};
    for (const std::vector<uint8_t>& file : files) {
        // Reset for each file, after all of them have been built, so that the figure checked
        // against 1 MiB belongs to this decode alone.
        resetLargestAllocation();
        EXPECT_TRUE(decode(file).isEmpty());
        EXPECT_LT(largestAllocation(), size_t(1) << 20);
    }
}

// Decoding the same bytes twice, and after a failure, gives the same image:
// no state is carried over from one call to the next.
TEST(PngDecoder, EachCallStandsAlone) {
    const std::vector<uint8_t> good = encodePng(interlaced(pattern()));
    // Half the file still has a good signature and header, so decoding gets under way before it
    // fails.
    const std::vector<uint8_t> cut(good.begin(), good.begin() + std::ptrdiff_t(good.size() / 2));
    const std::vector<Bgra> first = allPixels(decode(good));
    EXPECT_TRUE(decode(cut).isEmpty());
    EXPECT_EQ(allPixels(decode(good)), first);
}

}  // namespace
