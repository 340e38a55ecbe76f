// What an open editor asks of the X server while the host idles it, counted
// at the connection (tests/support/x_request_counter.h): nothing while
// nothing changes, and one picture of a row for a parameter the host
// changes, however often it changes it between two idles.

// Before the X11 headers, whose None and Bool macros would break it.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/parameter_ids.h"
#include "tests/support/plugin_host.h"
#include "tests/support/x_request_counter.h"
#include "tests/support/x_test.h"

namespace editortest {
namespace {

constexpr int kTicks = 30;  // a second of vsthost's idles

void* handle(Window w) { return reinterpret_cast<void*>(static_cast<uintptr_t>(w)); }

struct EditorRect {
    int16_t top, left, bottom, right;
};

class EditorIdle : public XServerTest {
protected:
    void SetUp() override {
        XServerTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The editor's connection goes through the counter; the test's own does not.
        counter = std::make_unique<XRequestCounter>(DisplayString(display()));
        effect = host.create();
        ASSERT_NE(effect, nullptr);
        EditorRect* rect = nullptr;
        TestHost::dispatch(effect, effEditGetRect, 0, 0, &rect);
        ASSERT_NE(rect, nullptr);
        height = rect->bottom - rect->top;
        width = rect->right - rect->left;
        parent = createTopLevel(0, 0, width, height, SubstructureNotifyMask);
        ASSERT_EQ(TestHost::dispatch(effect, effEditOpen, 0, 0, handle(parent)), 1);
        XEvent event;
        do {
            XWindowEvent(display(), parent, SubstructureNotifyMask, &event);
        } while (event.type != MapNotify);
        // Whatever mapping asked for (the expose, the first picture) is done
        // within a few idles.
        XSync(display(), False);
        for (int i = 0; i < 3; ++i) idle();
    }
    void TearDown() override {
        if (effect) TestHost::dispatch(effect, effEditClose);
        counter.reset();
        XServerTest::TearDown();
    }

    void idle() { TestHost::dispatch(effect, effEditIdle); }

    TestHost host;
    AEffect* effect = nullptr;
    std::unique_ptr<XRequestCounter> counter;
    Window parent = 0;
    int width = 0;
    int height = 0;
};

TEST_F(EditorIdle, NothingChangingMakesNoRequest) {
    const uint64_t before = counter->requests();
    for (int i = 0; i < kTicks; ++i) idle();
    EXPECT_EQ(counter->requests(), before);
}

// The row's picture alone: a sixth of the editor at most, across it.
void expectOneRow(const XRequestCounter::Area& area, int width, int height) {
    EXPECT_GE(area.y, 0);
    EXPECT_LE(area.height * 6, height);
    EXPECT_LE(area.x + area.width, width);
}

TEST_F(EditorIdle, AChangedParameterRedrawsItsRowOnce) {
    const size_t before = counter->putImages().size();
    effect->setParameter(effect, kSideGain, 0.9f);
    for (int i = 0; i < kTicks; ++i) idle();
    const std::vector<XRequestCounter::Area> images = counter->putImages();
    ASSERT_EQ(images.size(), before + 1);
    expectOneRow(images.back(), width, height);
    // And nothing more once it is shown.
    const uint64_t shown = counter->requests();
    for (int i = 0; i < kTicks; ++i) idle();
    EXPECT_EQ(counter->requests(), shown);
}

// A host automating a parameter every block: one picture of its row a tick.
TEST_F(EditorIdle, AutomationEveryBlockRedrawsOncePerTick) {
    const size_t before = counter->putImages().size();
    for (int tick = 0; tick < kTicks; ++tick) {
        for (int block = 0; block < 16; ++block)
            effect->setParameter(effect, kPan, static_cast<float>(tick * 16 + block) / (16 * kTicks));
        idle();
    }
    const std::vector<XRequestCounter::Area> images = counter->putImages();
    ASSERT_EQ(images.size(), before + kTicks);
    for (size_t i = before; i < images.size(); ++i) expectOneRow(images[i], width, height);
}

}  // namespace
}  // namespace editortest
