// Renders the four-character codes plug-ins use for magic and unique IDs.
#pragma once

#include <cstdint>
#include <string>

namespace vsthost {

// "VstP"; bytes that are not printable show as '.'.
std::string fourCharText(int32_t code);
// "0x56737450".
std::string hexText(int32_t value);

}  // namespace vsthost
