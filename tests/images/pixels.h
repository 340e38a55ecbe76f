// Reading decoded images in the tests.
#pragma once

#include <cstdint>
#include <ostream>
#include <vector>

#include "gui/pixel_image.h"

// Holds ints, as uint8_t channels would print as characters in failure messages.
struct Bgra {
    int b = 0, g = 0, r = 0, a = 0;
    bool operator==(const Bgra&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Bgra& p) {
    return os << "(b " << p.b << ", g " << p.g << ", r " << p.r << ", a " << p.a << ")";
}

inline Bgra pixelAt(const PixelImage& image, int x, int y) {
    // Rows lie stride() bytes apart and pixels 4, so x = 3 starts 12 bytes into its row. x and y
    // must lie inside the image.
    const uint8_t* p = &image.bgra[size_t(y) * image.stride() + size_t(x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

inline std::vector<Bgra> allPixels(const PixelImage& image) {
    std::vector<Bgra> pixels;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) pixels.push_back(pixelAt(image, x, y));
    return pixels;
}
