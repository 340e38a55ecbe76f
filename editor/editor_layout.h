// The editor panel's geometry at 1x: its size, the title, and for each
// parameter a row of its name, its slider and its value text, one row pitch
// apart. Every row is derived from its index, and the compiler refuses a
// count of rows that does not fit the panel.
#pragma once

#include <cstdint>

#include "engine/parameter_ids.h"
#include "gui/geometry.h"

namespace editorlayout {

constexpr CRect kPanel{0, 0, 512, 384};
constexpr CRect kTitle{10, 4, 120, 28};
constexpr int32_t kRowPitch = 54;
// Row 0's corners; each row below is kRowPitch further down.
constexpr CPoint kFirstName{6, 40};
constexpr CPoint kFirstSlider{76, 28};
constexpr CPoint kFirstValue{442, 40};
constexpr int32_t kLabelWidth = 64, kLabelHeight = 25;
// The slider is as large as its track image at 1x.
constexpr int32_t kSliderWidth = 360, kSliderHeight = 48;

struct Row {
    CRect name;    // the parameter's name, left
    CRect slider;  // its slider
    CRect value;   // its value text, right
};

// [any] The rectangles of row `index`.
constexpr Row row(int32_t index) {
    auto at = [index](CPoint first, int32_t width, int32_t height) {
        const int32_t top = first.y + kRowPitch * index;
        return CRect{first.x, top, first.x + width, top + height};
    };
    return {at(kFirstName, kLabelWidth, kLabelHeight), at(kFirstSlider, kSliderWidth, kSliderHeight),
            at(kFirstValue, kLabelWidth, kLabelHeight)};
}

constexpr bool inside(const CRect& r, const CRect& within) {
    return r.left >= within.left && r.top >= within.top && r.right <= within.right && r.bottom <= within.bottom;
}

constexpr bool overlap(const CRect& a, const CRect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// [any] Whether `rows` rows and the title lie inside the panel, no two
// rectangles overlapping.
constexpr bool rowsFit(int32_t rows) {
    if (!inside(kTitle, kPanel)) return false;
    for (int32_t i = 0; i < rows; ++i) {
        const Row r = row(i);
        const CRect own[] = {r.name, r.slider, r.value};
        for (const CRect& a : own) {
            if (!inside(a, kPanel) || overlap(a, kTitle)) return false;
            for (int32_t j = 0; j < i; ++j) {
                const Row before = row(j);
                for (const CRect& b : {before.name, before.slider, before.value})
                    if (overlap(a, b)) return false;
            }
        }
        if (overlap(r.name, r.slider) || overlap(r.slider, r.value) || overlap(r.name, r.value)) return false;
    }
    return true;
}

static_assert(rowsFit(kNumParams), "a row per parameter no longer fits the panel: make room in the layout");

}  // namespace editorlayout
