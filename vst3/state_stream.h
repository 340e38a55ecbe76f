// Reading and writing a host's stream whole, whatever sizes its read and
// write calls take at a time.
#pragma once

#include <cstdint>

#include "vst3/vst3_interfaces.h"

namespace vst3 {

// [ui] Reads until the stream ends (or fails) or capacity bytes are in; the
// count read, or -1 for a stream that claims more bytes than asked for.
int32_t readStream(IBStream* stream, unsigned char* bytes, int32_t capacity);

// [ui] Writes all size bytes; false when the stream takes fewer.
bool writeStream(IBStream* stream, const unsigned char* bytes, int32_t size);

}  // namespace vst3
