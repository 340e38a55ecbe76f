// A child window of the host's X11 window, on a display connection of its
// own (its X errors caught, x11_errors.h), reporting paint and input to
// WindowEvents.
#pragma once

#include <X11/Xlib.h>

#include <memory>

#include "gui/backend/x11_present.h"
#include "gui/platform_window.h"

class X11Window final : public PlatformWindow {
public:
    // Takes over `display`, a connection from openCaughtDisplay. The window
    // has the parent's visual, or a TrueColor one when the parent's has a
    // palette.
    X11Window(Display* display, Window parent, int32_t width, int32_t height, WindowEvents& events);
    ~X11Window() override;
    X11Window(const X11Window&) = delete;
    X11Window& operator=(const X11Window&) = delete;

    // Defined with the surfaces it shows in place, in x11_cairo.cpp.
    void present(DrawSurface& surface, const CRect& area) override;
    void pumpEvents() override;
    void resize(int32_t width, int32_t height) override;
    void* nativeHandle() const override;
    // The connection's descriptor; -1 when no window could be made.
    int eventFd() const override;
    // No timer of its own: the host's run loop waits on eventFd and keeps
    // the idle period with its own timer.
    bool startIdleTimer(uint32_t, IdleTimerClient&) override { return false; }
    void stopIdleTimer() override {}
    // False when no window could be made: the parent does not exist on our
    // display, or its screen has no TrueColor visual.
    bool created() const { return presenter != nullptr; }

private:
    void dispatch(XEvent& event);
    void onButtonPress(const XButtonEvent& event);
    void onButtonRelease(const XButtonEvent& event);
    void onKeyPress(XKeyEvent& event);
    bool nextIsMotion();
    // Shown, with every ancestor: it can take the focus and hold the pointer.
    bool viewable();
    // The window was destroyed (with the host's window, say): nothing more is drawn into it.
    bool gone();

    Display* connection;
    Window window;
    Window resourceRoot = 0;  // whose RESOURCE_MANAGER holds the desktop's Xft.dpi
    WindowEvents& events;
    CRect bounds;
    CRect exposedArea;  // gathered until the last Expose of a series
    bool destroyed = false;
    std::unique_ptr<X11Presenter> presenter;
};
