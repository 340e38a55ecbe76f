#include "host/render/scope_points.h"

#include <algorithm>

namespace vsthost {

ScopePoints::ScopePoints(int64_t totalFrames, std::size_t maxPoints) : pointLimit(std::max<std::size_t>(maxPoints, 1)) {
    const int64_t frames = std::max<int64_t>(totalFrames, 1);
    const auto most = static_cast<int64_t>(pointLimit);
    spacing = (frames + most - 1) / most;
    const auto expected = static_cast<std::size_t>((frames + spacing - 1) / spacing);
    inputPoints.reserve(expected);
    outputPoints.reserve(expected);
}

void ScopePoints::add(const float* const input[2], const float* const output[2], std::size_t frames) {
    const int64_t end = framesSeen + static_cast<int64_t>(frames);
    for (; nextKept < end; nextKept += spacing) {
        const auto i = static_cast<std::size_t>(nextKept - framesSeen);
        inputPoints.push_back({input[0][i], input[1][i]});
        outputPoints.push_back({output[0][i], output[1][i]});
        if (inputPoints.size() > pointLimit) {
            thinOut();
        }
    }
    framesSeen = end;
}

// For a run longer than expected: every other point goes and the spacing
// doubles, so the points stay evenly spread over the whole run.
void ScopePoints::thinOut() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < inputPoints.size(); i += 2, ++kept) {
        inputPoints[kept] = inputPoints[i];
        outputPoints[kept] = outputPoints[i];
    }
    inputPoints.resize(kept);
    outputPoints.resize(kept);
    spacing *= 2;
    nextKept = static_cast<int64_t>(kept - 1) * spacing;  // the loop steps on from the last one kept
}

}  // namespace vsthost
