// The four factory programs for CLAP hosts: a preset-discovery factory with
// one provider, whose one location is the plug-in itself (kind plugin), and
// which lists the programs by name with a load key each; clap.preset-load
// takes the key back.
#pragma once

#include <cstdint>

#include "clap/clap_preset_abi.h"

// [any] The factory behind kClapPresetDiscoveryFactoryId.
const ClapPresetDiscoveryFactory& presetDiscoveryFactory();

// [any] The factory program a provider's load key names, or -1.
int32_t programOfLoadKey(const char* loadKey);
