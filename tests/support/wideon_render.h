// Our editor's picture two ways, as 0xRRGGBB values: drawn off-screen by a
// VST instance in a given state, and as the X server shows a window.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <vector>

#include "gui/pixel_image.h"

class Wideon;

namespace editortest {

// The editor drawn once off-screen at a scale (its denser drawings where the
// program links them), premultiplied BGRA rows.
PixelImage offscreenImage(double scale, void (*prepare)(Wideon&) = nullptr);
std::vector<uint32_t> offscreenRender(void (*prepare)(Wideon&), double scale = 1.0);
// The window's top-left 512 x 384 pixels; empty if the window cannot be read.
std::vector<uint32_t> shown(Display* display, Window window);
size_t differingPixels(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b);

}  // namespace editortest
