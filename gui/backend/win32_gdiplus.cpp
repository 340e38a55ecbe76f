// The Windows set: Win32 windows showing GDI+ surfaces.
#include "gui/backend.h"
#include "gui/backend/gdiplus_draw_surface.h"
#include "gui/backend/headless_window.h"
#include "gui/backend/win32_window.h"

// Each surface carries its own GdiplusSession, so GDI+, once started, keeps running until the last
// surface is gone.
std::unique_ptr<DrawSurface> createDrawSurface(int32_t width, int32_t height) {
    return std::make_unique<GdiplusDrawSurface>(width, height);
}

namespace {

// The frame's hold on its Win32Window: whichever thread deletes the frame,
// the window is deleted on its own.
class Win32WindowHold final : public PlatformWindow {
public:
    explicit Win32WindowHold(std::unique_ptr<Win32Window> window) : window(std::move(window)) {}
    // Moving out leaves the member null, so nothing is deleted twice. On the window's own thread
    // the deletion happens at once; from another it is normally posted, and the Win32Window then
    // outlives this hold.
    ~Win32WindowHold() override { Win32Window::deleteOnItsThread(std::move(window)); }
    Win32WindowHold(const Win32WindowHold&) = delete;
    Win32WindowHold& operator=(const Win32WindowHold&) = delete;

    void present(DrawSurface& surface, const CRect& area) override { window->present(surface, area); }
    void pumpEvents() override { window->pumpEvents(); }
    void resize(int32_t width, int32_t height) override { window->resize(width, height); }
    void* nativeHandle() const override { return window->nativeHandle(); }
    // False when the window is gone or a timer already runs. The window keeps a pointer to
    // `client`, which must stay valid until stopIdleTimer.
    bool startIdleTimer(uint32_t periodMs, IdleTimerClient& client) override {
        return window->startIdleTimer(periodMs, client);
    }
    void stopIdleTimer() override { window->stopIdleTimer(); }

private:
    std::unique_ptr<Win32Window> window;
};

}  // namespace

std::unique_ptr<PlatformWindow> createPlatformWindow(void* parent, int32_t width, int32_t height,
                                                     WindowEvents& events) {
    // Tested first because Win32Window's constructor joins OLE and the window class even for a
    // null parent.
    if (parent == nullptr) return std::make_unique<HeadlessWindow>();
    auto window = std::make_unique<Win32Window>(static_cast<HWND>(parent), width, height, events);
    // The failed window is deleted right here, on the thread that made it, so it needs no hold.
    if (!window->created()) return std::make_unique<HeadlessWindow>();
    return std::make_unique<Win32WindowHold>(std::move(window));
}

void Win32Window::present(DrawSurface& surface, const CRect& area) {
    // A GDI+ surface's pixels go out from where they are, without a copy.
    if (auto* gdiplus = dynamic_cast<GdiplusDrawSurface*>(&surface)) {
        put(gdiplus->rows(), gdiplus->stride(), gdiplus->width(), gdiplus->height(), area);
    } else {
        // The named snapshot keeps its bytes alive until put has drawn them.
        const PixelImage image = surface.snapshot();
        put(image.bgra.data(), image.stride(), image.width, image.height, area);
    }
}
