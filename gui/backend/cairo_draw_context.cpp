#include "gui/backend/cairo_draw_context.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace {

void setColor(cairo_t* cr, CColor c) {
    cairo_set_source_rgba(cr, c.red / 255.0, c.green / 255.0, c.blue / 255.0, c.alpha / 255.0);
}

// Integer rectangles cover whole pixels, so no edge is antialiased.
void addRect(cairo_t* cr, const CRect& r) { cairo_rectangle(cr, r.left, r.top, r.width(), r.height()); }

class SavedState {
public:
    explicit SavedState(cairo_t* cr) : cr(cr) { cairo_save(cr); }
    ~SavedState() { cairo_restore(cr); }
    SavedState(const SavedState&) = delete;
    SavedState& operator=(const SavedState&) = delete;

private:
    cairo_t* cr;
};

// A cairo surface reading the image's own bytes; cairo needs its stride, so
// rows are copied into `copy` only when that differs from the image's.
cairo_surface_t* wrapImage(const PixelImage& image, std::vector<uint8_t>& copy) {
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, image.width);
    auto* data = const_cast<uint8_t*>(image.bgra.data());  // cairo only reads a source
    if (stride != image.stride()) {
        copy.assign(static_cast<size_t>(stride) * image.height, 0);
        for (int32_t y = 0; y < image.height; ++y)
            std::memcpy(copy.data() + static_cast<size_t>(y) * stride, data + static_cast<size_t>(y) * image.stride(),
                        static_cast<size_t>(image.stride()));
        data = copy.data();
    }
    return cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, image.width, image.height, stride);
}

}  // namespace

void CairoDrawContext::fillRect(const CRect& r, CColor c) {
    if (r.isEmpty()) return;
    SavedState saved(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    setColor(cr, c);
    addRect(cr, r);
    cairo_fill(cr);
}

void CairoDrawContext::drawImage(const PixelImage& image, const CRect& dest, CPoint source) {
    if (image.isEmpty() || dest.isEmpty() || image.bgra.size() < static_cast<size_t>(image.stride()) * image.height)
        return;
    std::vector<uint8_t> copy;
    cairo_surface_t* pixels = wrapImage(image, copy);
    {
        SavedState saved(cr);
        addRect(cr, dest);
        cairo_clip(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        cairo_set_source_surface(cr, pixels, dest.left - source.x, dest.top - source.y);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
        cairo_paint(cr);
    }
    cairo_surface_destroy(pixels);
}

void CairoDrawContext::drawText(const char* text, const CRect& r, const CFontDesc& font, CColor c,
                                CHoriTxtAlign align) {
    if (text == nullptr || *text == '\0' || r.isEmpty()) return;
    SavedState saved(cr);
    addRect(cr, r);
    cairo_clip(cr);
    cairo_select_font_face(cr, font.name != nullptr ? font.name : "", CAIRO_FONT_SLANT_NORMAL,
                           CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, font.size);
    cairo_font_extents_t fontExtents;
    cairo_font_extents(cr, &fontExtents);
    cairo_text_extents_t textExtents;
    cairo_text_extents(cr, text, &textExtents);

    // The line's full height (ascent and descent) is centred, so every text
    // in a row of labels sits on the same baseline whatever its letters.
    const double lineHeight = fontExtents.ascent + fontExtents.descent;
    const double baseline = r.top + (r.height() - lineHeight) / 2.0 + fontExtents.ascent;
    double x = r.left + kTextInsetAt1x;
    if (align == kCenterText)
        x = r.left + (r.width() - textExtents.x_advance) / 2.0;
    else if (align == kRightText)
        x = r.right - kTextInsetAt1x - textExtents.x_advance;
    // Whole pixels keep the glyphs as sharp as the font's hinting made them.
    cairo_move_to(cr, std::round(x), std::round(baseline));
    setColor(cr, c);
    cairo_show_text(cr, text);
}
