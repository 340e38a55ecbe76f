// Texts between the engine's 8-bit strings (ASCII out, UTF-8 in: a user
// may type "90°") and the host's UTF-16 fields.
#pragma once

#include <cstdint>

#include "vst3/vst3_interfaces.h"

namespace vst3 {

// [any] Writes text (ASCII, terminated) into a String128, cut to 127
// characters, and zero-fills the rest of the 128.
void copyUtf16(TChar* out, const char* text);

// [any] Writes a terminated UTF-16 text into out as UTF-8 and terminates
// it; false when it does not fit in size bytes or holds a surrogate without
// its pair (out then holds what came before).
bool readUtf8(const TChar* text, char* out, int32_t size);

}  // namespace vst3
