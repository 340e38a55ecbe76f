// The window a frame lives in. Each window back end implements it (X11 on
// Linux, Win32 on Windows); a headless one stands in without a display.
// gui/backend.h says what a back end pairs it with.
#pragma once

#include <cstdint>
#include <memory>

#include "gui/backend.h"
#include "gui/geometry.h"

class DrawSurface;

enum MouseButtons : uint32_t {
    kLButton = 1 << 0,
    kMButton = 1 << 1,
    kRButton = 1 << 2,
    kShift = 1 << 3,
    kControl = 1 << 4,
    kAlt = 1 << 5,
};

// What a window reports to its frame, on the window's thread.
class WindowEvents {
public:
    virtual ~WindowEvents() = default;
    // The window needs `area` shown again (expose, paint message).
    virtual void onPaint(const CRect& area) = 0;
    virtual void onMouseDown(CPoint, uint32_t /*buttons*/) {}
    virtual void onMouseMoved(CPoint, uint32_t /*buttons*/) {}
    virtual void onMouseUp(CPoint, uint32_t /*buttons*/) {}
    // A press held in the window will see no release: the window lost the
    // pointer (a grab broken by hiding it, another window took the capture)
    // or is being destroyed. May come when nothing is pressed.
    virtual void onMouseCancel() {}
    // distance: notches, positive away from the user.
    virtual void onWheel(CPoint, float /*distance*/, uint32_t /*buttons*/) {}
    // virtualKey: the host interface's virtual key numbers; modifiers as buttons.
    virtual bool onKeyDown(int32_t /*character*/, int32_t /*virtualKey*/, uint32_t /*modifiers*/) { return false; }
    // The platform's scale for the window changed while it is shown: the
    // desktop's (X11's Xft.dpi), or the screen's it moved to (a Windows DPI).
    virtual void onSystemScale(double /*factor*/) {}
};

// Work a window runs for its owner on the window's own thread, for a host
// that gives the editor nothing but its message loop (Windows hosts of
// VST3): the idle work at a period, and a bracket around every message the
// window handles meanwhile.
class IdleTimerClient {
public:
    // [ui] Each period while the timer runs.
    virtual void onIdleTimer() = 0;
    // [ui] Before and after each message the window handles while the timer
    // runs, the period's own among them. A report inside may let the owner
    // go (a host closing the editor from inside a gesture): an owner that
    // holds itself at messageBegins lives until the message returns. After
    // messageEnds the window touches nothing of its own, which may be gone.
    virtual void messageBegins() {}
    virtual void messageEnds() {}

protected:
    ~IdleTimerClient() = default;
};

class PlatformWindow {
public:
    virtual ~PlatformWindow() = default;
    // [ui] Shows `area` of the surface in the window.
    virtual void present(DrawSurface& surface, const CRect& area) = 0;
    // [ui] Handles whatever the window has pending (paint, input) and returns.
    virtual void pumpEvents() = 0;
    // [ui] The window takes a new size in pixels, staying where it is in its
    // parent (the same native window); its frame draws it anew.
    virtual void resize(int32_t /*width*/, int32_t /*height*/) {}
    // [ui] The native window (X11 Window id, HWND); null when headless.
    virtual void* nativeHandle() const = 0;
    // [ui] The descriptor that becomes readable when the window has events
    // (the X connection's), for a host that waits on descriptors; -1 where
    // events arrive otherwise (Win32 messages) or never (headless).
    virtual int eventFd() const { return -1; }
    // [ui] Runs client's idle work every periodMs from the window's own
    // messages until stopIdleTimer or the window's end; client outlives the
    // timer. False, with nothing started, where the window has no timer of
    // its own (X11: the host waits on eventFd and keeps the period with a
    // timer of its own; headless: nothing would run it), when there is no
    // window, or when a timer runs already.
    virtual bool startIdleTimer(uint32_t periodMs, IdleTimerClient& client) = 0;
    // [ui] The timer is given back; nothing when none runs.
    virtual void stopIdleTimer() = 0;
};
