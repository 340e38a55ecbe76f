// A label: a filled, outlined rectangle with one line of text.
#pragma once

#include <string>

#include "gui/bitmap.h"
#include "gui/color.h"
#include "gui/font.h"
#include "gui/view.h"

class CTextLabel : public CView {
public:
    // [ui] Copies the text. No background image is drawn; style is kept.
    CTextLabel(const CRect& size, const char* text = nullptr, CBitmap* background = nullptr, int32_t style = 0);

    // [ui] Copies the text; an equal text changes nothing, another is drawn at the next idle.
    void setText(const char* text);
    const char* getText() const { return text.c_str(); }

    void setFont(CFontRef f) { font = f, setDirty(); }
    void setFontColor(CColor c) { fontColor = c, setDirty(); }
    void setBackColor(CColor c) { backColor = c, setDirty(); }
    void setFrameColor(CColor c) { frameColor = c, setDirty(); }
    void setHoriAlign(CHoriTxtAlign a) { align = a, setDirty(); }

    void draw(DrawContext& context) override;

protected:
    // Font, outline and the text's inset grow with the frame's scale.
    void scaled(const CScale& scale) override { this->scale = scale; }

private:
    std::string text;
    CFontRef font = kNormalFont;
    CColor fontColor = kWhiteCColor;
    CColor backColor = kBlackCColor;
    CColor frameColor = kBlackCColor;
    CHoriTxtAlign align = kCenterText;
    int32_t style;
    CScale scale;
};
