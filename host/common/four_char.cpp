/*
 * Formats a 32-bit code as four characters, highest byte first, or as eight hex digits.
 */
#include "host/common/four_char.h"

#include <cstdio>

namespace vsthost {

std::string fourCharText(int32_t code) {
    const auto bits = static_cast<uint32_t>(code);
    std::string text;
    // 0x56737450 is taken apart as 0x56, 0x73, 0x74, 0x50, which read "VstP".
    for (int shift = 24; shift >= 0; shift -= 8) {
        const auto byte = static_cast<unsigned char>((bits >> shift) & 0xffu);
        text += (byte >= 0x20 && byte < 0x7f) ? static_cast<char>(byte) : '.';
    }
    return text;
}

std::string hexText(int32_t value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "0x%08x", static_cast<unsigned>(value));
    return buffer;
}

}  // namespace vsthost
