// The kit's Win32 window running its owner's idle work from the host's
// message loop: ticks at the period, each message bracketed for the owner,
// one timer at a time, and none left after a stop or the window's end.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "gui/backend.h"
#include "gui/platform_window.h"
#include "tests/gui/backend/recording_events.h"
#include "tests/system/windows/host_window.h"

namespace {

constexpr uint32_t kPeriodMs = 10;

class CountingClient final : public IdleTimerClient {
public:
    void onIdleTimer() override {
        ++ticks;
        if (depth != 1) bracketed = false;
        if (onTick) onTick();
    }
    void messageBegins() override {
        ++depth;
        ++begun;
    }
    void messageEnds() override {
        --depth;
        ++ended;
    }

    int ticks = 0;
    int depth = 0;
    int begun = 0;
    int ended = 0;
    bool bracketed = true;  // every tick inside a message's bracket
    void (*onTick)() = nullptr;
};

// The host's loop for `ms` milliseconds.
void pumpFor(DWORD ms) {
    const DWORD until = GetTickCount() + ms;
    while (static_cast<LONG>(until - GetTickCount()) > 0) {
        wintest::pumpMessages();
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
    wintest::pumpMessages();
}

class Win32IdleTimer : public testing::Test {
protected:
    void SetUp() override {
        parent = wintest::hostTopLevel(L"IdleTimerHost", L"idle timer host", 0, 0, 64, 48, false);
        ASSERT_NE(parent, nullptr);
        window = createPlatformWindow(parent, 64, 48, events);
        ASSERT_NE(window->nativeHandle(), nullptr) << "no Win32 window";
    }
    void TearDown() override {
        window.reset();
        if (parent) DestroyWindow(parent);
        wintest::pumpMessages();
    }

    HWND parent = nullptr;
    editortest::RecordingEvents events;
    std::unique_ptr<PlatformWindow> window;
    CountingClient client;
};

TEST_F(Win32IdleTimer, TicksFromTheHostsLoopInsideEachMessagesBracket) {
    ASSERT_TRUE(window->startIdleTimer(kPeriodMs, client));
    pumpFor(200);
    EXPECT_GE(client.ticks, 3);
    EXPECT_TRUE(client.bracketed);
    EXPECT_EQ(client.depth, 0);
    EXPECT_EQ(client.begun, client.ended);
    // Other messages are bracketed too (input here).
    const int begun = client.begun;
    SendMessageW(static_cast<HWND>(window->nativeHandle()), WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(client.begun, begun + 1);
    EXPECT_EQ(client.ended, begun + 1);
}

TEST_F(Win32IdleTimer, OneTimerAtATimeAndNoneAfterAStop) {
    ASSERT_TRUE(window->startIdleTimer(kPeriodMs, client));
    CountingClient second;
    EXPECT_FALSE(window->startIdleTimer(kPeriodMs, second));
    window->stopIdleTimer();
    pumpFor(20);  // a tick already queued is taken
    const int ticks = client.ticks;
    const int begun = client.begun;
    pumpFor(150);
    EXPECT_EQ(client.ticks, ticks) << "the timer runs on after its stop";
    EXPECT_EQ(client.begun, begun) << "messages bracketed after the stop";
    // The system's timer is gone too: no WM_TIMER is posted any more.
    Sleep(5 * kPeriodMs);
    MSG posted;
    EXPECT_FALSE(PeekMessageW(&posted, static_cast<HWND>(window->nativeHandle()), WM_TIMER, WM_TIMER, PM_NOREMOVE))
        << "the timer was not given back";
    window->stopIdleTimer();  // twice: nothing
    ASSERT_TRUE(window->startIdleTimer(kPeriodMs, second)) << "started again";
    pumpFor(100);
    EXPECT_GE(second.ticks, 2);
    EXPECT_EQ(second.begun, second.ended);
}

// The window deleted while its timer runs, from inside a tick as a host
// closing the editor there may: the bracket still closes, and no tick
// comes after.
TEST_F(Win32IdleTimer, AWindowDeletedInsideATickGivesItsTimerBack) {
    static std::unique_ptr<PlatformWindow>* doomed = nullptr;
    doomed = &window;
    client.onTick = [] { doomed->reset(); };
    ASSERT_TRUE(window->startIdleTimer(kPeriodMs, client));
    pumpFor(100);
    EXPECT_EQ(window, nullptr);
    EXPECT_EQ(client.ticks, 1);
    EXPECT_EQ(client.depth, 0);
    EXPECT_EQ(client.begun, client.ended);
    EXPECT_EQ(GetWindow(parent, GW_CHILD), nullptr);
}

TEST_F(Win32IdleTimer, AWindowTheHostDestroyedGivesItsTimerBack) {
    ASSERT_TRUE(window->startIdleTimer(kPeriodMs, client));
    DestroyWindow(parent);
    parent = nullptr;
    const int ticks = client.ticks;
    pumpFor(100);
    EXPECT_EQ(client.ticks, ticks);
    EXPECT_FALSE(window->startIdleTimer(kPeriodMs, client)) << "no window to run it";
    window->stopIdleTimer();
}

TEST(Win32IdleTimerHeadless, AHeadlessWindowStartsNone) {
    editortest::RecordingEvents events;
    CountingClient client;
    const auto headless = createPlatformWindow(nullptr, 64, 48, events);
    EXPECT_FALSE(headless->startIdleTimer(kPeriodMs, client));
    headless->stopIdleTimer();
}

}  // namespace
