// Our plug-in, loaded like a host loads it, over a processing loop: the
// audio-thread calls (processReplacing, setParameter, getParameter) must
// neither allocate nor take a lock, with the editor closed or open.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "call_counters.h"
#include "tests/support/loaded_module.h"
#include "vst/plugin_abi.h"

namespace realtime {
namespace {

constexpr int32_t kMaxBlock = 4096;
constexpr int32_t kBlockSizes[] = {1, 7, 8, 13, 64, 512, 1023, kMaxBlock};
constexpr float kValues[] = {0.0f, 0.25f, 0.5f, 0.8f, 1.0f};

// Answers from constants only: the host side must not allocate either.
intptr_t VST_CALLBACK quietHost(AEffect*, int32_t opcode, int32_t, intptr_t, void*, float) {
    switch (opcode) {
        case audioMasterVersion: return 2400;
        case audioMasterGetSampleRate: return 48000;
        case audioMasterGetBlockSize: return kMaxBlock;
        default: return 0;
    }
}

class RealtimeWideon : public ::testing::Test {
protected:
    void SetUp() override {
        effect = module.function<AEffect* (*)(audioMasterCallback)>("VSTPluginMain")(quietHost);
        ASSERT_NE(effect, nullptr);
        dispatch(effOpen);
        dispatch(effSetSampleRate, 0, nullptr, 48000.0f);
        dispatch(effSetBlockSize, kMaxBlock);
        dispatch(effMainsChanged, 1);
        dispatch(effStartProcess);
        for (auto& channel : channels) channel.assign(kMaxBlock, 0.0f);
        for (int32_t i = 0; i < kMaxBlock; ++i) {
            channels[0][i] = std::sin(0.01f * static_cast<float>(i));
            channels[1][i] = std::cos(0.013f * static_cast<float>(i));
        }
    }

    void TearDown() override {
        if (effect == nullptr) return;
        dispatch(effStopProcess);
        dispatch(effMainsChanged, 0);
        dispatch(effClose);
    }

    intptr_t dispatch(int32_t opcode, intptr_t value = 0, void* ptr = nullptr, float opt = 0.0f) {
        return effect->dispatcher(effect, opcode, 0, value, ptr, opt);
    }

    // What a host's audio thread does: automation, then the block, out of
    // place and in place, over every block size.
    void processingLoop() {
        float* inputs[2] = {channels[0].data(), channels[1].data()};
        float* outputs[2] = {channels[2].data(), channels[3].data()};
        float readBack = 0.0f;
        for (float value : kValues) {
            for (int32_t frames : kBlockSizes) {
                for (int32_t index = 0; index < effect->numParams; ++index) {
                    effect->setParameter(effect, index, value);
                    readBack += effect->getParameter(effect, index);
                }
                effect->processReplacing(effect, inputs, outputs, frames);
                effect->processReplacing(effect, inputs, inputs, frames);
            }
        }
        sink = readBack;
    }

    CallCounts countedLoop() {
        processingLoop();  // warm-up: lazy binding, first-touch of anything
        CountedSection section;
        processingLoop();
        return section.stop();
    }

    testsupport::LoadedModule module{WIDEON_PLUGIN_PATH};
    AEffect* effect = nullptr;
    std::vector<float> channels[4];
    volatile float sink = 0.0f;
};

TEST_F(RealtimeWideon, ProcessingLoopAllocatesNothingAndTakesNoLock) {
    const CallCounts counts = countedLoop();
    EXPECT_EQ(counts.allocations, 0u);
    EXPECT_EQ(counts.releases, 0u);
    EXPECT_EQ(counts.locks, 0u);
}

// The counters do see inside our module: opening the editor builds views.
TEST_F(RealtimeWideon, CountersSeeTheEditorBeingBuilt) {
    CountedSection section;
    dispatch(effEditOpen);
    const CallCounts counts = section.stop();
    dispatch(effEditClose);
    EXPECT_GT(counts.allocations, 0u);
}

// Automation reaches the open editor too (its sliders and value texts).
TEST_F(RealtimeWideon, ProcessingLoopWithTheEditorOpenAllocatesNothingAndTakesNoLock) {
    ASSERT_NE(effect->flags & effFlagsHasEditor, 0);
    // No parent window: the editor draws off-screen.
    dispatch(effEditOpen);
    dispatch(effEditIdle);
    const CallCounts counts = countedLoop();
    dispatch(effEditClose);
    EXPECT_EQ(counts.allocations, 0u);
    EXPECT_EQ(counts.releases, 0u);
    EXPECT_EQ(counts.locks, 0u);
}

}  // namespace
}  // namespace realtime
