// Puts premultiplied blue, green, red, alpha rows into an X11 window.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>

#include "gui/geometry.h"

struct PixelRows {
    const uint8_t* data;
    int32_t stride;  // bytes a row
    int32_t width;
    int32_t height;
};

class X11Presenter {
public:
    // The window's visual and depth decide how pixels are sent.
    X11Presenter(Display* display, Window window);
    ~X11Presenter();
    X11Presenter(const X11Presenter&) = delete;
    X11Presenter& operator=(const X11Presenter&) = delete;

    // Shows `area` of the rows at the same place in the window.
    void put(const PixelRows& rows, const CRect& area);

private:
    void putConverted(const PixelRows& rows, const CRect& area);

    Display* connection;
    Window window;
    Visual* visual = nullptr;
    int depth = 0;
    GC gc;
};
