// The controller's timer where the host's context offers no run loop, as
// on Windows, whose hosts give none: a timer on the message loop of the
// thread that starts it (the host's UI thread), calling a timer handler as
// the run loop's timer would. Each platform has one file: on Windows a
// thread timer of the system's (thread_timer_windows.cpp); on Linux, where
// the hosts offer their run loop, none (thread_timer_none.cpp).
#pragma once

#include <cstddef>
#include <cstdint>

#include "vst3/vst3_interfaces.h"

namespace vst3 {

class ThreadTimer {
public:
    ThreadTimer() = default;
    ~ThreadTimer() { stop(); }
    ThreadTimer(const ThreadTimer&) = delete;
    ThreadTimer& operator=(const ThreadTimer&) = delete;

    // [ui] `handler` is called every `milliseconds` from this thread's
    // message loop until stop; false, with nothing started, where no such
    // timer can be made or one is running already.
    bool start(ITimerHandler* handler, uint64_t milliseconds);
    // [ui] No more calls; nothing when not started. Safe from inside a call.
    void stop();

    // [any] How many timers of this module run now; for tests.
    static size_t runningCount();

private:
    uintptr_t id = 0;  // the system's, while started
};

}  // namespace vst3
