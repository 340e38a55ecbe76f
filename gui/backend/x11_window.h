// A child window of the host's X11 window, on a display connection of its
// own, reporting paint and input to WindowEvents.
#pragma once

#include <X11/Xlib.h>

#include <memory>

#include "gui/backend/x11_present.h"
#include "gui/platform_window.h"

class X11Window final : public PlatformWindow {
public:
    // Takes over `display`.
    X11Window(Display* display, Window parent, int32_t width, int32_t height, WindowEvents& events);
    ~X11Window() override;
    X11Window(const X11Window&) = delete;
    X11Window& operator=(const X11Window&) = delete;

    // Defined with the surfaces it shows in place, in x11_cairo.cpp.
    void present(DrawSurface& surface, const CRect& area) override;
    void pumpEvents() override;
    void* nativeHandle() const override;

private:
    void dispatch(XEvent& event);
    void onButtonPress(const XButtonEvent& event);
    void onButtonRelease(const XButtonEvent& event);
    void onKeyPress(XKeyEvent& event);
    bool nextIsMotion();

    Display* display_;
    Window window_;
    WindowEvents& events_;
    CRect bounds_;
    CRect exposed_;  // gathered until the last Expose of a series
    bool destroyed_ = false;
    std::unique_ptr<X11Presenter> presenter_;
};
