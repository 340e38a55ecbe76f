/*
 * Makes PNG files in memory in two ways and finds its way around finished ones. encodePng() checks
 * the packed rows and lets libpng write a complete file, while pngChunk() and ihdrData() lay out
 * single pieces by hand, with a right CRC around whatever values they are given. listChunks() and
 * findChunk() return offsets into a file, which stay usable as long as edits keep its length.
 * After chunk data is changed, refreshCrc() must run if the chunk is still to pass its CRC check.
 */
#include "tests/gui/png_test_files.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <csetjmp>
#include <cstring>

namespace {

// libpng hands over the file in pieces; the I/O pointer is the output vector that write()
// registered.
void appendToVector(png_structp png, png_bytep data, size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}
void noFlush(png_structp) {}

uint32_t readBigEndian32(const uint8_t* p) {
    // Each byte is widened before the shift, because a byte of 0x80 or more shifted by 24 would
    // not fit a signed int.
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}
void putBigEndian32(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v >> 24);
    p[1] = uint8_t(v >> 16);
    p[2] = uint8_t(v >> 8);
    p[3] = uint8_t(v);
}

// libpng long-jumps here on error; the frame holds nothing with a destructor.
bool write(png_structp png, png_infop info, const PngContent& content, std::vector<uint8_t>& out,
           std::vector<png_bytep>& rowPointers) {
    // This has to precede the libpng calls below: an error in one of them returns here a second
    // time with a nonzero value.
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_write_fn(png, &out, appendToVector, noFlush);
    png_set_IHDR(png, info, content.width, content.height, content.bitDepth, content.colorType,
                 content.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!content.palette.empty()) png_set_PLTE(png, info, content.palette.data(), int(content.palette.size()));
    if (!content.paletteAlpha.empty())
        png_set_tRNS(png, info, content.paletteAlpha.data(), int(content.paletteAlpha.size()), nullptr);
    if (content.transparent) {
        png_color_16 key = *content.transparent;
        png_set_tRNS(png, info, nullptr, 0, &key);
    }
    png_write_info(png, info);
    // libpng runs all the Adam7 passes itself here, so the row pointers describe the full image in
    // either case.
    png_write_image(png, rowPointers.data());
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

std::vector<uint8_t> encodePng(const PngContent& content) {
    const size_t channels = content.colorType == PNG_COLOR_TYPE_RGB_ALPHA    ? 4
                            : content.colorType == PNG_COLOR_TYPE_RGB        ? 3
                            : content.colorType == PNG_COLOR_TYPE_GRAY_ALPHA ? 2
                                                                             : 1;
    // Rows are rounded up to whole bytes: 3 pixels of 1 bit give (3 + 7) / 8 = 1.
    const size_t stride = (content.width * channels * content.bitDepth + 7) / 8;
    // libpng cannot know how long the rows are and would read past the end of a short buffer.
    if (content.rows.size() != stride * content.height) {
        ADD_FAILURE() << "rows hold " << content.rows.size() << " bytes, not " << stride * content.height;
        return {};
    }
    // libpng wants pointers to writable rows, hence the copy. These vectors live here and not in
    // write(), so that a long jump skips no destructor.
    std::vector<uint8_t> rows = content.rows;
    std::vector<png_bytep> rowPointers;
    for (uint32_t y = 0; y < content.height; ++y) rowPointers.push_back(rows.data() + stride * y);

    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    const bool ok = png && info && write(png, info, content, out, rowPointers);
    png_destroy_write_struct(&png, &info);
    // An error part-way leaves the bytes written so far, which must not pass for a file.
    if (!ok) out.clear();
    return out;
}

std::vector<uint8_t> pngChunk(const char* type, const std::vector<uint8_t>& data) {
    std::vector<uint8_t> chunk(12 + data.size());
    putBigEndian32(chunk.data(), uint32_t(data.size()));
    std::memcpy(chunk.data() + 4, type, 4);
    if (!data.empty()) std::memcpy(chunk.data() + 8, data.data(), data.size());
    // The CRC covers the type and the data but not the length field, so it starts at byte 4.
    putBigEndian32(chunk.data() + 8 + data.size(), uint32_t(crc32(0, chunk.data() + 4, uInt(4 + data.size()))));
    return chunk;
}

std::vector<uint8_t> pngSignature() { return {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}; }

std::vector<uint8_t> ihdrData(uint32_t width, uint32_t height, int bitDepth, int colorType, int interlace) {
    // Bytes 10 and 11, compression and filter method, stay 0, the only value PNG defines for them.
    std::vector<uint8_t> data(13, 0);
    putBigEndian32(data.data(), width);
    putBigEndian32(data.data() + 4, height);
    data[8] = uint8_t(bitDepth);
    data[9] = uint8_t(colorType);
    data[12] = uint8_t(interlace);
    return data;
}

std::vector<ChunkAt> listChunks(const std::vector<uint8_t>& file) {
    std::vector<ChunkAt> chunks;
    size_t offset = 8;
    // A chunk takes at least 12 bytes. The walk ends at the first one that does not fit in the
    // file; after IHDR at 8 with 13 data bytes it goes on at 33.
    while (offset + 12 <= file.size()) {
        const uint32_t length = readBigEndian32(&file[offset]);
        if (offset + 12 + length > file.size()) break;
        chunks.push_back({offset, length, std::string(reinterpret_cast<const char*>(&file[offset + 4]), 4)});
        offset += 12 + length;
    }
    return chunks;
}

ChunkAt findChunk(const std::vector<uint8_t>& file, const char* type) {
    for (const ChunkAt& c : listChunks(file))
        if (c.type == type) return c;
    ADD_FAILURE() << "no " << type << " chunk";
    // The failure is already recorded; this empty chunk just after the signature gives the caller
    // something to return with.
    return {8, 0, type};
}

void refreshCrc(std::vector<uint8_t>& file, const ChunkAt& chunk) {
    putBigEndian32(&file[chunk.crcOffset()], uint32_t(crc32(0, &file[chunk.offset + 4], uInt(4 + chunk.length))));
}

std::vector<uint8_t> append(std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
