// What is particular to one platform in the editor view: the window type the
// host names in attached, and the host's means that run the panel's idle
// work while the view is attached. Each platform has one file defining
// both: view_driver_linux.cpp ("X11EmbedWindowID", the frame's IRunLoop
// with a handler on the X connection's descriptor and a timer), and
// view_driver_windows.cpp ("HWND", the kit's idle timer on the panel's own
// window).
#pragma once

#include <memory>

#include "vst3/plug_view_interfaces.h"

class PlatformWindow;

namespace vst3 {

// [any] The one window type attached takes here.
const char* viewWindowType();

// What the driver runs: the view's idle work (values the host set, redraws,
// and the controller's own deferred work, whose run loop the host may offer
// only through the view's frame).
class ViewWork {
public:
    // [ui]
    virtual void idle() = 0;

protected:
    ~ViewWork() = default;
};

class ViewDriver {
public:
    virtual ~ViewDriver() = default;
    // [ui] Whether `frame` offers the means start needs, asked before a
    // window is made for nothing.
    virtual bool offeredBy(IPlugFrame* frame) const = 0;
    // [ui] Starts running the panel's idle work on the host's UI thread
    // whenever `window` has events and at the idle period, through the means
    // `frame` offers; false, with nothing kept, when it offers none (or no
    // frame was given). False when already started.
    virtual bool start(IPlugFrame* frame, PlatformWindow& window) = 0;
    // [ui] The work is run no more and the host's means are given back;
    // nothing when not started.
    virtual void stop() = 0;
};

// [ui] The platform's driver of `work`. Each run of the work holds `owner`
// (the view), so a host that releases the view from inside a gesture's
// notification frees it only after the work returns; the references a host
// keeps on the handlers it is given are the handlers' own, never the view's,
// so a host that releases the view while attached frees it there. Null when
// memory runs out or the platform has no view.
std::unique_ptr<ViewDriver> makeViewDriver(IPlugView& owner, ViewWork& work);

}  // namespace vst3
