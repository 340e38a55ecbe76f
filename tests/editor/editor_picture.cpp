// Writes the default state's editor, drawn off-screen at a scale, as a PNG:
//   editor_picture SCALE OUT.png
// It made the reference pictures in docs/ (editor@2x.png, editor@3x.png)
// that editor_tests compares its renders with; rerun it when the picture is
// meant to change.
#include <cairo.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "tests/support/wideon_render.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: editor_picture SCALE OUT.png\n");
        return 2;
    }
    PixelImage image = editortest::offscreenImage(std::atof(argv[1]));
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, image.width);
    std::vector<unsigned char> rows(static_cast<size_t>(stride) * image.height);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width * 4; ++x)
            rows[static_cast<size_t>(y) * stride + x] = image.bgra[static_cast<size_t>(y) * image.stride() + x];
    cairo_surface_t* surface =
        cairo_image_surface_create_for_data(rows.data(), CAIRO_FORMAT_ARGB32, image.width, image.height, stride);
    const cairo_status_t status = cairo_surface_write_to_png(surface, argv[2]);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "editor_picture: could not write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
