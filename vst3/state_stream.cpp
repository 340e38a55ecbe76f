#include "vst3/state_stream.h"

namespace vst3 {

int32_t readStream(IBStream* stream, unsigned char* bytes, int32_t capacity) {
    int32_t total = 0;
    while (total < capacity) {
        int32_t got = 0;
        // Streams differ in how they end: a short count, no count, or a
        // failure for the read past the end. Each is the end here; a stream
        // failing earlier leaves a size that no state has.
        if (stream->vtbl->read(stream, bytes + total, capacity - total, &got) != kResultOk || got <= 0) break;
        if (got > capacity - total) return -1;  // a stream claiming more than was asked
        total += got;
    }
    return total;
}

bool writeStream(IBStream* stream, const unsigned char* bytes, int32_t size) {
    int32_t total = 0;
    while (total < size) {
        int32_t put = 0;
        if (stream->vtbl->write(stream, const_cast<unsigned char*>(bytes + total), size - total, &put) != kResultOk)
            return false;
        if (put <= 0 || put > size - total) return false;
        total += put;
    }
    return true;
}

}  // namespace vst3
