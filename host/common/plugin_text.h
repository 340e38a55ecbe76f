// The texts a plug-in hands out through its dispatcher.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "host/common/plugin_loader.h"

namespace vsthost {

// Asks for a text into a large zeroed buffer: plug-ins routinely write past
// the documented 9, 25 or 65 bytes. Returns everything up to the first NUL.
std::string dispatchText(const Plugin& plugin, int32_t opcode, int32_t index = 0, intptr_t value = 0);

std::string parameterName(const Plugin& plugin, int32_t index);
std::string parameterLabel(const Plugin& plugin, int32_t index);
std::string parameterDisplay(const Plugin& plugin, int32_t index);

// Empty when the plug-in does not answer effGetProgramNameIndexed.
std::optional<std::string> programName(const Plugin& plugin, int32_t index);

// Without surrounding blanks, which plug-ins use to pad names.
std::string trimmed(const std::string& text);

}  // namespace vsthost
