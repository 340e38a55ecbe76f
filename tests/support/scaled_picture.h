// Our editor's picture at a host's scale as the X server shows it, against
// the reference pictures in docs/ (editor@2x.png, editor@3x.png) outside the
// text, whose glyphs the system's fonts draw.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <vector>

#include "gui/geometry.h"
#include "gui/scale.h"

namespace editortest {

// The scales the format tests open the editor at.
constexpr double kHostScales[] = {1.0, 1.5, 2.0, 3.0};

// A window's top-left width x height pixels as 0xRRGGBB; empty if it cannot be read.
std::vector<uint32_t> shownArea(Display* display, Window window, int width, int height);
// Inside each label's outline at a scale: where text is drawn.
std::vector<CRect> textAreas(const CScale& scale);
// The pixels of a picture at n x (n = 2 or 3) outside the text that differ
// from docs/editor@<n>x.png; every pixel if the sizes differ.
size_t differingFromReference(const std::vector<uint32_t>& rgb, int n);
// What a desktop does when the user picks another scale: the server's
// resources rewritten with a new Xft.dpi (0: no resources at all).
void setDesktopDpi(Display* display, int dpi);

}  // namespace editortest
