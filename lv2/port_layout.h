// The LV2 plug-in's ports: the six parameters at their own indices as control
// inputs in the units of engine/parameter_units.h, then the stereo audio ports.
#pragma once

#include <cstdint>

#include "engine/parameter_ids.h"

constexpr const char* kPluginUri = "urn:tessel-studio:wideon";
constexpr const char* kUiUri = "urn:tessel-studio:wideon#ui";

enum Lv2Port : uint32_t {
    kInLeft = kNumParams,
    kInRight,
    kOutLeft,
    kOutRight,
    kNumPorts
};
