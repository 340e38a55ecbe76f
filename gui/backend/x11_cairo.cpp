// The Linux set: X11 windows showing cairo surfaces.
#include <X11/Xlib.h>

#include <cstdint>

#include "gui/backend.h"
#include "gui/backend/cairo_draw_surface.h"
#include "gui/backend/headless_window.h"
#include "gui/backend/x11_errors.h"
#include "gui/backend/x11_window.h"

std::unique_ptr<DrawSurface> createDrawSurface(int32_t width, int32_t height) {
    return std::make_unique<CairoDrawSurface>(width, height);
}

std::unique_ptr<PlatformWindow> createPlatformWindow(void* parent, int32_t width, int32_t height,
                                                     WindowEvents& events) {
    if (parent == nullptr) return std::make_unique<HeadlessWindow>();
    // A connection of our own: the host's is not ours to read events from.
    Display* display = openCaughtDisplay();
    if (display == nullptr) return std::make_unique<HeadlessWindow>();
    const auto parentWindow = static_cast<Window>(reinterpret_cast<uintptr_t>(parent));
    auto window = std::make_unique<X11Window>(display, parentWindow, width, height, events);
    if (!window->created()) return std::make_unique<HeadlessWindow>();
    return window;
}

void X11Window::present(DrawSurface& surface, const CRect& area) {
    if (gone()) return;
    const CRect shown = area.intersection(bounds);
    if (shown.isEmpty()) return;
    // A cairo surface's pixels go out from where they are, without a copy.
    if (auto* cairo = dynamic_cast<CairoDrawSurface*>(&surface)) {
        presenter->put({cairo->pixels(), cairo->stride(), cairo->width(), cairo->height()}, shown);
    } else {
        const PixelImage image = surface.snapshot();
        presenter->put({image.bgra.data(), image.stride(), image.width, image.height}, shown);
    }
    XFlush(connection);
}
