// Draws the editor off-screen with GDI+ at a scale, with the denser drawings
// the CLAP and VST3 DLLs carry, and writes it as a PNG file:
//   scaled_render SCALE OUT.png
// for the comparison with the Linux build's render at the same scale.
#include <png.h>

#include <cstdio>
#include <cstdlib>

#include "editor/wideon_gui.h"
#include "gui/frame.h"
#include "plugin/wideon.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: scaled_render SCALE OUT.png\n");
        return 2;
    }
    Wideon effect(nullptr);
    effect.editorPanel()->setScale(std::atof(argv[1]));
    effect.dispatcher(effEditOpen, 0, 0, nullptr, 0.0f);
    effect.dispatcher(effEditIdle, 0, 0, nullptr, 0.0f);
    const PixelImage pixels = effect.editorPanel()->getFrame()->surface().snapshot();
    effect.dispatcher(effEditClose, 0, 0, nullptr, 0.0f);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(pixels.width);
    image.height = static_cast<png_uint_32>(pixels.height);
    image.format = PNG_FORMAT_BGRA;  // opaque: premultiplied is plain
    if (pixels.isEmpty() ||
        png_image_write_to_file(&image, argv[2], 0, pixels.bgra.data(), pixels.stride(), nullptr) == 0) {
        std::fprintf(stderr, "scaled_render: FAIL: could not draw or write %s\n", argv[2]);
        return 1;
    }
    std::printf("scaled_render: wrote %s, %d x %d\n", argv[2], pixels.width, pixels.height);
    return 0;
}
