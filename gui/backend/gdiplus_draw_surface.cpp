/*
 * Lets GDI+ draw straight into the bytes of a PixelImage, so reading them needs only a flush.
 * Without a working session or with an empty size, graphics stays null and the pixels stay
 * cleared.
 */
#include "gui/backend/gdiplus_draw_surface.h"

#include <algorithm>

using namespace gdiplus;

GdiplusDrawSurface::GdiplusDrawSurface(int32_t width, int32_t height) {
    pixels.width = std::max(width, 0);
    pixels.height = std::max(height, 0);
    // The bitmap works on this buffer, so it must not be resized or reassigned while the bitmap
    // exists.
    pixels.bgra.assign(static_cast<size_t>(pixels.stride()) * pixels.height, 0);  // transparent black
    if (session.ok() && !pixels.isEmpty())
        bitmap = wrapPixels(pixels.width, pixels.height, pixels.stride(), pixels.bgra.data());
    GpGraphics* made = nullptr;
    if (bitmap && GdipGetImageGraphicsContext(bitmap.get(), &made) == Ok) {
        graphics.reset(made);
        // Pixel-exact drawing: whole-pixel rectangles, images copied one to
        // one, blending over what is there.
        GdipSetCompositingMode(made, CompositingModeSourceOver);
        GdipSetSmoothingMode(made, SmoothingModeNone);
        GdipSetPixelOffsetMode(made, PixelOffsetModeHalf);
        GdipSetInterpolationMode(made, InterpolationModeNearestNeighbor);
        GdipSetTextRenderingHint(made, TextRenderingHintAntiAlias);
    }
    // Made even when graphics is null, because context() dereferences it.
    drawContext = std::make_unique<GdiplusDrawContext>(graphics.get());
}

GdiplusDrawSurface::~GdiplusDrawSurface() {
    drawContext.reset();
    graphics.reset();
    bitmap.reset();
}

const uint8_t* GdiplusDrawSurface::rows() {
    if (graphics) GdipFlush(graphics.get(), FlushIntentionSync);
    return pixels.bgra.data();
}

PixelImage GdiplusDrawSurface::snapshot() {
    // Called for its flush; the copy below then holds finished drawing.
    rows();
    return pixels;
}
