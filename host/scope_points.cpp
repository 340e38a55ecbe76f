#include "host/scope_points.h"

#include <algorithm>

namespace vsthost {

ScopePoints::ScopePoints(int64_t totalFrames, std::size_t maxPoints) : maxPoints_(std::max<std::size_t>(maxPoints, 1)) {
    const int64_t frames = std::max<int64_t>(totalFrames, 1);
    const auto most = static_cast<int64_t>(maxPoints_);
    step_ = (frames + most - 1) / most;
    const auto expected = static_cast<std::size_t>((frames + step_ - 1) / step_);
    input_.reserve(expected);
    output_.reserve(expected);
}

void ScopePoints::add(const float* const input[2], const float* const output[2], std::size_t frames) {
    const int64_t end = seen_ + static_cast<int64_t>(frames);
    for (; next_ < end; next_ += step_) {
        const auto i = static_cast<std::size_t>(next_ - seen_);
        input_.push_back({input[0][i], input[1][i]});
        output_.push_back({output[0][i], output[1][i]});
        if (input_.size() > maxPoints_) {
            thinOut();
        }
    }
    seen_ = end;
}

// For a run longer than expected: every other point goes and the spacing
// doubles, so the points stay evenly spread over the whole run.
void ScopePoints::thinOut() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < input_.size(); i += 2, ++kept) {
        input_[kept] = input_[i];
        output_[kept] = output_[i];
    }
    input_.resize(kept);
    output_.resize(kept);
    step_ *= 2;
    next_ = static_cast<int64_t>(kept - 1) * step_;  // the loop steps on from the last one kept
}

}  // namespace vsthost
