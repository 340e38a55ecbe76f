// Rectangles and points in pixels; right and bottom are exclusive.
#pragma once

#include <algorithm>
#include <cstdint>

// Plain integer pixel geometry in which a rectangle with a zero or negative side counts as empty;
// corners are stored as given, never put in order.
struct CPoint {
    int32_t x = 0;
    int32_t y = 0;
};

struct CRect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;

    constexpr CRect() = default;
    constexpr CRect(int32_t left, int32_t top, int32_t right, int32_t bottom)
        : left(left), top(top), right(right), bottom(bottom) {}

    int32_t width() const { return right - left; }
    int32_t height() const { return bottom - top; }
    bool isEmpty() const { return right <= left || bottom <= top; }
    CRect& offset(int32_t dx, int32_t dy) {
        left += dx, right += dx, top += dy, bottom += dy;
        return *this;
    }
    bool pointInside(CPoint p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    // Rectangles that don't meet give an inverted result: x 0..10 with 20..30 yields left 20 and
    // right 10, so check isEmpty() before using width().
    CRect intersection(const CRect& o) const {
        return {std::max(left, o.left), std::max(top, o.top), std::min(right, o.right), std::min(bottom, o.bottom)};
    }
    CRect united(const CRect& o) const {
        // An empty rectangle adds nothing, so a default one doesn't stretch the union to the
        // origin.
        if (isEmpty()) return o;
        if (o.isEmpty()) return *this;
        return {std::min(left, o.left), std::min(top, o.top), std::max(right, o.right), std::max(bottom, o.bottom)};
    }
    bool operator==(const CRect&) const = default;
};
