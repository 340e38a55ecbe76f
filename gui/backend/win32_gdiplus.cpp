// The Windows set: Win32 windows showing GDI+ surfaces.
#include "gui/backend.h"
#include "gui/backend/gdiplus_draw_surface.h"
#include "gui/backend/headless_window.h"
#include "gui/backend/win32_window.h"

std::unique_ptr<DrawSurface> createDrawSurface(int32_t width, int32_t height) {
    return std::make_unique<GdiplusDrawSurface>(width, height);
}

std::unique_ptr<PlatformWindow> createPlatformWindow(void* parent, int32_t width, int32_t height,
                                                     WindowEvents& events) {
    if (parent == nullptr) return std::make_unique<HeadlessWindow>();
    auto window = std::make_unique<Win32Window>(static_cast<HWND>(parent), width, height, events);
    if (!window->created()) return std::make_unique<HeadlessWindow>();
    return window;
}

void Win32Window::present(DrawSurface& surface, const CRect& area) {
    // A GDI+ surface's pixels go out from where they are, without a copy.
    if (auto* gdiplus = dynamic_cast<GdiplusDrawSurface*>(&surface)) {
        put(gdiplus->rows(), gdiplus->stride(), gdiplus->width(), gdiplus->height(), area);
    } else {
        const PixelImage image = surface.snapshot();
        put(image.bgra.data(), image.stride(), image.width, image.height, area);
    }
}
