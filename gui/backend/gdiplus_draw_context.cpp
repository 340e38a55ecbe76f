#include "gui/backend/gdiplus_draw_context.h"

#include <cmath>

namespace {

using namespace gdiplus;

ARGB argb(CColor c) { return (ARGB(c.alpha) << 24) | (ARGB(c.red) << 16) | (ARGB(c.green) << 8) | ARGB(c.blue); }

// GDI+ wants UTF-16; invalid UTF-8 sequences become U+FFFD.
std::wstring wideFromUtf8(const char* text) {
    const int length = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
    if (length <= 1) return {};
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text, -1, wide.data(), length);
    wide.resize(static_cast<size_t>(length) - 1);  // the terminator
    return wide;
}

std::wstring wideFromLatin(const std::string& name) { return wideFromUtf8(name.c_str()); }

// Restores the clip when the operation ends.
class SavedState {
public:
    explicit SavedState(GpGraphics* graphics) : graphics(graphics) { saved = GdipSaveGraphics(graphics, &state) == Ok; }
    ~SavedState() {
        if (saved) GdipRestoreGraphics(graphics, state);
    }
    SavedState(const SavedState&) = delete;
    SavedState& operator=(const SavedState&) = delete;
    bool ok() const { return saved; }

private:
    GpGraphics* graphics;
    GraphicsState state = 0;
    bool saved = false;
};

}  // namespace

GdiplusDrawContext::GdiplusDrawContext(GpGraphics* graphics) : graphics(graphics) {
    if (graphics == nullptr) return;
    // A copy of GDI+'s own typographic format: the shared one belongs to GDI+.
    GpStringFormat* generic = nullptr;
    GpStringFormat* copy = nullptr;
    if (GdipStringFormatGetGenericTypographic(&generic) == Ok && GdipCloneStringFormat(generic, &copy) == Ok) {
        typographic.reset(copy);
        GdipSetStringFormatFlags(
            copy, StringFormatFlagsNoWrap | StringFormatFlagsNoClip | StringFormatFlagsMeasureTrailingSpaces);
    }
}

void GdiplusDrawContext::fillRect(const CRect& r, CColor c) {
    if (graphics == nullptr || r.isEmpty()) return;
    GpSolidFill* fill = nullptr;
    if (GdipCreateSolidFill(argb(c), &fill) != Ok) return;
    const BrushPtr brush(fill);
    GdipFillRectangleI(graphics, fill, r.left, r.top, r.width(), r.height());
}

void GdiplusDrawContext::drawImage(const PixelImage& image, const CRect& dest, CPoint source) {
    if (graphics == nullptr || image.isEmpty() || dest.isEmpty() ||
        image.bgra.size() < static_cast<size_t>(image.stride()) * image.height)
        return;
    // Only the part of dest the image covers, drawn one to one: GDI+ never
    // reads outside the image and nothing is scaled.
    const CRect placed(dest.left - source.x, dest.top - source.y, dest.left - source.x + image.width,
                       dest.top - source.y + image.height);
    const CRect shown = dest.intersection(placed);
    if (shown.isEmpty()) return;
    // GDI+ only reads a source bitmap.
    const BitmapPtr bitmap =
        wrapPixels(image.width, image.height, image.stride(), const_cast<BYTE*>(image.bgra.data()));
    if (!bitmap) return;
    GdipDrawImageRectRectI(graphics, bitmap.get(), shown.left, shown.top, shown.width(), shown.height(),
                           shown.left - placed.left, shown.top - placed.top, shown.width(), shown.height(), UnitPixel,
                           nullptr, nullptr, nullptr);
}

const GdiplusDrawContext::Font* GdiplusDrawContext::findFont(const CFontDesc& desc) {
    const std::string name = desc.name != nullptr ? desc.name : "";
    for (const Font& font : fonts)
        if (font.name == name && font.size == desc.size) return font.font ? &font : nullptr;
    Font& made = fonts.emplace_back();
    made.name = name;
    made.size = desc.size;
    FontFamilyPtr owned;
    GpFontFamily* family = findFamily(name, owned);
    GpFont* font = nullptr;
    if (family == nullptr ||
        GdipCreateFont(family, static_cast<REAL>(desc.size), FontStyleRegular, UnitPixel, &font) != Ok)
        return nullptr;
    made.family = family;
    made.ownedFamily = std::move(owned);
    made.font.reset(font);
    return &made;
}

GpFontFamily* GdiplusDrawContext::findFamily(const std::string& name, FontFamilyPtr& owned) {
    GpFontFamily* family = nullptr;
    if (GdipCreateFontFamilyFromName(wideFromLatin(name).c_str(), nullptr, &family) == Ok) {
        owned.reset(family);
        return family;
    }
    // A plain Wine prefix has no "Arial": texts in another face rather than
    // none. First the system's sans-serif, which GDI+ keeps for itself.
    if (GdipGetGenericFontFamilySansSerif(&family) == Ok && family != nullptr && showsLetters(family)) return family;
    // Then the first installed family that can show letters; the installed
    // collection and its families belong to GDI+.
    GpFontCollection* installed = nullptr;
    INT count = 0;
    if (GdipNewInstalledFontCollection(&installed) != Ok || GdipGetFontCollectionFamilyCount(installed, &count) != Ok ||
        count <= 0)
        return nullptr;
    std::vector<GpFontFamily*> families(static_cast<size_t>(count), nullptr);
    INT found = 0;
    if (GdipGetFontCollectionFamilyList(installed, count, families.data(), &found) != Ok) return nullptr;
    for (INT i = 0; i < found && i < count; ++i)
        if (families[i] != nullptr && showsLetters(families[i])) return families[i];
    return nullptr;
}

bool GdiplusDrawContext::showsLetters(GpFontFamily* family) {
    BOOL regular = FALSE;
    if (GdipIsStyleAvailable(family, FontStyleRegular, &regular) != Ok || !regular) return false;
    GpFont* font = nullptr;
    if (GdipCreateFont(family, 12.0f, FontStyleRegular, UnitPixel, &font) != Ok) return false;
    const FontPtr owner(font);
    // Symbol fonts (Marlett, Wingdings) would draw pictures for letters.
    // GDI+ does not always say so (Wine's reports every font's character
    // set as ANSI), so GDI is asked about the family's own face.
    LOGFONTW wanted{};
    if (GdipGetFamilyName(family, wanted.lfFaceName, LANG_NEUTRAL) != Ok) return false;
    wanted.lfHeight = -12;
    wanted.lfCharSet = DEFAULT_CHARSET;
    const HFONT gdiFont = CreateFontIndirectW(&wanted);
    const HDC dc = CreateCompatibleDC(nullptr);
    bool symbols = true;
    if (gdiFont != nullptr && dc != nullptr) {
        const HGDIOBJ before = SelectObject(dc, gdiFont);
        TEXTMETRICW metrics{};
        symbols = GetTextMetricsW(dc, &metrics) == 0 || metrics.tmCharSet == SYMBOL_CHARSET;
        SelectObject(dc, before);
    }
    if (dc != nullptr) DeleteDC(dc);
    if (gdiFont != nullptr) DeleteObject(gdiFont);
    return !symbols;
}

void GdiplusDrawContext::drawText(const char* text, const CRect& r, const CFontDesc& desc, CColor c,
                                  CHoriTxtAlign align) {
    if (graphics == nullptr || !typographic || text == nullptr || *text == '\0' || r.isEmpty()) return;
    const std::wstring wide = wideFromUtf8(text);
    const Font* font = findFont(desc);
    if (wide.empty() || font == nullptr) return;

    // The family's cell ascent and descent, as cairo reads them from the font.
    UINT16 em = 0, cellAscent = 0, cellDescent = 0;
    if (GdipGetEmHeight(font->family, FontStyleRegular, &em) != Ok || em == 0 ||
        GdipGetCellAscent(font->family, FontStyleRegular, &cellAscent) != Ok ||
        GdipGetCellDescent(font->family, FontStyleRegular, &cellDescent) != Ok)
        return;
    const float size = static_cast<float>(desc.size);
    const float ascent = size * cellAscent / em;
    const float descent = size * cellDescent / em;

    const int length = static_cast<int>(wide.size());
    const RectF unbounded(0.0f, 0.0f, 0.0f, 0.0f);
    RectF measured;
    if (GdipMeasureString(graphics, wide.c_str(), length, font->font.get(), &unbounded, typographic.get(), &measured,
                          nullptr, nullptr) != Ok)
        return;

    // The line's full height (ascent and descent) is centred, so every text
    // in a row of labels sits on the same baseline whatever its letters.
    const float baseline = r.top + (r.height() - (ascent + descent)) / 2.0f + ascent;
    float x = r.left + kTextInsetAt1x;
    if (align == kCenterText)
        x = r.left + (r.width() - measured.Width) / 2.0f;
    else if (align == kRightText)
        x = r.right - kTextInsetAt1x - measured.Width;
    // Whole pixels for the pen position and the baseline, as the cairo back end does.
    const RectF origin(std::round(x), std::round(baseline) - ascent, 0.0f, 0.0f);

    GpSolidFill* fill = nullptr;
    if (GdipCreateSolidFill(argb(c), &fill) != Ok) return;
    const BrushPtr brush(fill);
    const SavedState saved(graphics);
    if (!saved.ok() || GdipSetClipRectI(graphics, r.left, r.top, r.width(), r.height(), CombineModeReplace) != Ok)
        return;
    GdipDrawString(graphics, wide.c_str(), length, font->font.get(), &origin, typographic.get(), fill);
}
