// What the factory says of itself and of its one class, the audio effect:
// the factory's answers and the bundle's moduleinfo.json both come from here.
// Needs nothing of the engine but the product's table and the host-text
// copy, so a program of the build machine can write moduleinfo.json when the
// module is cross-built.
#pragma once

#include "engine/product_names.h"
#include "vst3/vst3_interfaces.h"

namespace vst3 {

// The audio effect class, from the product's table.
constexpr TUID kWideonClassId =
    makeTuid(kVst3ClassIdWords[0], kVst3ClassIdWords[1], kVst3ClassIdWords[2], kVst3ClassIdWords[3]);

constexpr int32_t kClassCount = 1;

// [any] Each fills the whole record, unused bytes zero.
void describeFactory(PFactoryInfo& info);
void describeClass(PClassInfo& info);
void describeClass2(PClassInfo2& info);

}  // namespace vst3
