// Our editor's panel at a host's scale as the format tests open it: the
// scales, the panel's size and a drag along the side gain's row. No window
// system here, so the X11 tests and the Windows ones under Wine share it.
#pragma once

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "gui/geometry.h"
#include "gui/scale.h"

namespace editortest {

// The scales the format tests open the editor at.
constexpr double kHostScales[] = {1.0, 1.5, 2.0, 3.0};

// The side gain's row, in the 1x layout.
constexpr int kSideGainRow = 28 + 2 * 54 + 24;

// The panel's width and height at scale s, in physical pixels, as the
// format's own size type.
template <class T = int>
std::pair<T, T> panelSizeAt(double s) {
    return {static_cast<T>(std::lround(512 * s)), static_cast<T>(std::lround(384 * s))};
}

// Inside each label's outline at a scale: where text is drawn, which the
// system's fonts draw and the pictures compared leave out.
inline std::vector<CRect> textAreas(const CScale& scale) {
    std::vector<CRect> labels{{10, 4, 120, 28}};
    for (int row = 0; row < 6; ++row) {
        labels.push_back({6, 40 + 54 * row, 70, 65 + 54 * row});
        labels.push_back({442, 40 + 54 * row, 506, 65 + 54 * row});
    }
    const int32_t line = scale.pixels(1);
    std::vector<CRect> areas;
    for (const CRect& label : labels) {
        const CRect r = scale.rect(label);
        areas.push_back({r.left + line, r.top + line, r.right - line, r.bottom - line});
    }
    return areas;
}

// A press at 1x x `press1x` on the side gain's row and a drag to what is
// `to1x` at 1x: at scale s, (to1x - press1x) s physical pixels. `editor`
// moves its pointer with pointerTo(x, y) and presses with button(down).
template <class Editor>
void dragAlongSideGain(Editor& editor, double s, int press1x, int to1x) {
    const CScale scale(s);
    const int y = scale.pixels(kSideGainRow);
    editor.pointerTo(scale.pixels(press1x), y);
    editor.button(true);
    editor.pointerTo(scale.pixels(to1x), y);
    editor.button(false);
}

}  // namespace editortest
