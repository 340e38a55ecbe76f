// Finds parameters and programs by index or name, and switches programs.
#pragma once

#include <cstdint>
#include <string>

#include "host/common/plugin_loader.h"

namespace vsthost {

// key is a decimal index or a name; throws UsageError (exit status 2) when
// nothing matches, naming the valid ones.
int32_t findParameter(const Plugin& plugin, const std::string& key);
int32_t findProgram(const Plugin& plugin, const std::string& key);

// Wrapped in effBeginSetProgram/effEndSetProgram as hosts do.
void selectProgram(const Plugin& plugin, int32_t index);

}  // namespace vsthost
