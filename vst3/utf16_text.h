// Texts between the engine's 8-bit strings and the host's UTF-16 fields.
#pragma once

#include <cstdint>

#include "vst3/vst3_interfaces.h"

namespace vst3 {

// [any] Writes text (ASCII, terminated) into a String128, cut to 127
// characters, and zero-fills the rest of the 128.
void copyUtf16(TChar* out, const char* text);

// [any] Reads at most size - 1 characters of a terminated UTF-16 text into
// out and terminates it; any character outside ASCII makes it false (out
// then holds what came before it).
bool readAscii(const TChar* text, char* out, int32_t size);

}  // namespace vst3
