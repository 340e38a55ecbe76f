// What the kit's views draw with. Each drawing back end implements it (cairo
// on Linux, GDI+ on Windows; gui/backend.h); coordinates are frame pixels.
#pragma once

#include <cstdint>
#include <memory>

#include "gui/backend.h"
#include "gui/color.h"
#include "gui/font.h"
#include "gui/geometry.h"
#include "gui/pixel_image.h"

class DrawContext {
public:
    virtual ~DrawContext() = default;
    // [ui] Fills r with c, blended over what is there by c's alpha.
    virtual void fillRect(const CRect& r, CColor c) = 0;
    // [ui] A 1-pixel outline just inside r: four strips that never overlap,
    // so a translucent colour blends once everywhere.
    void frameRect(const CRect& r, CColor c) {
        if (r.isEmpty()) return;
        fillRect({r.left, r.top, r.right, r.top + 1}, c);
        if (r.height() < 2) return;
        fillRect({r.left, r.bottom - 1, r.right, r.bottom}, c);
        fillRect({r.left, r.top + 1, r.left + 1, r.bottom - 1}, c);
        if (r.width() < 2) return;
        fillRect({r.right - 1, r.top + 1, r.right, r.bottom - 1}, c);
    }
    // [ui] Draws image with its top-left pixel `source` at dest's top-left,
    // alpha-blended, clipped to dest. An empty image draws nothing.
    virtual void drawImage(const PixelImage& image, const CRect& dest, CPoint source) = 0;
    // [ui] One line of UTF-8 text, vertically centred in r, aligned
    // horizontally, clipped to r.
    virtual void drawText(const char* text, const CRect& r, const CFontDesc& font, CColor c, CHoriTxtAlign align) = 0;
};

// An off-screen picture the views draw into; windows show it.
class DrawSurface {
public:
    virtual ~DrawSurface() = default;
    virtual DrawContext& context() = 0;
    // [ui] Premultiplied blue, green, red, alpha rows, as a PixelImage.
    virtual PixelImage snapshot() = 0;
    virtual int32_t width() const = 0;
    virtual int32_t height() const = 0;
};
