/*
 * Keeps its own copy of a caption, with null taken as empty text, and draws it in a box.
 */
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
    // Fill, outline, text: each step paints over the one before.
    context.fillRect(size, backColor);
    context.frameRect(size, frameColor);
    if (!text.empty()) context.drawText(text.c_str(), size, *font, fontColor, align);
}
