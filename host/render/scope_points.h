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

    const std::vector<StereoPoint>& input() const { return inputPoints; }
    const std::vector<StereoPoint>& output() const { return outputPoints; }
    // Frames from one kept point to the next.
    int64_t step() const { return spacing; }

private:
    void thinOut();

    std::size_t pointLimit;
    int64_t spacing;
    int64_t nextKept = 0;  // the next frame kept, counted from the start
    int64_t framesSeen = 0;
    std::vector<StereoPoint> inputPoints;
    std::vector<StereoPoint> outputPoints;
};

}  // namespace vsthost
