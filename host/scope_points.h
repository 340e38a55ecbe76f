// The frames a scope picture is drawn from: input and output side by side,
// thinned out evenly so a long file costs no more than a short one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vsthost {

struct StereoPoint {
    float left;
    float right;
};

constexpr std::size_t kMaxScopePoints = 50000;

class ScopePoints {
public:
    // totalFrames: how long the run is expected to be, which sets the spacing.
    explicit ScopePoints(int64_t totalFrames, std::size_t maxPoints = kMaxScopePoints);

    // The next `frames` frames, as the plug-in saw and returned them.
    void add(const float* const input[2], const float* const output[2], std::size_t frames);

    const std::vector<StereoPoint>& input() const { return input_; }
    const std::vector<StereoPoint>& output() const { return output_; }
    // Frames from one kept point to the next.
    int64_t step() const { return step_; }

private:
    void thinOut();

    std::size_t maxPoints_;
    int64_t step_;
    int64_t next_ = 0;  // the next frame kept, counted from the start
    int64_t seen_ = 0;
    std::vector<StereoPoint> input_;
    std::vector<StereoPoint> output_;
};

}  // namespace vsthost
