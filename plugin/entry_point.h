// How a host obtains an instance.
#pragma once

#include "engine/module_export.h"
#include "vst/plugin_abi.h"

class AudioEffect;

// [any] A new instance, or null if memory ran out (what was built is released).
AudioEffect* createEffectInstance(audioMasterCallback audioMaster);

// [any] Asks the host's version; null for a host that answers 0, else the
// record of a new instance. Exported a second time as `main` for old hosts.
extern "C" WIDEON_EXPORT AEffect* VSTPluginMain(audioMasterCallback audioMaster);
