// Which frames a scope picture is drawn from.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

#include "host/render/scope_points.h"

namespace {

using vsthost::ScopePoints;

struct SpacingCase {
    int64_t announced;  // frames the run was expected to have
    int64_t actual;
    std::size_t maxPoints;
    std::size_t block;
};

void PrintTo(const SpacingCase& c, std::ostream* out) {
    *out << c.actual << " frames (" << c.announced << " announced), at most " << c.maxPoints << " points, blocks of "
         << c.block;
}

class ScopePointsSpacing : public ::testing::TestWithParam<SpacingCase> {};

// Frame n carries the value n on every channel (outputs negated), so each
// kept point tells which frame it came from.
TEST_P(ScopePointsSpacing, KeepsEvenlySpacedFramesFromTheStartAndNoMoreThanAllowed) {
    const SpacingCase& c = GetParam();
    ScopePoints points(c.announced, c.maxPoints);
    for (int64_t start = 0; start < c.actual; start += static_cast<int64_t>(c.block)) {
        const std::size_t frames = static_cast<std::size_t>(std::min<int64_t>(c.block, c.actual - start));
        std::vector<float> in(frames), out(frames);
        for (std::size_t i = 0; i < frames; ++i) {
            in[i] = static_cast<float>(start + static_cast<int64_t>(i));
            out[i] = -in[i];
        }
        const float* inputs[2] = {in.data(), in.data()};
        const float* outputs[2] = {out.data(), out.data()};
        points.add(inputs, outputs, frames);
    }
    const auto& input = points.input();
    ASSERT_EQ(input.size(), points.output().size());
    ASSERT_FALSE(input.empty());
    EXPECT_LE(input.size(), c.maxPoints);
    // Half the allowed points at least, or every frame when there are fewer.
    EXPECT_GE(input.size(), std::min<std::size_t>(static_cast<std::size_t>(c.actual), c.maxPoints / 2));
    for (std::size_t i = 0; i < input.size(); ++i) {
        ASSERT_EQ(input[i].left, static_cast<float>(static_cast<int64_t>(i) * points.step())) << i;
        ASSERT_EQ(input[i].right, input[i].left);
        ASSERT_EQ(points.output()[i].left, -input[i].left);
    }
    EXPECT_GT(static_cast<int64_t>(input.size()) * points.step(), c.actual - points.step());
}

INSTANTIATE_TEST_SUITE_P(Runs, ScopePointsSpacing,
                         ::testing::Values(SpacingCase{10, 10, 50000, 3},            // every frame
                                           SpacingCase{100000, 100000, 50000, 512},  // every other
                                           SpacingCase{100001, 100001, 50000, 4096}, SpacingCase{1000, 1000, 7, 1},
                                           SpacingCase{1000, 5000, 100, 64},  // longer than announced
                                           SpacingCase{0, 300, 64, 17}));     // length unknown

}  // namespace
