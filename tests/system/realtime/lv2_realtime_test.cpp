// The LV2 plug-in, loaded like a host loads it, over a processing loop: run()
// with its control ports changing between calls must neither allocate nor
// take a lock (it claims lv2:hardRTCapable).
#include <gtest/gtest.h>
#include <lv2/core/lv2.h>

#include <cmath>
#include <vector>

#include "call_counters.h"
#include "tests/support/lv2_instance_test.h"

namespace realtime {
namespace {

constexpr uint32_t kBlockSizes[] = {1, 7, 8, 13, 64, 512, 1023, 4096};
constexpr float kValues[] = {0.0f, 0.25f, 0.5f, 0.8f, 1.0f};

class RealtimeLv2 : public testsupport::Lv2InstanceTest {
protected:
    RealtimeLv2() : Lv2InstanceTest(WIDEON_LV2_DSP_PATH) {}
    void beforeActivate() override {
        for (auto& channel : channels) channel.assign(4096, 0.0f);
        for (size_t i = 0; i < channels[0].size(); ++i) {
            channels[0][i] = std::sin(0.01f * static_cast<float>(i));
            channels[1][i] = std::cos(0.013f * static_cast<float>(i));
        }
    }

    // Every port changed before each call, out of place and in place.
    void processingLoop() {
        for (float value : kValues) {
            for (uint32_t frames : kBlockSizes) {
                for (float& control : controls) control = value;
                connectAudio(channels[2].data(), channels[3].data());
                descriptor->run(instance, frames);
                controls[0] = 1.0f - value;
                connectAudio(channels[0].data(), channels[1].data());
                descriptor->run(instance, frames);
            }
        }
    }
    void connectAudio(float* left, float* right) {
        descriptor->connect_port(instance, kInLeft, channels[0].data());
        descriptor->connect_port(instance, kInRight, channels[1].data());
        descriptor->connect_port(instance, kOutLeft, left);
        descriptor->connect_port(instance, kOutRight, right);
    }

    std::vector<float> channels[4];
};

TEST_F(RealtimeLv2, RunAllocatesNothingAndTakesNoLock) {
    processingLoop();  // warm-up: lazy binding, first-touch of anything
    CountedSection section;
    processingLoop();
    const CallCounts counts = section.stop();
    EXPECT_EQ(counts.allocations, 0u);
    EXPECT_EQ(counts.releases, 0u);
    EXPECT_EQ(counts.locks, 0u);
}

// The counters do see inside the library: instantiating allocates.
TEST_F(RealtimeLv2, CountersSeeAnInstanceBeingMade) {
    const LV2_Feature* none[] = {nullptr};
    CountedSection section;
    LV2_Handle another = descriptor->instantiate(descriptor, 48000.0, "", none);
    const CallCounts counts = section.stop();
    descriptor->cleanup(another);
    EXPECT_GT(counts.allocations, 0u);
}

}  // namespace
}  // namespace realtime
