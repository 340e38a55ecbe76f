// What the kit's views draw with. Each drawing back end implements it (cairo
// on Linux, GDI+ on Windows; gui/backend.h); coordinates are frame pixels.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>

#include "gui/backend.h"
#include "gui/color.h"
#include "gui/font.h"
#include "gui/geometry.h"
#include "gui/pixel_image.h"

// Left and right aligned text keeps this far from its rectangle's edges.
constexpr int32_t kTextInsetAt1x = 2;

class DrawContext {
public:
    virtual ~DrawContext() = default;
    // [ui] Fills r with c, blended over what is there by c's alpha.
    virtual void fillRect(const CRect& r, CColor c) = 0;
    // [ui] An outline `line` pixels wide just inside r: four strips that
    // never overlap, so a translucent colour blends once everywhere.
    void frameRect(const CRect& r, CColor c, int32_t line = 1) {
        if (r.isEmpty() || line < 1) return;
        const int32_t h = std::min(line, r.height()), w = std::min(line, r.width());
        fillRect({r.left, r.top, r.right, r.top + h}, c);
        if (r.height() <= h) return;
        const int32_t bottom = std::max(r.top + h, r.bottom - line);
        fillRect({r.left, bottom, r.right, r.bottom}, c);
        fillRect({r.left, r.top + h, r.left + w, bottom}, c);
        if (r.width() <= w) return;
        fillRect({std::max(r.left + w, r.right - line), r.top + h, r.right, bottom}, c);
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
