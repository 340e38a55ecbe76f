// The controller's thread timer alone, built into this program from its
// source: the timers it runs are listed while they run and only then, so
// however many were started and stopped, the list is empty once all are
// stopped and a timer started later calls its own handler alone.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "vst3/thread_timer.h"

namespace vst3test {
namespace {

using vst3::ITimerHandler;
using vst3::ThreadTimer;

// A handler counting its calls; it may stop a timer from inside a call.
struct CountingHandler : ITimerHandler {
    CountingHandler() : ITimerHandler{&kTable} {}
    int calls = 0;
    ThreadTimer* stopInside = nullptr;

    static CountingHandler& of(ITimerHandler* h) { return *static_cast<CountingHandler*>(h); }
    static vst3::tresult VST3_CALL query(ITimerHandler*, const vst3::TUID&, void** obj) {
        *obj = nullptr;
        return vst3::kNoInterface;
    }
    static uint32_t VST3_CALL one(ITimerHandler*) { return 1; }
    static void VST3_CALL onTimer(ITimerHandler* h) {
        ++of(h).calls;
        if (of(h).stopInside) of(h).stopInside->stop();
    }
    static constexpr ITimerHandler::Vtbl kTable = {query, one, one, onTimer};
};

// The thread's message loop until `done` holds, or about ten seconds.
template <class Done>
bool pumpUntil(Done done) {
    for (int round = 0; round < 200; ++round) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
        if (done()) return true;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    }
    return false;
}

TEST(Vst3ThreadTimer, StoppedTimersLeaveTheListAndALaterOneCallsItsOwnHandler) {
    constexpr int kMany = 1000;
    std::vector<CountingHandler> handlers(kMany);
    {
        std::vector<std::unique_ptr<ThreadTimer>> timers;
        for (CountingHandler& h : handlers) {
            timers.push_back(std::make_unique<ThreadTimer>());
            ASSERT_TRUE(timers.back()->start(&h, 10));
            EXPECT_FALSE(timers.back()->start(&h, 10)) << "started twice";
        }
        EXPECT_EQ(ThreadTimer::runningCount(), static_cast<size_t>(kMany));
        for (size_t i = 0; i < timers.size(); i += 2) timers[i]->stop();  // stopped, then ended
        EXPECT_EQ(ThreadTimer::runningCount(), static_cast<size_t>(kMany / 2));
    }  // the others ended while running
    EXPECT_EQ(ThreadTimer::runningCount(), 0u);

    CountingHandler last;
    ThreadTimer timer;
    last.stopInside = &timer;
    ASSERT_TRUE(timer.start(&last, 10));
    EXPECT_EQ(ThreadTimer::runningCount(), 1u);
    ASSERT_TRUE(pumpUntil([&] { return last.calls > 0; }));
    EXPECT_EQ(last.calls, 1) << "stopped from inside its call";
    EXPECT_EQ(ThreadTimer::runningCount(), 0u);
    for (const CountingHandler& h : handlers) EXPECT_EQ(h.calls, 0);
    timer.stop();
    EXPECT_EQ(ThreadTimer::runningCount(), 0u);
}

}  // namespace
}  // namespace vst3test
