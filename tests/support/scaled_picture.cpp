/*
 * Reads a window's pixels back as 0xRRGGBB rows, counts those that differ from a reference PNG,
 * and rewrites the root window's resource string to change the desktop's DPI.
 */
#include "tests/support/scaled_picture.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <string>

#include "tests/support/png_file.h"

namespace editortest {

std::vector<uint32_t> shownArea(Display* display, Window window, int width, int height) {
    // The window must be mapped and the rectangle must lie inside it and on the screen, or the
    // server answers BadMatch.
    XImage* image = XGetImage(display, window, 0, 0, width, height, AllPlanes, ZPixmap);
    std::vector<uint32_t> rgb;
    if (!image) return rgb;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) rgb.push_back(static_cast<uint32_t>(XGetPixel(image, x, y)) & 0xffffff);
    XDestroyImage(image);
    return rgb;
}

size_t differingFromReference(const std::vector<uint32_t>& rgb, int n) {
    const Picture reference = readPng(std::string(WIDEON_DOCS_DIR) + "/editor@" + std::to_string(n) + "x.png");
    // An empty picture from a failed read counts every reference pixel as differing, so it cannot
    // pass as a match.
    if (rgb.size() != reference.pixels.size()) return std::max(rgb.size(), reference.pixels.size());
    const std::vector<CRect> areas = textAreas(CScale(n));
    size_t differing = 0;
    for (int y = 0; y < reference.height; ++y)
        for (int x = 0; x < reference.width; ++x) {
            if (std::any_of(areas.begin(), areas.end(), [&](const CRect& a) { return a.pointInside({x, y}); }))
                continue;
            differing += rgb[static_cast<size_t>(y) * reference.width + x] != reference.rgb(x, y);
        }
    return differing;
}

void setDesktopDpi(Display* display, int dpi) {
    if (dpi == 0) {
        XDeleteProperty(display, DefaultRootWindow(display), XA_RESOURCE_MANAGER);
    } else {
        const std::string resources = "Xft.antialias:\t1\nXft.dpi:\t" + std::to_string(dpi) + "\n";
        XChangeProperty(display, DefaultRootWindow(display), XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(resources.data()), static_cast<int>(resources.size()));
    }
    // Xlib buffers requests, so without this the change could still be unsent when the caller goes
    // on.
    XSync(display, False);
}

}  // namespace editortest
