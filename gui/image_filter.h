// Resizing an image for a scale between the densities the module carries.
#pragma once

#include <cstdint>

#include "gui/pixel_image.h"

// [any] `source` resized to width x height with a bicubic (Catmull-Rom)
// filter, widened by the ratio when shrinking so every source pixel counts
// (no aliasing of the texture's grain). Works on the premultiplied samples,
// so transparent edges keep their colour; every colour sample stays within
// its alpha. An empty source or size gives an empty image.
PixelImage resizedImage(const PixelImage& source, int32_t width, int32_t height);
