// Audio through the module's processReplacing entry, as a host calls it.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/support/plugin_host.h"

namespace {

// Far outside what these inputs can produce, so a frame that still holds it was not written.
constexpr float kSentinel = -777.0f;

// Constant input on both channels and outputs prefilled with the sentinel. Four spare frames
// follow the n asked for, so a write past the end shows up as a changed sentinel.
struct Stereo {
    Stereo(int n, float left, float right)
        : inL(n + 4, left), inR(n + 4, right), outL(n + 4, kSentinel), outR(n + 4, kSentinel) {}
    // The count is separate from the size given at construction, so short, zero and negative
    // counts can run on the same buffers; it must not exceed that size plus 4.
    void process(AEffect* e, int32_t n) {
        float* in[] = {inL.data(), inR.data()};
        float* out[] = {outL.data(), outR.data()};
        e->processReplacing(e, in, out, n);
    }
    std::vector<float> inL, inR, outL, outR;
};

class PluginProcessing : public testing::Test {
protected:
    TestHost host;
    // Declared after host because members are initialized in order and create() needs a finished
    // host.
    AEffect* e = host.create();
};

// With swap 0.3 the block step and the single-sample step round the left output apart.
TEST_F(PluginProcessing, BlockAndSingleSampleStepsByPosition) {
    e->setParameter(e, 0, 0.3f);
    // Left is (0.7 * 0.2 + 0.3 * 1.0) * 0.789 = 0.34716 and right is (0.7 * 1.0 + 0.3 * 0.2) *
    // 0.789 = 0.59964. The two left constants are neighbouring floats, so only a comparison of
    // bits tells them apart.
    const uint32_t block = bitsOf(0.34716001f), single = bitsOf(0.34715998f), right = bitsOf(0.59964001f);
    for (int32_t n : {-4, 0, 5, 13, 16}) {
        SCOPED_TRACE(n);
        Stereo s(16, 0.2f, 1.0f);
        s.process(e, n);
        for (int32_t i = 0; i < 20; ++i) {
            if (i >= n) {
                EXPECT_EQ(s.outL[i], kSentinel) << i;
                EXPECT_EQ(s.outR[i], kSentinel) << i;
                continue;
            }
            // Whole groups of eight take the block step and the rest go singly: for n = 13, frames
            // 0 to 7 are block and 8 to 12 single; for n = 5 all are single.
            EXPECT_EQ(bitsOf(s.outL[i]), i < n / 8 * 8 ? block : single) << i;
            EXPECT_EQ(bitsOf(s.outR[i]), right) << i;
        }
    }
}

TEST_F(PluginProcessing, InPlaceEqualsSeparateBuffers) {
    // Swap 0.3 and an off-centre pan make each output depend on both inputs, so storing one
    // channel before the other is read would change the result. Thirteen frames run both the block
    // and the single step.
    e->setParameter(e, 0, 0.3f);
    e->setParameter(e, 3, 0.8f);
    Stereo separate(13, 0.0f, 0.0f);
    for (int i = 0; i < 13; ++i) separate.inL[i] = 0.1f * i - 0.5f, separate.inR[i] = 0.37f - 0.05f * i;
    std::vector<float> left = separate.inL, right = separate.inR;
    separate.process(e, 13);
    float* buffers[] = {left.data(), right.data()};
    e->processReplacing(e, buffers, buffers, 13);
    for (int i = 0; i < 13; ++i) {
        EXPECT_EQ(bitsOf(left[i]), bitsOf(separate.outL[i])) << i;
        EXPECT_EQ(bitsOf(right[i]), bitsOf(separate.outR[i])) << i;
    }
}

TEST_F(PluginProcessing, FactoryProgramSignatures) {
    struct SignatureCase {
        int program;
        float left, right, expectedLeft, expectedRight;
    };
    // One channel at a time shows where it goes. In program 2 the mid gain is 0 and the side
    // 0.707, so a left input of 1 gives 0.707 * 0.789 = 0.557823 on the left and its negative on
    // the right.
    const SignatureCase cases[] = {
        {0, 1, 0, 0.789f, 0}, {0, 0, 1, 0, 0.789f}, {1, 1, 0, 0.3945f, 0.3945f}, {2, 1, 0, 0.557823f, -0.557823f},
        {3, 1, 0, 0, 0.789f}, {3, 0, 1, 0.789f, 0},
    };
    for (const SignatureCase& c : cases) {
        SCOPED_TRACE(c.program);
        TestHost::dispatch(e, effSetProgram, 0, c.program);
        Stereo s(21, c.left, c.right);
        s.process(e, 21);
        for (int i = 0; i < 21; ++i) {
            EXPECT_FLOAT_EQ(s.outL[i], c.expectedLeft) << i;
            EXPECT_FLOAT_EQ(s.outR[i], c.expectedRight) << i;
        }
    }
    TestHost::dispatch(e, effSetProgram, 0, 0);
    Stereo init(9, 1.0f, 0.0f);
    init.process(e, 9);
    // Frame 0 comes from the block step and frame 8 from the single step; for this program both
    // must give the same bits.
    EXPECT_EQ(bitsOf(init.outL[0]), 0x3F49FBE7u);
    EXPECT_EQ(bitsOf(init.outL[8]), 0x3F49FBE7u);
}

// A positive angle moves left-channel content towards the right output.
TEST_F(PluginProcessing, RotationFollowsPanAndField) {
    struct RotationCase {
        float pan;
        float field;
        float expectedLeft, expectedRight;
    };
    // Output level times the cosine of 45 degrees, which equals its sine.
    const float c = 0.789f * 0.70710677f;
    // The angle is the pan's distance from 0.5 times the field: field 1/3 is 90 degrees, so pan 1
    // turns by +45 and pan 0 by -45. At field 1, full pan turns by 90 and all of the left input
    // lands on the right.
    const RotationCase cases[] = {
        {1.0f, 1.0f / 3.0f, c, c},
        {0.0f, 1.0f / 3.0f, c, -c},
        {0.5f, 1.0f, 0.789f, 0.0f},
        {1.0f, 1.0f, 0.0f, 0.789f},
    };
    for (const RotationCase& r : cases) {
        SCOPED_TRACE(testing::Message() << "pan " << r.pan << " field " << r.field);
        e->setParameter(e, 4, r.field);
        e->setParameter(e, 3, r.pan);
        Stereo s(11, 1.0f, 0.0f);
        s.process(e, 11);
        for (int i = 0; i < 11; ++i) {
            // A tolerance is needed because the cosine of 90 degrees need not come out as exactly
            // zero in float.
            EXPECT_NEAR(s.outL[i], r.expectedLeft, 1e-6f) << i;
            EXPECT_NEAR(s.outR[i], r.expectedRight, 1e-6f) << i;
        }
    }
}

TEST_F(PluginProcessing, OutputLevelZeroIsSilent) {
    e->setParameter(e, 5, 0.0f);
    // Seventeen frames are two blocks and one single step, so both must apply the level.
    Stereo s(17, 0.9f, -0.4f);
    s.process(e, 17);
    for (int i = 0; i < 17; ++i) {
        EXPECT_EQ(s.outL[i], 0.0f);
        EXPECT_EQ(s.outR[i], 0.0f);
    }
}

}  // namespace
