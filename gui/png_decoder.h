// PNG images (the editor's bitmaps) into the pixel layout the drawing back
// ends take.
#pragma once

#include <cstddef>
#include <cstdint>

#include "gui/pixel_image.h"

// [ui] Decodes a PNG from memory into premultiplied BGRA rows. Anything that
// is not a whole, valid PNG gives an empty image (0 x 0); nothing leaks and
// nothing escapes (libpng's errors long-jump and are contained here).
PixelImage decodePng(const uint8_t* data, size_t size);
