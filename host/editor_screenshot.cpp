/*
 * Copies a window's pixels from the X server, converts them to a cairo surface and hands that to
 * the PNG writer. Both the XImage and the surface are held by unique_ptr, so an exception at a
 * later step still frees them.
 */
#include "host/editor_screenshot.h"

#include <X11/Xutil.h>
#include <cairo.h>

#include <bit>
#include <cstdint>
#include <memory>

#include "host/common/host_error.h"
#include "host/render/png_output.h"

namespace vsthost {
namespace {

struct ImageDestroyer {
    void operator()(XImage* image) const { XDestroyImage(image); }
};

struct SurfaceDestroyer {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDestroyer>;

// A pixel's sample under one colour mask, widened to 8 bits.
uint32_t sample(unsigned long pixel, unsigned long mask) {
    // Without this mask there is no sample to extract; going on would shift by the full width of
    // the type and divide by zero.
    if (mask == 0) {
        return 0;
    }
    const int shift = std::countr_zero(mask);
    const unsigned long maximum = mask >> shift;
    // Adding half the maximum rounds to nearest. With mask 0xF800 the shift is 11 and the maximum
    // 31, so a sample of 16 gives (16 * 255 + 15) / 31 = 132, and 31 gives 255.
    return static_cast<uint32_t>((((pixel & mask) >> shift) * 255 + maximum / 2) / maximum);
}

// The server's pixels, whatever its visual, as cairo's 0x00RRGGBB.
Surface toRgb(XImage& image, int width, int height) {
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
    // cairo reports a failed creation with an error surface, not a null pointer; the data pointer
    // of such a surface is null, so that is what gets tested.
    unsigned char* data = cairo_image_surface_get_data(surface.get());
    if (data == nullptr) {
        throw HostError("out of memory for a " + std::to_string(width) + "x" + std::to_string(height) + " screenshot");
    }
    const int stride = cairo_image_surface_get_stride(surface.get());
    for (int y = 0; y < height; ++y) {
        // Rows lie stride bytes apart, which cairo may pad, so the offset is counted in bytes
        // before the cast to 32-bit pixels.
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            const unsigned long pixel = XGetPixel(&image, x, y);
            row[x] = sample(pixel, image.red_mask) << 16 | sample(pixel, image.green_mask) << 8 |
                     sample(pixel, image.blue_mask);
        }
    }
    // The pixels were written directly, so cairo has to be told before it reads the surface again.
    cairo_surface_mark_dirty(surface.get());
    return surface;
}

}  // namespace

void writeWindowPng(Display* display, Window window, int width, int height, const OutputFile& file) {
    std::unique_ptr<XImage, ImageDestroyer> image(XGetImage(display, window, 0, 0, static_cast<unsigned>(width),
                                                            static_cast<unsigned>(height), AllPlanes, ZPixmap));
    if (!image) {
        throw HostError("cannot read the window's pixels for " + file.name());
    }
    const Surface surface = toRgb(*image, width, height);
    writePng(surface.get(), file);
}

}  // namespace vsthost
