// GDI+ objects of the flat interface, each deleted with its own function.
// Every GDI+ call answers a status; an object is only made (and so only used)
// when its call answered Ok.
#pragma once

#include <windows.h>
// windows.h first: GDI+ builds on its types.
#include <gdiplus.h>

#include <memory>

namespace gdiplus {

using namespace Gdiplus;
using namespace Gdiplus::DllExports;

struct DeleteGraphics {
    void operator()(GpGraphics* p) const { GdipDeleteGraphics(p); }
};
struct DeleteImage {
    void operator()(GpImage* p) const { GdipDisposeImage(p); }
};
struct DeleteBrush {
    void operator()(GpBrush* p) const { GdipDeleteBrush(p); }
};
struct DeleteFontFamily {
    void operator()(GpFontFamily* p) const { GdipDeleteFontFamily(p); }
};
struct DeleteFont {
    void operator()(GpFont* p) const { GdipDeleteFont(p); }
};
struct DeleteStringFormat {
    void operator()(GpStringFormat* p) const { GdipDeleteStringFormat(p); }
};
struct DeleteImageAttributes {
    void operator()(GpImageAttributes* p) const { GdipDisposeImageAttributes(p); }
};

using GraphicsPtr = std::unique_ptr<GpGraphics, DeleteGraphics>;
using BitmapPtr = std::unique_ptr<GpBitmap, DeleteImage>;
using BrushPtr = std::unique_ptr<GpBrush, DeleteBrush>;
using FontFamilyPtr = std::unique_ptr<GpFontFamily, DeleteFontFamily>;
using FontPtr = std::unique_ptr<GpFont, DeleteFont>;
using StringFormatPtr = std::unique_ptr<GpStringFormat, DeleteStringFormat>;
using ImageAttributesPtr = std::unique_ptr<GpImageAttributes, DeleteImageAttributes>;

// A bitmap reading and writing `bgra` in place: premultiplied blue, green,
// red, alpha rows are GDI+'s PARGB layout. Null when GDI+ refused it.
inline BitmapPtr wrapPixels(int width, int height, int stride, BYTE* bgra) {
    GpBitmap* bitmap = nullptr;
    if (GdipCreateBitmapFromScan0(width, height, stride, PixelFormat32bppPARGB, bgra, &bitmap) != Ok) return nullptr;
    return BitmapPtr(bitmap);
}

}  // namespace gdiplus
