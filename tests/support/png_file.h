// PNG files read back for the tests, as 0xAARRGGBB pixels.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace editortest {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // rows top to bottom

    uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    // 0xRRGGBB, whatever the alpha.
    uint32_t rgb(int x, int y) const { return at(x, y) & 0xffffffu; }
};

// Throws when the file is missing or no PNG.
Picture readPng(const std::string& path);

}  // namespace editortest
