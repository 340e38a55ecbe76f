#include "gui/png_decoder.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <exception>

namespace {

// Far beyond any editor image; keeps a hostile header from asking for gigabytes.
constexpr png_uint_32 kMaxSide = 16384;
// Deflate expands one compressed byte into at most 1032 bytes, so a file of
// n bytes cannot hold more than 1032 n bytes of pixels, whatever its header says.
constexpr uint64_t kMaxInflation = 1032;

struct MemorySource {
    const uint8_t* data;
    size_t size;
    size_t offset;
};

void readFromMemory(png_structp png, png_bytep out, size_t length) {
    auto* source = static_cast<MemorySource*>(png_get_io_ptr(png));
    if (length > source->size - source->offset) png_error(png, "unexpected end of data");
    std::memcpy(out, source->data + source->offset, length);
    source->offset += length;
}

// Quiet: a bad image is reported by its empty result, not on stderr.
[[noreturn]] void jumpOnError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void ignoreWarning(png_structp, png_const_charp) {}

// Owns libpng's read structs, however the decoding ends.
class ReadStructs {
public:
    ReadStructs() {
        png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, jumpOnError, ignoreWarning);
        if (png) info = png_create_info_struct(png);
    }
    ~ReadStructs() {
        if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    }
    ReadStructs(const ReadStructs&) = delete;
    ReadStructs& operator=(const ReadStructs&) = delete;

    png_structp png = nullptr;
    png_infop info = nullptr;
};

// Every libpng call that can fail happens in here, after the setjmp, and an
// error long-jumps back to it. So that the jump skips nothing that needs
// destroying, this frame holds no object with a destructor: the image being
// filled belongs to the caller, which releases it whichever way this ends.
bool readImage(png_structp png, png_infop info, MemorySource& source, PixelImage& out) {
    if (setjmp(png_jmpbuf(png))) return false;

    png_set_read_fn(png, &source, readFromMemory);
    png_set_user_limits(png, kMaxSide, kMaxSide);
    png_read_info(png, info);

    png_uint_32 width = 0, height = 0;
    int bitDepth = 0, colorType = 0, interlace = 0;
    png_get_IHDR(png, info, &width, &height, &bitDepth, &colorType, &interlace, nullptr, nullptr);
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide) return false;
    const uint64_t packedBytes = (uint64_t(width) * png_get_channels(png, info) * bitDepth + 7) / 8 * height;
    if (packedBytes > uint64_t(source.size) * kMaxInflation) return false;

    // Whatever the format, four 8-bit samples a pixel in B, G, R, A order.
    const bool hasTransparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (hasTransparency) png_set_tRNS_to_alpha(png);
    if (bitDepth == 16) png_set_strip_16(png);
    if ((colorType & PNG_COLOR_MASK_COLOR) == 0) png_set_gray_to_rgb(png);
    if ((colorType & PNG_COLOR_MASK_ALPHA) == 0 && !hasTransparency) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_bgr(png);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);

    const size_t stride = size_t(width) * 4;
    if (png_get_bit_depth(png, info) != 8 || png_get_channels(png, info) != 4 || png_get_rowbytes(png, info) != stride)
        return false;

    // Zero-filled: the passes of an interlaced image each add their pixels to the rows.
    out.bgra.assign(stride * height, 0);
    for (int pass = 0; pass < passes; ++pass)
        for (png_uint_32 y = 0; y < height; ++y) png_read_row(png, out.bgra.data() + stride * y, nullptr);
    // The rest of the file too: a PNG cut short or with a bad checksum after
    // the pixels is not a whole, valid PNG either.
    png_read_end(png, nullptr);

    out.width = int32_t(width);
    out.height = int32_t(height);
    return true;
}

void premultiply(PixelImage& image) {
    for (size_t i = 0; i + 3 < image.bgra.size(); i += 4) {
        const unsigned alpha = image.bgra[i + 3];
        if (alpha == 255) continue;
        for (size_t c = i; c < i + 3; ++c) image.bgra[c] = uint8_t((image.bgra[c] * alpha + 127) / 255);
    }
}

}  // namespace

PixelImage decodePng(const uint8_t* data, size_t size) {
    if (!data || size == 0) return {};
    try {
        ReadStructs structs;
        if (!structs.info) return {};
        MemorySource source{data, size, 0};
        PixelImage image;
        if (!readImage(structs.png, structs.info, source, image)) return {};
        premultiply(image);
        return image;
    } catch (const std::exception&) {  // out of memory for the pixels
        return {};
    }
}
