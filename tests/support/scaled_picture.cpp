#include "tests/support/scaled_picture.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <string>

#include "tests/support/png_file.h"

namespace editortest {

std::vector<uint32_t> shownArea(Display* display, Window window, int width, int height) {
    XImage* image = XGetImage(display, window, 0, 0, width, height, AllPlanes, ZPixmap);
    std::vector<uint32_t> rgb;
    if (!image) return rgb;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) rgb.push_back(static_cast<uint32_t>(XGetPixel(image, x, y)) & 0xffffff);
    XDestroyImage(image);
    return rgb;
}

std::vector<CRect> textAreas(const CScale& scale) {
    std::vector<CRect> labels{{10, 4, 120, 28}};
    for (int row = 0; row < 6; ++row) {
        labels.push_back({6, 40 + 54 * row, 70, 65 + 54 * row});
        labels.push_back({442, 40 + 54 * row, 506, 65 + 54 * row});
    }
    const int32_t line = scale.pixels(1);
    std::vector<CRect> areas;
    for (const CRect& label : labels) {
        const CRect r = scale.rect(label);
        areas.push_back({r.left + line, r.top + line, r.right - line, r.bottom - line});
    }
    return areas;
}

size_t differingFromReference(const std::vector<uint32_t>& rgb, int n) {
    const Picture reference = readPng(std::string(WIDEON_DOCS_DIR) + "/editor@" + std::to_string(n) + "x.png");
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
    XSync(display, False);
}

}  // namespace editortest
