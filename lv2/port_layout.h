// The LV2 plug-in's ports: the six parameters at their own indices as control
// inputs in the units of engine/parameter_units.h, then the stereo audio ports.
#pragma once

#include <cstdint>

#include "engine/parameter_ids.h"
#include "engine/product_names.h"

constexpr const char* kPluginUri = kLv2PluginUri;
constexpr const char* kUiUri = "urn:tessel-studio:wideon#ui";

enum Lv2Port : uint32_t {
    kInLeft = kNumParams,
    kInRight,
    kOutLeft,
    kOutRight,
    kNumPorts
};
