// Our editor's picture at a host's scale as the X server shows it, against
// the reference pictures in docs/ (editor@2x.png, editor@3x.png) outside the
// text, whose glyphs the system's fonts draw.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <vector>

#include "gui/geometry.h"
#include "gui/scale.h"
#include "tests/support/scaled_panel.h"
#include "tests/support/wideon_render.h"

namespace editortest {

// A window's top-left width x height pixels as 0xRRGGBB; empty if it cannot be read.
std::vector<uint32_t> shownArea(Display* display, Window window, int width, int height);
// The pixels of a picture at n x (n = 2 or 3) outside the text that differ
// from docs/editor@<n>x.png; every pixel if the sizes differ.
size_t differingFromReference(const std::vector<uint32_t>& rgb, int n);
// What a desktop does when the user picks another scale: the server's
// resources rewritten with a new Xft.dpi (0: no resources at all).
void setDesktopDpi(Display* display, int dpi);

// Turns the host's loop (`turn`: its timers, run loop or idle, once) until
// the window shows the off-screen render at scale s; the window's pixels
// then, and in *differing how many of them still differ.
template <class Turn>
std::vector<uint32_t> pictureWhenShown(Display* display, Window window, double s, size_t* differing, Turn turn) {
    const std::vector<uint32_t> expected = offscreenRender(nullptr, s);
    const auto [width, height] = panelSizeAt(s);
    std::vector<uint32_t> picture;
    for (int attempt = 0; attempt < 200; ++attempt) {
        turn();
        XSync(display, False);
        picture = shownArea(display, window, width, height);
        *differing = differingPixels(picture, expected);
        if (*differing == 0) break;
    }
    return picture;
}

}  // namespace editortest
