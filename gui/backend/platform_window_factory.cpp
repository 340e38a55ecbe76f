// The one place that decides between a real window and a headless one.
#include <X11/Xlib.h>

#include <cstdint>

#include "gui/backend/headless_window.h"
#include "gui/backend/x11_window.h"

std::unique_ptr<PlatformWindow> createPlatformWindow(void* parent, int32_t width, int32_t height,
                                                     WindowEvents& events) {
    if (parent == nullptr) return std::make_unique<HeadlessWindow>();
    // A connection of our own: the host's is not ours to read events from.
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return std::make_unique<HeadlessWindow>();
    const auto parentWindow = static_cast<Window>(reinterpret_cast<uintptr_t>(parent));
    return std::make_unique<X11Window>(display, parentWindow, width, height, events);
}
