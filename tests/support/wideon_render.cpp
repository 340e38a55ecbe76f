/*
 * Renders the editor off screen and reads a real window back, both as 0xRRGGBB rows from top to
 * bottom, so that differingPixels can compare them one by one.
 */
#include "tests/support/wideon_render.h"

#include <X11/Xutil.h>

#include <algorithm>

#include "editor/wideon_gui.h"
#include "gui/frame.h"
#include "plugin/wideon.h"

namespace editortest {

PixelImage offscreenImage(double scale, void (*prepare)(Wideon&)) {
    Wideon effect(nullptr);
    if (prepare) prepare(effect);
    // The prepared state and the scale are set before effEditOpen, so the editor opens with them;
    // no parent window is passed.
    effect.editorPanel()->setScale(scale);
    effect.dispatcher(effEditOpen, 0, 0, nullptr, 0.0f);
    effect.dispatcher(effEditIdle, 0, 0, nullptr, 0.0f);
    return effect.editorPanel()->getFrame()->surface().snapshot();
}

std::vector<uint32_t> offscreenRender(void (*prepare)(Wideon&), double scale) {
    const PixelImage image = offscreenImage(scale, prepare);
    std::vector<uint32_t> rgb;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            // Bytes lie blue, green, red, alpha: 0x10, 0x20, 0x30 become 0x302010, and alpha is
            // dropped.
            const uint8_t* p = image.bgra.data() + y * image.stride() + x * 4;
            rgb.push_back(uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0]);
        }
    return rgb;
}

std::vector<uint32_t> shown(Display* display, Window window) {
    XImage* image = XGetImage(display, window, 0, 0, 512, 384, AllPlanes, ZPixmap);
    std::vector<uint32_t> rgb;
    if (!image) return rgb;
    for (int y = 0; y < 384; ++y)
        for (int x = 0; x < 512; ++x) rgb.push_back(static_cast<uint32_t>(XGetPixel(image, x, y)) & 0xffffff);
    XDestroyImage(image);
    return rgb;
}

size_t differingPixels(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    // An empty picture from a failed read counts as wholly different from a real one.
    if (a.size() != b.size()) return std::max(a.size(), b.size());
    size_t n = 0;
    for (size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
    return n;
}

}  // namespace editortest
