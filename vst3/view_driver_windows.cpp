// Windows: the host gives the view an HWND and no run loop. The panel's own
// window takes its paint and input from the host's message loop, as the
// VST 2.4 editor's does; the idle work (values the host set, redraws) runs
// from a timer on that window, whose WM_TIMER the same loop dispatches.
#include <windows.h>

#include <new>

#include "gui/platform_window.h"
#include "vst3/view_driver.h"

namespace vst3 {

namespace {

// About 30 frames a second: slider moves and host changes look smooth.
constexpr UINT kIdleMilliseconds = 33;
constexpr UINT_PTR kTimerId = 1;
// The driver serving a window, kept on the window itself.
constexpr wchar_t kDriverProperty[] = L"WideonVst3ViewDriver";

// While started, the driver's procedure stands in front of the window's
// own: it runs the idle work at the timer's message and passes every other
// message on, holding the view meanwhile, so a host that releases the view
// from inside a gesture's notification frees it only after the message.
class TimerDriver final : public ViewDriver {
public:
    TimerDriver(IPlugView& owner, ViewWork& work) : owner(owner), work(work) {}
    ~TimerDriver() override { stop(); }

    // Windows hosts offer nothing the driver needs: any frame, or none, will do.
    bool offeredBy(IPlugFrame*) const override { return true; }

    bool start(IPlugFrame*, PlatformWindow& window) override {
        if (shown) return false;
        const HWND hwnd = static_cast<HWND>(window.nativeHandle());
        if (!hwnd || !SetPropW(hwnd, kDriverProperty, this)) return false;
        if (SetTimer(hwnd, kTimerId, kIdleMilliseconds, nullptr) == 0) {
            RemovePropW(hwnd, kDriverProperty);
            return false;
        }
        windowOwn = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TimerDriver::procedure)));
        shown = &window;
        return true;
    }

    // Before the panel's window is destroyed: its last messages go to its own procedure.
    void stop() override {
        if (!shown) return;
        // Null when the host destroyed its window, and with it ours and its timer.
        const HWND hwnd = static_cast<HWND>(shown->nativeHandle());
        shown = nullptr;
        if (!hwnd) return;
        SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(windowOwn));
        KillTimer(hwnd, kTimerId);
        RemovePropW(hwnd, kDriverProperty);
    }

private:
    static LRESULT CALLBACK procedure(HWND hwnd, UINT message, WPARAM w, LPARAM l) {
        auto* driver = static_cast<TimerDriver*>(GetPropW(hwnd, kDriverProperty));
        if (!driver) return DefWindowProcW(hwnd, message, w, l);
        // The driver may be gone by the time the message returns.
        IPlugView& held = driver->owner;
        const WNDPROC own = driver->windowOwn;
        held.vtbl->addRef(&held);
        LRESULT answer = 0;
        if (message == WM_TIMER && w == kTimerId)
            driver->work.idle();
        else
            answer = CallWindowProcW(own, hwnd, message, w, l);
        held.vtbl->release(&held);
        return answer;
    }

    IPlugView& owner;
    ViewWork& work;
    PlatformWindow* shown = nullptr;  // the window served, while started
    WNDPROC windowOwn = nullptr;      // that window's own procedure
};

}  // namespace

const char* viewWindowType() { return kPlatformTypeHWND; }

std::unique_ptr<ViewDriver> makeViewDriver(IPlugView& owner, ViewWork& work) {
    return std::unique_ptr<ViewDriver>(new (std::nothrow) TimerDriver(owner, work));
}

}  // namespace vst3
