// The off-screen surface of the GDI+ back end: a GDI+ bitmap drawing into
// pixels of our own, which windows read in place instead of through a copy.
#pragma once

#include <memory>

#include "gui/backend/gdiplus_draw_context.h"
#include "gui/backend/gdiplus_objects.h"
#include "gui/backend/gdiplus_session.h"
#include "gui/draw_context.h"

class GdiplusDrawSurface final : public DrawSurface {
public:
    GdiplusDrawSurface(int32_t width, int32_t height);
    ~GdiplusDrawSurface() override;
    GdiplusDrawSurface(const GdiplusDrawSurface&) = delete;
    GdiplusDrawSurface& operator=(const GdiplusDrawSurface&) = delete;

    DrawContext& context() override { return *drawContext; }
    PixelImage snapshot() override;
    int32_t width() const override { return pixels.width; }
    int32_t height() const override { return pixels.height; }

    // [ui] The pixels as they are now (drawing flushed), stride() bytes a row.
    const uint8_t* rows();
    int32_t stride() const { return pixels.stride(); }

private:
    // Declared in the order they are made; destroyed the other way round, so
    // GDI+ stops only after its objects are gone.
    GdiplusSession session;
    PixelImage pixels;
    gdiplus::BitmapPtr bitmap;
    gdiplus::GraphicsPtr graphics;
    std::unique_ptr<GdiplusDrawContext> drawContext;
};
