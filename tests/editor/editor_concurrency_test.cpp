// Host threads change parameters and programs while the window thread opens,
// idles, draws and closes the editor. Run under ThreadSanitizer in the
// sanitizer build.
#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <string>
#include <thread>

#include "editor/wideon_gui.h"
#include "gui/frame.h"
#include "plugin/wideon.h"

namespace {

TEST(EditorConcurrency, HostThreadsWhileTheWindowThreadWorks) {
    Wideon effect(nullptr);
    auto* editor = effect.editorPanel();
    std::atomic<bool> stop{false};
    auto host = [&](unsigned seed, bool programs) {
        std::mt19937 rng(seed);
        std::uniform_real_distribution<float> value(0.0f, 1.0f);
        std::uniform_int_distribution<int> index(-1, 6);
        for (int i = 0; !stop.load(); ++i) {
            if (programs && i % 50 == 0)
                effect.dispatcher(effSetProgram, 0, i / 50 % 4, nullptr, 0.0f);
            else
                effect.setParameter(index(rng), value(rng));
        }
    };
    std::thread first(host, 1u, false), second(host, 2u, true);
    for (int cycle = 0; cycle < 40; ++cycle) {
        effect.dispatcher(effEditOpen, 0, 0, nullptr, 0.0f);
        for (int i = 0; i < 5; ++i) effect.dispatcher(effEditIdle, 0, 0, nullptr, 0.0f);
        effect.dispatcher(effEditClose, 0, 0, nullptr, 0.0f);
    }
    effect.dispatcher(effEditOpen, 0, 0, nullptr, 0.0f);
    for (int i = 0; i < 20; ++i) effect.dispatcher(effEditIdle, 0, 0, nullptr, 0.0f);
    stop = true;
    first.join();
    second.join();

    // Once the calls stop, each row shows the last value and its text.
    effect.dispatcher(effEditIdle, 0, 0, nullptr, 0.0f);
    CFrame* frame = editor->getFrame();
    ASSERT_NE(frame, nullptr);
    for (int row = 0; row < 6; ++row) {
        char text[9] = {};
        effect.getParameterDisplay(row, text);
        EXPECT_EQ(static_cast<CControl*>(frame->getView(row))->getValue(), effect.getParameter(row)) << row;
        EXPECT_EQ(std::string(static_cast<CTextLabel*>(frame->getView(13 + row))->getText()), text) << row;
    }
}

}  // namespace
