// Windows: the host gives the view an HWND and no run loop. The panel's own
// window takes its paint and input from the host's message loop, as the
// VST 2.4 editor's does; the idle work (values the host set, redraws) runs
// from the kit's idle timer on that window, whose WM_TIMER the same loop
// dispatches.
#include <new>

#include "editor/shown_parameters.h"
#include "gui/platform_window.h"
#include "vst3/view_driver.h"

namespace vst3 {

namespace {

// While started, the view is held around each of the window's messages, so
// a host that releases the view from inside a gesture's notification frees
// it only after the message.
class TimerDriver final : public ViewDriver, private IdleTimerClient {
public:
    TimerDriver(IPlugView& owner, ViewWork& work) : owner(owner), work(work) {}
    ~TimerDriver() override { stop(); }

    // Windows hosts offer nothing the driver needs: any frame, or none, will do.
    bool offeredBy(IPlugFrame*) const override { return true; }

    bool start(IPlugFrame*, PlatformWindow& window) override {
        if (shown || !window.startIdleTimer(kIdlePeriodMs, *this)) return false;
        shown = &window;
        return true;
    }

    // Before the panel's window is destroyed.
    void stop() override {
        if (!shown) return;
        shown->stopIdleTimer();
        shown = nullptr;
    }

private:
    void onIdleTimer() override { work.idle(); }
    void messageBegins() override { owner.vtbl->addRef(&owner); }
    // The view, and this driver with it, may be gone after.
    void messageEnds() override { owner.vtbl->release(&owner); }

    IPlugView& owner;
    ViewWork& work;
    PlatformWindow* shown = nullptr;  // the window served, while started
};

}  // namespace

const char* viewWindowType() { return kPlatformTypeHWND; }

std::unique_ptr<ViewDriver> makeViewDriver(IPlugView& owner, ViewWork& work) {
    return std::unique_ptr<ViewDriver>(new (std::nothrow) TimerDriver(owner, work));
}

}  // namespace vst3
