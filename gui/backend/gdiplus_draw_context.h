// DrawContext on a GDI+ graphics of a surface's bitmap. Every operation
// leaves the graphics' clip as it found it. A context without graphics (GDI+
// could not start, or the surface is empty) draws nothing.
#pragma once

#include <string>
#include <vector>

#include "gui/backend/gdiplus_objects.h"
#include "gui/draw_context.h"

class GdiplusDrawContext final : public DrawContext {
public:
    // Does not own `graphics`, which may be null.
    explicit GdiplusDrawContext(gdiplus::GpGraphics* graphics);

    void fillRect(const CRect& r, CColor c) override;
    void drawImage(const PixelImage& image, const CRect& dest, CPoint source) override;
    void drawText(const char* text, const CRect& r, const CFontDesc& font, CColor c, CHoriTxtAlign align) override;

private:
    // A font the kit asked for, made once: in the family of its name, or in
    // another when GDI+ has none of that name (under Wine, "Arial" without a
    // font mapped to it). Either family and font are set or no family at all
    // could be had.
    struct Font {
        std::string name;
        float size = 0.0f;
        gdiplus::GpFontFamily* family = nullptr;  // ownedFamily, or one GDI+ keeps
        gdiplus::FontFamilyPtr ownedFamily;
        gdiplus::FontPtr font;
    };
    const Font* findFont(const CFontDesc& desc);
    // The named family, or a stand-in: null when GDI+ offers none at all.
    gdiplus::GpFontFamily* findFamily(const std::string& name, gdiplus::FontFamilyPtr& owned);
    // Whether a family can show the kit's texts: a regular face, not symbols.
    bool showsLetters(gdiplus::GpFontFamily* family);

    gdiplus::GpGraphics* graphics;
    gdiplus::StringFormatPtr typographic;  // no padding around the text
    std::vector<Font> fonts;
};
