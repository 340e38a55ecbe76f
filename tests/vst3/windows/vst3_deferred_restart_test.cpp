// A program the host selects through the controller's program parameter is
// told to the host later (restartComponent, as Ardour 7.3 cannot take it from
// inside its own set), and on Windows, whose hosts offer no run loop, from
// the host's message loop on the thread that initialised the instance.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/parameter_ids.h"
#include "tests/vst3/vst3_instance.h"
#include "tests/vst3/vst3_view_host.h"

namespace vst3test {
namespace {

// Timer messages the host's loop dispatched, by timer id.
std::vector<UINT_PTR> timerMessages;

// The host's message loop, waiting for messages until `done` holds; whether
// it did before the loop gave up.
template <class Done>
bool pumpUntil(Done done) {
    for (int round = 0; round < 200; ++round) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_TIMER) timerMessages.push_back(message.wParam);
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        if (done()) return true;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    }
    return false;
}

class Vst3ProgramsWithoutARunLoop : public Vst3Test {};

TEST_F(Vst3ProgramsWithoutARunLoop, AControllerSelectionIsToldLaterFromTheMessageLoop) {
    RecordingHandler handler;
    bool insideSet = false;
    handler.onCall = [&](const RecordingHandler::Call&) { EXPECT_FALSE(insideSet) << "told inside the host's set"; };
    {
        Instance instance(createComponent());  // initialised with no context
        IEditController* e = instance.controller;
        ASSERT_EQ(e->vtbl->setComponentHandler(e, &handler), kResultOk);
        insideSet = true;
        ASSERT_EQ(e->vtbl->setParamNormalized(e, kProgram, 1.0 / 3), kResultOk);
        insideSet = false;
        EXPECT_TRUE(handler.calls.empty()) << handler.text();
        ASSERT_TRUE(pumpUntil([&] { return !handler.calls.empty(); })) << "never told";
        ASSERT_EQ(handler.calls.size(), 1u) << handler.text();
        EXPECT_EQ(handler.calls[0].what, "restart");
        EXPECT_EQ(handler.calls[0].value, kParamValuesChanged);
        // A second selection is told again.
        ASSERT_EQ(e->vtbl->setParamNormalized(e, kProgram, 2.0 / 3), kResultOk);
        ASSERT_TRUE(pumpUntil([&] { return handler.calls.size() == 2; })) << handler.text();
        EXPECT_EQ(handler.calls.size(), 2u) << handler.text();
    }
    // The instance gone, its timer is too: the host's loop runs on past when
    // it would have come (a timer of the host's, three periods long) with
    // none of its messages.
    bool hostTimerCame = false;
    static bool* came = nullptr;
    came = &hostTimerCame;
    timerMessages.clear();
    const UINT_PTR hostTimer = SetTimer(nullptr, 0, 150, [](HWND, UINT, UINT_PTR, DWORD) { *came = true; });
    ASSERT_NE(hostTimer, 0u);
    EXPECT_TRUE(pumpUntil([&] { return hostTimerCame; }));
    KillTimer(nullptr, hostTimer);
    EXPECT_EQ(timerMessages, std::vector<UINT_PTR>{hostTimer}) << "a timer left running";
    EXPECT_EQ(handler.calls.size(), 2u) << handler.text();
    EXPECT_EQ(handler.refs, 0);
}

// The thread timers the host's loop saw dispatched since `from`, each once.
std::vector<UINT_PTR> timersSeenSince(size_t from) {
    std::vector<UINT_PTR> seen;
    for (size_t i = from; i < timerMessages.size(); ++i)
        if (std::find(seen.begin(), seen.end(), timerMessages[i]) == seen.end()) seen.push_back(timerMessages[i]);
    return seen;
}

// Instances made and ended one after another leave nothing of their timers
// behind, so a later instance whose timer the system gives an id one of
// theirs had is the one its timer calls. The host takes every other id the
// system has for its own timers first, so the system can give the last
// instance nothing but an id an ended instance had. The ended instances
// are released only at the end, so none of their memory is the last one's.
TEST_F(Vst3ProgramsWithoutARunLoop, AnInstanceWhoseTimerIdAnEndedOneHadIsToldItself) {
    constexpr int kEnded = 8;
    struct Ended {
        IComponent* component;
        IEditController* controller;
        RecordingHandler handler;
    };
    std::vector<Ended> ended(kEnded);
    const size_t before = timerMessages.size();
    for (Ended& x : ended) {
        x.component = createComponent();
        ASSERT_NE(x.component, nullptr);
        x.controller = Instance::query<IEditController>(x.component, kIEditControllerIid);
        ASSERT_EQ(x.component->vtbl->initialize(x.component, nullptr), kResultOk);
        ASSERT_EQ(x.controller->vtbl->setComponentHandler(x.controller, &x.handler), kResultOk);
        ASSERT_EQ(x.controller->vtbl->setParamNormalized(x.controller, kProgram, 1.0), kResultOk);
    }
    ASSERT_TRUE(pumpUntil([&] {
        return std::all_of(ended.begin(), ended.end(), [](const Ended& x) { return !x.handler.calls.empty(); });
    }));
    const std::vector<UINT_PTR> endedIds = timersSeenSince(before);
    ASSERT_EQ(endedIds.size(), static_cast<size_t>(kEnded));
    for (Ended& x : ended) ASSERT_EQ(x.component->vtbl->terminate(x.component), kResultOk);

    // Every id the system has left, and then the ended instances' back.
    std::vector<UINT_PTR> hostTimers;
    for (UINT_PTR id; hostTimers.size() < (1u << 17) && (id = SetTimer(nullptr, 0, 600000, nullptr)) != 0;)
        hostTimers.push_back(id);
    for (UINT_PTR id : endedIds) {
        ASSERT_NE(std::find(hostTimers.begin(), hostTimers.end(), id), hostTimers.end()) << "an id still in use";
        KillTimer(nullptr, id);
        std::erase(hostTimers, id);
    }

    RecordingHandler handler;
    {
        Instance last(createComponent());
        ASSERT_EQ(last.controller->vtbl->setComponentHandler(last.controller, &handler), kResultOk);
        ASSERT_EQ(last.controller->vtbl->setParamNormalized(last.controller, kProgram, 2.0 / 3), kResultOk);
        const size_t since = timerMessages.size();
        const bool told = pumpUntil([&] { return !handler.calls.empty(); });
        for (UINT_PTR id : hostTimers) KillTimer(nullptr, id);
        ASSERT_TRUE(told) << "the last instance was never told";
        const std::vector<UINT_PTR> lastIds = timersSeenSince(since);
        ASSERT_EQ(lastIds.size(), 1u);
        EXPECT_NE(std::find(endedIds.begin(), endedIds.end(), lastIds[0]), endedIds.end()) << "a fresh id";
        EXPECT_EQ(handler.calls.size(), 1u) << handler.text();
        EXPECT_EQ(handler.calls[0].what, "restart");
    }
    for (Ended& x : ended) {
        EXPECT_EQ(x.handler.calls.size(), 1u) << x.handler.text();
        EXPECT_EQ(x.handler.refs, 0);
        x.controller->vtbl->release(x.controller);
        EXPECT_EQ(x.component->vtbl->release(x.component), 0u);
    }
    EXPECT_EQ(handler.refs, 0);
}

}  // namespace
}  // namespace vst3test
