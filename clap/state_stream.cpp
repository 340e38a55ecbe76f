/*
 * Turns the parameter values into one fixed-size record and back through the host's streams. The
 * writer builds the whole record before sending it in as many pieces as the stream wants; the
 * reader collects the bytes first and only then checks length, tag, version and values.
 */
#include "clap/state_stream.h"

#include <bit>
#include <cmath>
#include <cstring>

#include "engine/little_endian.h"

namespace {

constexpr char kTag[4] = {'W', 'd', 'O', 'n'};
constexpr uint32_t kStateSize = sizeof kTag + 4 + 4 * kNumParams;

}  // namespace

bool writeState(const ClapOutputStream* stream, const float (&values)[kNumParams]) {
    if (!stream || !stream->write) return false;
    unsigned char bytes[kStateSize];
    std::memcpy(bytes, kTag, sizeof kTag);
    putLittleEndian(bytes + 4, kStateVersion);
    // Values follow the 8 bytes of tag and version, so index 2 lies at byte 16.
    for (int32_t i = 0; i < kNumParams; ++i) putLittleEndian(bytes + 8 + 4 * i, std::bit_cast<uint32_t>(values[i]));
    uint32_t done = 0;
    while (done < kStateSize) {
        const int64_t n = stream->write(stream, bytes + done, kStateSize - done);
        // A write that takes nothing would be asked again for ever.
        if (n <= 0 || static_cast<uint64_t>(n) > kStateSize - done) return false;
        done += static_cast<uint32_t>(n);
    }
    return true;
}

bool readState(const ClapInputStream* stream, float (&values)[kNumParams]) {
    if (!stream || !stream->read) return false;
    // One byte more than a state: a stream that still has it is too long.
    unsigned char bytes[kStateSize + 1];
    uint32_t done = 0;
    while (done < sizeof bytes) {
        const int64_t n = stream->read(stream, bytes + done, sizeof bytes - done);
        if (n == 0) break;
        // A count above what was asked for would push done past the buffer.
        if (n < 0 || static_cast<uint64_t>(n) > sizeof bytes - done) return false;
        done += static_cast<uint32_t>(n);
    }
    // Reads of 20, 12 and 0 bytes give 32 and pass; a 33rd byte fails here.
    if (done != kStateSize || std::memcmp(bytes, kTag, sizeof kTag) != 0 || getLittleEndian(bytes + 4) != kStateVersion)
        return false;
    // Collected apart, so that a bad last value leaves the caller's array untouched.
    float read[kNumParams];
    for (int32_t i = 0; i < kNumParams; ++i) {
        read[i] = std::bit_cast<float>(getLittleEndian(bytes + 8 + 4 * i));
        if (!std::isfinite(read[i])) return false;
    }
    std::memcpy(values, read, sizeof read);
    return true;
}
