// A picture of what an effect does to the stereo image: goniometers of the
// input (left) and the output (right), mid up and side across.
#pragma once

#include <cairo.h>

#include <memory>
#include <string>
#include <vector>

#include "host/render/scope_points.h"

namespace vsthost {

constexpr int kScopePanelSize = 300;  // each goniometer is this square
constexpr int kScopeWidth = 2 * kScopePanelSize;
constexpr int kScopeHeight = kScopePanelSize;
// The labels stay above this row; the points and axes are drawn below it too.
constexpr int kScopeLabelHeight = 22;
// Where full scale (L = R = 1, or L = -R = 1) lies from a panel's centre.
constexpr double kScopeFullScale = kScopePanelSize / 2.0 - 12.0;

struct ScopeSurfaceDestroyer {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using ScopeSurface = std::unique_ptr<cairo_surface_t, ScopeSurfaceDestroyer>;

ScopeSurface drawScope(const std::vector<StereoPoint>& input, const std::vector<StereoPoint>& output);

}  // namespace vsthost
