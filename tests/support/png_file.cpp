/*
 * Decodes a PNG through cairo and copies its pixels into a Picture that owns them, so the cairo
 * surface is released before returning on success and on failure alike.
 */
#include "tests/support/png_file.h"

#include <cairo.h>

#include <cstring>
#include <stdexcept>

namespace editortest {

Picture readPng(const std::string& path) {
    cairo_surface_t* surface = cairo_image_surface_create_from_png(path.c_str());
    // Cairo reports a failed load through the surface's status, not a null pointer, and the failed
    // surface is still destroyed.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        const std::string reason = cairo_status_to_string(cairo_surface_status(surface));
        cairo_surface_destroy(surface);
        throw std::runtime_error("cannot read " + path + ": " + reason);
    }
    Picture picture;
    picture.width = cairo_image_surface_get_width(surface);
    picture.height = cairo_image_surface_get_height(surface);
    picture.pixels.resize(static_cast<std::size_t>(picture.width) * picture.height);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    // Row by row, because cairo's stride may exceed width * 4 while Picture packs its rows without
    // padding.
    for (int y = 0; y < picture.height; ++y)
        std::memcpy(&picture.pixels[static_cast<std::size_t>(y) * picture.width],
                    data + static_cast<std::ptrdiff_t>(y) * stride, static_cast<std::size_t>(picture.width) * 4);
    cairo_surface_destroy(surface);
    return picture;
}

}  // namespace editortest
