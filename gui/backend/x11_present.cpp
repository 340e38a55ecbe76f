#include "gui/backend/x11_present.h"

#include <X11/Xutil.h>

#include <bit>
#include <cstdlib>

namespace {

// What one 8-bit sample becomes under one of the visual's colour masks.
unsigned long scaledToMask(unsigned int sample, unsigned long mask) {
    if (mask == 0) return 0;
    const int shift = std::countr_zero(mask);
    const unsigned long maximum = mask >> shift;
    return ((sample * maximum + 127) / 255) << shift;
}

bool isNativeLayout(const XImage& image) {
    // 32-bit pixels with red, green, blue in the low three bytes: the bytes
    // of a little-endian 0xAARRGGBB, which is what the rows hold.
    return image.bits_per_pixel == 32 && image.red_mask == 0xff0000 && image.green_mask == 0xff00 &&
           image.blue_mask == 0xff;
}

}  // namespace

X11Presenter::X11Presenter(Display* display, Window window)
    : connection(display), window(window), gc(XCreateGC(display, window, 0, nullptr)) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, window, &attributes) != 0) {
        visual = attributes.visual;
        depth = attributes.depth;
    }
    XSetGraphicsExposures(display, gc, False);
}

X11Presenter::~X11Presenter() { XFreeGC(connection, gc); }

void X11Presenter::put(const PixelRows& rows, const CRect& requested) {
    const CRect area = requested.intersection({0, 0, rows.width, rows.height});
    if (area.isEmpty() || rows.data == nullptr || visual == nullptr) return;
    // The image only describes the rows; XPutImage sends them from where they are.
    XImage* image =
        XCreateImage(connection, visual, static_cast<unsigned>(depth), ZPixmap, 0,
                     const_cast<char*>(reinterpret_cast<const char*>(rows.data)), static_cast<unsigned>(rows.width),
                     static_cast<unsigned>(rows.height), 32, rows.stride);
    if (image == nullptr) return;
    image->byte_order = LSBFirst;  // the rows' order; Xlib swaps for a server that differs
    const bool native = isNativeLayout(*image);
    if (native) {
        XPutImage(connection, window, gc, image, area.left, area.top, area.left, area.top,
                  static_cast<unsigned>(area.width()), static_cast<unsigned>(area.height()));
    }
    image->data = nullptr;  // not ours to free
    XDestroyImage(image);
    if (!native) putConverted(rows, area);
}

// Any other TrueColor layout (16-bit, other masks): pixel by pixel. Slow, but
// such displays are rare.
void X11Presenter::putConverted(const PixelRows& rows, const CRect& area) {
    XImage* image = XCreateImage(connection, visual, static_cast<unsigned>(depth), ZPixmap, 0, nullptr,
                                 static_cast<unsigned>(area.width()), static_cast<unsigned>(area.height()), 32, 0);
    if (image == nullptr) return;
    image->data = static_cast<char*>(std::calloc(static_cast<size_t>(image->bytes_per_line), area.height()));
    if (image->data == nullptr) {
        XDestroyImage(image);
        return;
    }
    for (int32_t y = 0; y < area.height(); ++y) {
        const uint8_t* pixel = rows.data + static_cast<size_t>(area.top + y) * rows.stride + area.left * 4;
        for (int32_t x = 0; x < area.width(); ++x, pixel += 4) {
            // Premultiplied samples are the colour as shown over black.
            XPutPixel(image, x, y,
                      scaledToMask(pixel[2], image->red_mask) | scaledToMask(pixel[1], image->green_mask) |
                          scaledToMask(pixel[0], image->blue_mask));
        }
    }
    XPutImage(connection, window, gc, image, 0, 0, area.left, area.top, static_cast<unsigned>(area.width()),
              static_cast<unsigned>(area.height()));
    XDestroyImage(image);  // frees the buffer too
}
