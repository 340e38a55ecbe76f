// DrawContext on a cairo context: every operation leaves the cairo state as
// it found it, so operations never leak clips or colours into each other.
#pragma once

#include <cairo.h>

#include "gui/draw_context.h"

class CairoDrawContext final : public DrawContext {
public:
    explicit CairoDrawContext(cairo_t* cr) : cr(cr) {}

    void fillRect(const CRect& r, CColor c) override;
    void drawImage(const PixelImage& image, const CRect& dest, CPoint source) override;
    void drawText(const char* text, const CRect& r, const CFontDesc& font, CColor c, CHoriTxtAlign align) override;

private:
    cairo_t* cr;
};
