#include "gui/backend/cairo_draw_surface.h"

#include <algorithm>
#include <bit>
#include <cstring>

// cairo's ARGB32 is premultiplied native-endian 32-bit pixels: on a
// little-endian machine exactly the blue, green, red, alpha bytes of PixelImage.
static_assert(std::endian::native == std::endian::little, "PixelImage bytes assume a little-endian machine");

CairoDrawSurface::CairoDrawSurface(int32_t width, int32_t height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_)),  // cleared
      cr_(cairo_create(surface_)),
      context_(std::make_unique<CairoDrawContext>(cr_)) {}

CairoDrawSurface::~CairoDrawSurface() {
    context_.reset();
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

const uint8_t* CairoDrawSurface::pixels() {
    cairo_surface_flush(surface_);
    return cairo_image_surface_get_data(surface_);
}

int32_t CairoDrawSurface::stride() const { return cairo_image_surface_get_stride(surface_); }

PixelImage CairoDrawSurface::snapshot() {
    PixelImage image;
    image.width = width_;
    image.height = height_;
    image.bgra.resize(static_cast<size_t>(image.stride()) * height_);
    const uint8_t* data = pixels();
    if (data == nullptr) return image;  // a zero-sized surface has no data
    for (int32_t y = 0; y < height_; ++y)
        std::memcpy(image.bgra.data() + static_cast<size_t>(y) * image.stride(),
                    data + static_cast<size_t>(y) * stride(), static_cast<size_t>(image.stride()));
    return image;
}
