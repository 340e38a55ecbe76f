// PNG files made in memory for the decoder's tests: written with libpng, or
// put together chunk by chunk when they must be broken in a precise way.
#pragma once

#include <png.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct PngContent {
    uint32_t width = 0;
    uint32_t height = 0;
    int colorType = PNG_COLOR_TYPE_RGB;
    int bitDepth = 8;
    bool interlaced = false;
    std::vector<uint8_t> rows;  // packed rows as the file holds them, 16-bit samples big-endian
    std::vector<png_color> palette;
    std::vector<uint8_t> paletteAlpha;        // tRNS of a palette image
    std::optional<png_color_16> transparent;  // tRNS colour key of a grey or RGB image
};

// The whole file, or empty if libpng refused the content.
std::vector<uint8_t> encodePng(const PngContent& content);

// One chunk: length, type, data and CRC.
std::vector<uint8_t> pngChunk(const char* type, const std::vector<uint8_t>& data);
std::vector<uint8_t> pngSignature();
// 13 bytes of IHDR data: big-endian width and height, then the five one-byte fields.
std::vector<uint8_t> ihdrData(uint32_t width, uint32_t height, int bitDepth, int colorType, int interlace = 0);

struct ChunkAt {
    size_t offset;  // of the length field
    uint32_t length;
    std::string type;
    size_t dataOffset() const { return offset + 8; }
    size_t crcOffset() const { return offset + 8 + length; }
};
// The chunks of a well-formed file, in order.
std::vector<ChunkAt> listChunks(const std::vector<uint8_t>& file);
// The first chunk of `type`; the test fails if there is none.
ChunkAt findChunk(const std::vector<uint8_t>& file, const char* type);
// Makes the chunk's CRC right again after its data was changed.
void refreshCrc(std::vector<uint8_t>& file, const ChunkAt& chunk);

std::vector<uint8_t> append(std::vector<uint8_t> a, const std::vector<uint8_t>& b);
