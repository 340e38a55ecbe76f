// How many physical pixels a pixel of the panel's own 1x layout spans: one
// factor from 1 to 4 that the frame's rectangles, fonts, images and pointer
// mapping all derive from. At 1 every derived value is the layout's own.
#pragma once

#include <cmath>
#include <cstdint>

#include "gui/geometry.h"

class CScale {
public:
    static constexpr double kMinimum = 1.0;
    static constexpr double kMaximum = 4.0;

    constexpr CScale() = default;
    // [any] Factors outside 1..4 (and NaN) are taken as the nearest end (NaN as 1).
    explicit CScale(double factor) : value(factor >= kMaximum ? kMaximum : factor > kMinimum ? factor : kMinimum) {}
    // [any] Whether a host's factor is one the panel can take as it is.
    static bool accepts(double factor) { return factor >= kMinimum && factor <= kMaximum; }

    double factor() const { return value; }
    bool isOne() const { return value == 1.0; }

    // [any] A 1x coordinate in physical pixels, to the nearest (halves away from 0).
    int32_t pixels(int32_t v) const { return static_cast<int32_t>(std::lround(v * value)); }
    // [any] Each edge on its own, so rectangles that touch at 1x touch at every scale.
    CRect rect(const CRect& r) const { return {pixels(r.left), pixels(r.top), pixels(r.right), pixels(r.bottom)}; }
    // [any] A 1x length (a font size, a travel) in physical pixels, unrounded.
    double length(double v) const { return v * value; }

    bool operator==(const CScale&) const = default;

private:
    double value = 1.0;
};
