// The LV2 plug-in's ports: the parameters' control inputs in the units of
// engine/parameter_units.h and the stereo audio ports, each at an index that
// stays when a parameter is added.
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

// Hosts keep connections and saved sessions by port index, so no index ever
// moves: the audio ports keep 6..9, the indices they had after the first six
// controls, and a control added later goes after them.
constexpr uint32_t kInLeft = 6;
constexpr uint32_t kInRight = 7;
constexpr uint32_t kOutLeft = 8;
constexpr uint32_t kOutRight = 9;
constexpr uint32_t kNumAudioPorts = 4;

// [any]
constexpr bool isAudioPort(uint32_t port) { return port >= kInLeft && port < kInLeft + kNumAudioPorts; }

// [any] The control port of parameter `index` (0 <= index): the index itself
// below the audio ports, past them from there on.
constexpr uint32_t controlPort(int32_t index) {
    const auto port = static_cast<uint32_t>(index);
    return port < kInLeft ? port : port + kNumAudioPorts;
}

// [any] The parameter whose control port `port` is, among `count`; -1 for an
// audio port and any port no parameter has.
constexpr int32_t parameterOfPort(uint32_t port, int32_t count = kNumParams) {
    if (isAudioPort(port)) return -1;
    const int64_t index = port < kInLeft ? int64_t{port} : int64_t{port} - kNumAudioPorts;
    return index < count ? static_cast<int32_t>(index) : -1;
}

constexpr uint32_t portCount(int32_t count) { return static_cast<uint32_t>(count) + kNumAudioPorts; }
constexpr uint32_t kNumPorts = portCount(kNumParams);

// LV2 numbers the ports 0 .. count - 1 with none left out: each is an audio
// port or the control port of exactly one parameter, which maps back to it.
constexpr bool portsAreDense(int32_t count) {
    for (int32_t i = 0; i < count; ++i)
        if (controlPort(i) >= portCount(count) || parameterOfPort(controlPort(i), count) != i) return false;
    for (uint32_t port = 0; port < portCount(count); ++port) {
        const int32_t index = parameterOfPort(port, count);
        if (isAudioPort(port) == (index >= 0) || (index >= 0 && controlPort(index) != port)) return false;
    }
    return true;
}
constexpr bool portsAreDenseUpTo(int32_t last) {
    for (int32_t count = kNumParams; count <= last; ++count)
        if (!portsAreDense(count)) return false;
    return true;
}
static_assert(portsAreDenseUpTo(32), "every control port of its own, none an audio port, now and with more parameters");
