// The LV2 plug-in applies a control port only when its bits change: the
// rotation's sine and cosine, the setter's one library call, are counted by
// replacing them for the whole process, so a port left as it was (NaN too)
// costs run() nothing.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <lv2/core/lv2.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "tests/support/lv2_instance_test.h"

namespace {
int gTrigCalls = 0;
}  // namespace

// Exported from the executable so that the module loaded later binds to these.
extern "C" {
__attribute__((visibility("default"))) void sincosf(float x, float* s, float* c) {
    static auto next = reinterpret_cast<void (*)(float, float*, float*)>(dlsym(RTLD_NEXT, "sincosf"));
    ++gTrigCalls;
    next(x, s, c);
}
__attribute__((visibility("default"))) float cosf(float x) {
    static auto next = reinterpret_cast<float (*)(float)>(dlsym(RTLD_NEXT, "cosf"));
    ++gTrigCalls;
    return next(x);
}
__attribute__((visibility("default"))) float sinf(float x) {
    static auto next = reinterpret_cast<float (*)(float)>(dlsym(RTLD_NEXT, "sinf"));
    ++gTrigCalls;
    return next(x);
}
}

namespace realtime {
namespace {

class Lv2PortChanges : public testsupport::Lv2InstanceTest {
protected:
    // The Init program's port quantities (factors, degrees): what the
    // instance starts with.
    Lv2PortChanges() : Lv2InstanceTest(WIDEON_LV2_DSP_PATH) {
        const float init[kNumParams] = {0.0f, 1.0f, 1.0f, 0.5f, 90.0f, 1.0f};
        std::copy(std::begin(init), std::end(init), controls);
    }
    void beforeActivate() override {
        for (uint32_t i = 0; i < kNumAudioPorts; ++i)
            descriptor->connect_port(instance, kInLeft + i, buffers[i].data());
    }
    // Trigonometric calls made by one run().
    int run() {
        const int before = gTrigCalls;
        descriptor->run(instance, 64);
        return gTrigCalls - before;
    }

    std::vector<float> buffers[4] = {std::vector<float>(64, 0.25f), std::vector<float>(64, -0.5f),
                                     std::vector<float>(64), std::vector<float>(64)};
};

TEST_F(Lv2PortChanges, OnlyChangedBitsReachTheSetter) {
    EXPECT_EQ(run(), 0) << "the defaults are what the instance already holds";
    controls[kPan] = 0.75f;
    const int perRotation = run();
    EXPECT_GT(perRotation, 0);
    EXPECT_EQ(run(), 0);
    controls[kPanField] = 180.0f;
    controls[kPan] = 0.25f;
    EXPECT_EQ(run(), 2 * perRotation);
    controls[kOutLevel] = 0.7f;
    EXPECT_EQ(run(), 0) << "the output level needs no rotation";

    controls[kPan] = std::nanf("");
    EXPECT_EQ(run(), perRotation);
    EXPECT_TRUE(std::isnan(buffers[2][0]));
    EXPECT_EQ(run(), 0) << "a NaN left in the port is not applied again";
    EXPECT_EQ(run(), 0);
    controls[kPan] = -0.0f;  // other bits than 0.0, so a change
    EXPECT_EQ(run(), perRotation);
    controls[kPan] = 0.0f;
    EXPECT_EQ(run(), perRotation);
}

}  // namespace
}  // namespace realtime
