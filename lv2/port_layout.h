// The LV2 plug-in's ports: the six parameters at their own indices as control
// inputs in the units of engine/parameter_units.h, then the stereo audio ports.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/parameter_ids.h"
#include "engine/product_names.h"

constexpr const char* kPluginUri = kLv2PluginUri;

// The UI's URI: the plug-in's, then "#ui", made here from the one table.
inline constexpr auto kUiUriText = [] {
    constexpr std::string_view plugin = kLv2PluginUri;
    constexpr std::string_view suffix = "#ui";
    std::array<char, plugin.size() + suffix.size() + 1> text{};
    plugin.copy(text.data(), plugin.size());
    suffix.copy(text.data() + plugin.size(), suffix.size());
    return text;
}();
constexpr const char* kUiUri = kUiUriText.data();

enum Lv2Port : uint32_t {
    kInLeft = kNumParams,
    kInRight,
    kOutLeft,
    kOutRight,
    kNumPorts
};
