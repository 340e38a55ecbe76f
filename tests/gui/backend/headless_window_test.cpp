// Without a parent or without a display, a frame still gets a window: one
// that shows nothing and reports nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "gui/draw_context.h"
#include "gui/platform_window.h"
#include "tests/gui/backend/recording_events.h"

namespace editortest {
namespace {

// DISPLAY unset for the scope of the object, as in a session without X.
class NoDisplay {
public:
    NoDisplay() {
        if (const char* old = std::getenv("DISPLAY")) saved = old;
        unsetenv("DISPLAY");
    }
    ~NoDisplay() {
        if (saved) setenv("DISPLAY", saved->c_str(), 1);
    }

private:
    std::optional<std::string> saved;
};

void expectHeadless(void* parent) {
    RecordingEvents events;
    const auto window = createPlatformWindow(parent, 40, 30, events);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->nativeHandle(), nullptr);
    const auto surface = createDrawSurface(40, 30);
    window->present(*surface, {0, 0, 40, 30});
    window->pumpEvents();
    EXPECT_TRUE(events.all.empty());
    // Nothing would run a timer.
    struct Never final : IdleTimerClient {
        void onIdleTimer() override {}
    } client;
    EXPECT_FALSE(window->startIdleTimer(10, client));
    window->stopIdleTimer();
}

TEST(EditorWindowHeadless, NullParentGivesAHeadlessWindow) { expectHeadless(nullptr); }

TEST(EditorWindowHeadless, NoDisplayGivesAHeadlessWindow) {
    NoDisplay noDisplay;
    // Any id: without a display it is never used.
    expectHeadless(reinterpret_cast<void*>(static_cast<uintptr_t>(0x1234567)));
}

}  // namespace
}  // namespace editortest
