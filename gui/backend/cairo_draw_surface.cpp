/*
 * Draws off screen into a cairo image surface and hands out its pixels, in place through pixels()
 * or as a copy through snapshot(). Both flush first, so the bytes include what was drawn before.
 */
#include "gui/backend/cairo_draw_surface.h"

#include <algorithm>
#include <bit>
#include <cstring>

// cairo's ARGB32 is premultiplied native-endian 32-bit pixels: on a
// little-endian machine exactly the blue, green, red, alpha bytes of PixelImage.
static_assert(std::endian::native == std::endian::little, "PixelImage bytes assume a little-endian machine");

// Initialisers run in the header's declaration order: the surface needs the clamped sizes, cr the
// surface and the draw context cr.
CairoDrawSurface::CairoDrawSurface(int32_t width, int32_t height)
    : pixelWidth(std::max(width, 0)),
      pixelHeight(std::max(height, 0)),
      surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixelWidth, pixelHeight)),  // cleared
      cr(cairo_create(surface)),
      drawContext(std::make_unique<CairoDrawContext>(cr)) {}

CairoDrawSurface::~CairoDrawSurface() {
    // The draw context holds cr without owning it, so it goes first.
    drawContext.reset();
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

const uint8_t* CairoDrawSurface::pixels() {
    cairo_surface_flush(surface);
    return cairo_image_surface_get_data(surface);
}

int32_t CairoDrawSurface::stride() const { return cairo_image_surface_get_stride(surface); }

PixelImage CairoDrawSurface::snapshot() {
    PixelImage image;
    image.width = pixelWidth;
    image.height = pixelHeight;
    image.bgra.resize(static_cast<size_t>(image.stride()) * pixelHeight);
    const uint8_t* data = pixels();
    if (data == nullptr) return image;  // a zero-sized surface has no data
    // Copied by row, because cairo picks its own stride, which need not equal the image's.
    for (int32_t y = 0; y < pixelHeight; ++y)
        std::memcpy(image.bgra.data() + static_cast<size_t>(y) * image.stride(),
                    data + static_cast<size_t>(y) * stride(), static_cast<size_t>(image.stride()));
    return image;
}
