// A decoded image: rows of four 8-bit samples per pixel in blue, green, red,
// alpha order, premultiplied by alpha (the layout of cairo's ARGB32 on
// little-endian machines and of GDI+'s premultiplied ARGB).
#pragma once

#include <cstdint>
#include <vector>

struct PixelImage {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> bgra;  // width * 4 bytes a row, height rows

    int32_t stride() const { return width * 4; }
    bool isEmpty() const { return width <= 0 || height <= 0; }
};
