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

    DrawContext& context() override { return *context_; }
    PixelImage snapshot() override;
    int32_t width() const override { return width_; }
    int32_t height() const override { return height_; }

    // [ui] The pixels as they are now (drawing flushed), stride() bytes a row.
    const uint8_t* pixels();
    int32_t stride() const;

private:
    int32_t width_;
    int32_t height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
    std::unique_ptr<CairoDrawContext> context_;
};
