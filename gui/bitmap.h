// An image decoded from the module's "PNG" resources, at the frame's scale.
#pragma once

#include <memory>

#include "gui/base_object.h"
#include "gui/draw_context.h"
#include "gui/pixel_image.h"
#include "gui/scale.h"

// One picture as the module may carry it: the resource ids of its drawings
// at 1x, 2x and 3x (0: the module has none at that density).
struct CImageSet {
    int32_t at1x = 0;
    int32_t at2x = 0;
    int32_t at3x = 0;
};

class CBitmap : public CBaseObject {
public:
    // [ui] Decodes PNG resource `resourceId`; one reference for the caller.
    // A missing or undecodable image is 0 x 0 and draws nothing.
    explicit CBitmap(int32_t resourceId);
    // [ui] The picture for `scale`: the 1x drawing decoded anew at 1; above,
    // the module's drawing at the scale itself, or its nearest denser one
    // filtered down to the scale (past 3x, or without denser drawings, the
    // densest there is filtered up). The 2x and 3x drawings are decoded once
    // for the module and shared by every bitmap that uses them.
    CBitmap(const CImageSet& images, const CScale& scale);

    // [ui] The size in the 1x layout.
    int32_t getWidth() const { return layoutWidth; }
    int32_t getHeight() const { return layoutHeight; }
    // [ui] The pixels as drawn, at the scale.
    const PixelImage& image() const { return *pixels; }

    // [ui] Draws with pixel `offset` of the image at dest's top-left, clipped to dest.
    void draw(DrawContext& context, const CRect& dest, CPoint offset = {}) const;

    // [any] Images alive in this process, to prove none is left behind.
    // Defined only where bitmap.cpp is built with WIDEON_COUNT_BITMAPS, as the
    // unit tests build it, so the module holds no count.
    static int32_t liveCount();

private:
    ~CBitmap() override;
    std::shared_ptr<const PixelImage> pixels;
    int32_t layoutWidth = 0;
    int32_t layoutHeight = 0;
};
