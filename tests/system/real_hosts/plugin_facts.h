// What a host should learn from each plug-in it scans: ours, and a Debian
// DPF plug-in that shows the scanners' output is being read fairly.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "test_paths.h"

namespace realhosts {

struct PluginFacts {
    std::string path;
    std::string name;     // effGetEffectName
    std::string maker;    // effGetVendorString
    std::string product;  // effGetProductString
    uint32_t uniqueId = 0;
    int inputs = 0;
    int outputs = 0;
    std::vector<std::string> parameterNames;
    bool hasEditor = false;
};

constexpr uint32_t fourChar(char a, char b, char c, char d) {
    return (uint32_t(uint8_t(a)) << 24) | (uint32_t(uint8_t(b)) << 16) | (uint32_t(uint8_t(c)) << 8) |
           uint32_t(uint8_t(d));
}

inline PluginFacts wideonFacts() {
    return {WIDEON_PLUGIN,
            "wideon (Optimized)",
            "Tessel studio",
            "wideon (Optimized)",
            fourChar('V', 'q', '7', 'k'),
            2,
            2,
            {"SWAP", "Mid Gain", "SideGain", "Pan", "PanField", "OutLevel"},
            true};
}

// dpf-plugins-vst's Ping Pong Pan, as its own record says.
inline PluginFacts pingPongPanFacts() {
    return {testpaths::kDpfStereoPlugin,
            "Ping Pong Pan",
            "DISTRHO",
            "PingPongPan",
            fourChar('D', 'P', 'P', 'P'),
            2,
            2,
            {"Frequency", "Width"},
            true};
}

enum class Plugin {
    Wideon,
    PingPongPan
};

inline PluginFacts factsOf(Plugin plugin) { return plugin == Plugin::Wideon ? wideonFacts() : pingPongPanFacts(); }

}  // namespace realhosts
