// An image decoded from the module's "PNG" resources.
#pragma once

#include "gui/base_object.h"
#include "gui/draw_context.h"
#include "gui/pixel_image.h"

class CBitmap : public CBaseObject {
public:
    // [ui] Decodes PNG resource `resourceId`; one reference for the caller.
    // A missing or undecodable image is 0 x 0 and draws nothing.
    explicit CBitmap(int32_t resourceId);

    int32_t getWidth() const { return pixels.width; }
    int32_t getHeight() const { return pixels.height; }
    const PixelImage& image() const { return pixels; }

    // [ui] Draws with pixel `offset` of the image at dest's top-left, clipped to dest.
    void draw(DrawContext& context, const CRect& dest, CPoint offset = {}) const;

    // [any] Images alive in this process, to prove none is left behind.
    // Defined only where bitmap.cpp is built with WIDEON_COUNT_BITMAPS, as the
    // unit tests build it, so the module holds no count.
    static int32_t liveCount();

private:
    ~CBitmap() override;
    PixelImage pixels;
};
