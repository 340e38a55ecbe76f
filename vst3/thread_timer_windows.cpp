// Windows: a thread timer of the system's (SetTimer without a window),
// whose WM_TIMER the thread's message loop dispatches to timerProc. The
// system gives the procedure only the timer's id, so the running timers
// are listed with their handlers here; one that is stopped is no longer
// found, even if a message of its was taken from the queue already.
#include "vst3/thread_timer.h"

#include <windows.h>

#include <algorithm>
#include <mutex>
#include <vector>

namespace vst3 {

namespace {

struct Running {
    UINT_PTR id;
    ITimerHandler* handler;
};

// Held while a handler runs, so a stop from another thread waits for it;
// recursive, as the handler may stop its own timer. Both are initialised
// as constants: a function's static would take the C++ runtime's guard,
// whose lock the runtime makes once per load of the DLL and never frees
// (849 bytes lost at every load and unload).
std::recursive_mutex timersLock;
std::vector<Running> timersRunning;

std::recursive_mutex& runningLock() { return timersLock; }
std::vector<Running>& running() { return timersRunning; }

void CALLBACK timerProc(HWND, UINT, UINT_PTR id, DWORD) {
    std::lock_guard<std::recursive_mutex> hold(runningLock());
    const auto found = std::find_if(running().begin(), running().end(), [&](const Running& r) { return r.id == id; });
    // Nothing of the list is touched after the call, which may stop timers.
    if (found != running().end()) found->handler->vtbl->onTimer(found->handler);
}

}  // namespace

bool ThreadTimer::start(ITimerHandler* handler, uint64_t milliseconds) {
    if (id != 0 || !handler) return false;
    std::lock_guard<std::recursive_mutex> hold(runningLock());
    try {
        running().reserve(running().size() + 1);
    } catch (...) {
        return false;
    }
    const UINT period = static_cast<UINT>(std::min<uint64_t>(milliseconds, USER_TIMER_MAXIMUM));
    const UINT_PTR made = SetTimer(nullptr, 0, period, timerProc);
    if (made == 0) return false;
    running().push_back({made, handler});
    id = made;
    return true;
}

void ThreadTimer::stop() {
    if (id == 0) return;
    std::lock_guard<std::recursive_mutex> hold(runningLock());
    KillTimer(nullptr, static_cast<UINT_PTR>(id));
    std::erase_if(running(), [&](const Running& r) { return r.id == id; });
    id = 0;
}

size_t ThreadTimer::runningCount() {
    std::lock_guard<std::recursive_mutex> hold(runningLock());
    return running().size();
}

}  // namespace vst3
