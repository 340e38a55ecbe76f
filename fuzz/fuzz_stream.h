// A host's state stream whose reads and writes move as many bytes as the
// fuzzer's input says: all, some, none (the end) or a failure; now and then
// a read claims more than it was asked. The formats wrap it in their own
// stream records.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzz/fuzz_input.h"

struct FuzzStream {
    // What a call that moves nothing returns when it fails: a broken
    // stream, or (for formats that tell the two apart) an error inside it.
    static constexpr int64_t kFailed = -1;
    static constexpr int64_t kError = -2;

    FuzzInput* steps = nullptr;  // null: every call moves all it can
    std::vector<uint8_t> bytes;
    std::size_t position = 0;  // where the next read starts; writes add at the end
    bool stuck = false;

    // Up to `asked` bytes into buffer; what the call says it read, or a failure.
    int64_t read(void* buffer, int64_t asked) {
        const auto left = static_cast<int64_t>(bytes.size() - std::min(position, bytes.size()));
        const int64_t n = chunk(std::min(asked, left));
        if (n <= 0) return n;
        std::memcpy(buffer, bytes.data() + position, static_cast<std::size_t>(n));
        position += static_cast<std::size_t>(n);
        // A stream that says it read more than it was asked for.
        if (steps && (steps->byte() & 63) == 63) return asked + 1;
        return n;
    }

    // Up to `asked` bytes from buffer; what it wrote, or a failure.
    int64_t write(const void* buffer, int64_t asked) {
        const int64_t n = chunk(asked);
        if (n <= 0) return n;
        const auto* from = static_cast<const uint8_t*>(buffer);
        bytes.insert(bytes.end(), from, from + n);
        return n;
    }

private:
    // A stream that moved nothing once moves nothing again (a read at its
    // end, a full disk), so a caller that asks again hangs.
    int64_t chunk(int64_t asked) {
        asked = std::max<int64_t>(asked, 0);
        if (stuck) return 0;
        if (!steps) return asked;
        const uint8_t choice = steps->byte();
        if (choice == 255) return kFailed;
        if (choice == 254) return kError;
        const int64_t n = choice < 128 ? asked : std::min<int64_t>(asked, choice % 40);
        stuck = n <= 0;
        return n;
    }
};
