// The off-screen surface of the cairo back end. Window back ends read its
// pixels in place instead of through a snapshot copy.
#pragma once

#include <cairo.h>

#include <memory>

#include "gui/backend/cairo_draw_context.h"
#include "gui/draw_context.h"

class CairoDrawSurface final : public DrawSurface {
public:
    CairoDrawSurface(int32_t width, int32_t height);
    ~CairoDrawSurface() override;
    CairoDrawSurface(const CairoDrawSurface&) = delete;
    CairoDrawSurface& operator=(const CairoDrawSurface&) = delete;

    DrawContext& context() override { return *drawContext; }
    PixelImage snapshot() override;
    int32_t width() const override { return pixelWidth; }
    int32_t height() const override { return pixelHeight; }

    // [ui] The pixels as they are now (drawing flushed), stride() bytes a row.
    const uint8_t* pixels();
    int32_t stride() const;

private:
    int32_t pixelWidth;
    int32_t pixelHeight;
    cairo_surface_t* surface;
    cairo_t* cr;
    std::unique_ptr<CairoDrawContext> drawContext;
};
