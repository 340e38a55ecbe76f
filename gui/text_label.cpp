#include "gui/text_label.h"

CTextLabel::CTextLabel(const CRect& size, const char* text, CBitmap*, int32_t style)
    : CView(size), text(text ? text : ""), style(style) {}

void CTextLabel::setText(const char* newText) {
    const char* t = newText ? newText : "";
    if (text == t) return;
    text = t;
    setDirty();
}

void CTextLabel::draw(DrawContext& context) {
    context.fillRect(size, backColor);
    const int32_t line = scale.pixels(1);
    context.frameRect(size, frameColor, line);
    if (text.empty()) return;
    if (scale.isOne()) {
        context.drawText(text.c_str(), size, *font, fontColor, align);
        return;
    }
    // The back ends keep left and right aligned text a 1x inset from the
    // edges; the rest of the scaled inset comes off the rectangle here.
    const int32_t extraInset = scale.pixels(kTextInsetAt1x) - kTextInsetAt1x;
    const CRect textArea(size.left + extraInset, size.top, size.right - extraInset, size.bottom);
    const CFontDesc shown{font->name, static_cast<float>(scale.length(font->size))};
    context.drawText(text.c_str(), textArea, shown, fontColor, align);
}
