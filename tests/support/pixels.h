// Reading decoded and drawn images in the tests, and predicting their
// premultiplied BGRA pixels.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <vector>

#include "gui/color.h"
#include "gui/pixel_image.h"

namespace testsupport {

struct Bgra {
    int b = 0, g = 0, r = 0, a = 0;
    bool operator==(const Bgra&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Bgra& p) {
    return out << "(b " << p.b << ", g " << p.g << ", r " << p.r << ", a " << p.a << ")";
}

inline Bgra pixelAt(const PixelImage& image, int x, int y) {
    const uint8_t* p = &image.bgra[static_cast<std::size_t>(y) * image.stride() + static_cast<std::size_t>(x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// Row by row, top to bottom.
inline std::vector<Bgra> allPixels(const PixelImage& image) {
    std::vector<Bgra> pixels;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) pixels.push_back(pixelAt(image, x, y));
    }
    return pixels;
}

// A colour as premultiplied samples, rounded the way an 8-bit blend rounds.
inline Bgra premultiplied(CColor c) {
    auto times = [&](int sample) { return (sample * c.alpha + 127) / 255; };
    return {times(c.blue), times(c.green), times(c.red), c.alpha};
}

// `top` drawn over `bottom` with the OVER operator.
inline Bgra over(Bgra top, Bgra bottom) {
    auto blend = [&](int t, int b) { return t + (b * (255 - top.a) + 127) / 255; };
    return {blend(top.b, bottom.b), blend(top.g, bottom.g), blend(top.r, bottom.r), blend(top.a, bottom.a)};
}

// Blends may round either way by one step.
inline bool near(Bgra a, Bgra b) {
    auto close = [](int x, int y) { return x - y <= 1 && y - x <= 1; };
    return close(a.b, b.b) && close(a.g, b.g) && close(a.r, b.r) && close(a.a, b.a);
}

// Where light text landed on a black picture: the pixels whose red is 64 or
// more, and the box around them (right and bottom inclusive).
struct LitBox {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    int lit = 0;
    bool empty() const { return lit == 0; }
};

inline LitBox litPixels(const PixelImage& image) {
    LitBox box;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (pixelAt(image, x, y).r < 64) continue;
            ++box.lit;
            box.left = std::min(box.left, x);
            box.right = std::max(box.right, x);
            box.top = std::min(box.top, y);
            box.bottom = std::max(box.bottom, y);
        }
    }
    return box;
}

}  // namespace testsupport
