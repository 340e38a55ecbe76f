#include "clap/state_stream.h"

#include <cstdint>
#include <vector>

bool writeState(const ClapOutputStream* stream, const SavedState& state) {
    if (!stream || !stream->write) return false;
    const std::vector<unsigned char> bytes = encodeState(state);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const int64_t n = stream->write(stream, bytes.data() + done, bytes.size() - done);
        // A write that takes nothing would be asked again for ever.
        if (n <= 0 || static_cast<uint64_t>(n) > bytes.size() - done) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool readState(const ClapInputStream* stream, SavedState& state) {
    if (!stream || !stream->read) return false;
    // One byte more than the largest state: a stream that still has it is too long.
    std::vector<unsigned char> bytes(kMaxStateSize + 1);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const int64_t n = stream->read(stream, bytes.data() + done, bytes.size() - done);
        if (n == 0) break;
        if (n < 0 || static_cast<uint64_t>(n) > bytes.size() - done) return false;
        done += static_cast<std::size_t>(n);
    }
    return done <= kMaxStateSize && decodeState(bytes.data(), done, state);
}
