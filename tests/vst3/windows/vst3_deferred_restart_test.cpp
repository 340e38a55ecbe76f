// A program the host selects through the controller's program parameter is
// told to the host later (restartComponent, as Ardour 7.3 cannot take it from
// inside its own set), and on Windows, whose hosts offer no run loop, from
// the host's message loop on the thread that initialised the instance.
#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "engine/parameter_ids.h"
#include "tests/vst3/vst3_instance.h"
#include "tests/vst3/vst3_view_host.h"

namespace vst3test {
namespace {

constexpr ParamID kProgram = kNumParams;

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

}  // namespace
}  // namespace vst3test
