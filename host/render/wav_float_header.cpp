/*
 * Rewrites the header of a float WAV file in place so that its fmt chunk takes the 18-byte form,
 * with a format tag of 3 and an empty extension. The first bytes of the file are read and split
 * into chunks up to the samples. A new run of chunks of exactly the same total length is then
 * built in memory and written back in one go. Neither the samples nor the file's length changes,
 * so the sizes in the RIFF and data headers stay right.
 */
#include "host/render/wav_float_header.h"

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace vsthost {
namespace {

constexpr std::size_t kHeaderBytes = 4096;  // libsndfile's header is far shorter
constexpr uint16_t kFormatIeeeFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;
// The extensible form's sub-format for IEEE float, as it lies in the file.
constexpr unsigned char kFloatGuid[16] = {0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00,
                                          0x80, 0x00, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71};

uint16_t readLe16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

// Each byte is widened before its shift: as a plain int, a top byte of 0x80 or more would overflow
// the sign bit.
uint32_t readLe32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

void writeLe32(unsigned char* p, uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        p[i] = static_cast<unsigned char>(value >> (8 * i));
    }
}

struct Chunk {
    std::size_t offset;  // of its id
    uint32_t size;       // of its body
    bool is(const std::vector<unsigned char>& header, const char* id) const {
        return std::memcmp(&header[offset], id, 4) == 0;
    }
};

}  // namespace

// False means only that reading or writing failed; a file that is not float WAV, or has no room,
// is left as it was and gives true. The descriptor must be open for both reading and writing; its
// file position does not move.
bool extendFloatWavHeader(int fd) {
    std::vector<unsigned char> header(kHeaderBytes);
    const ssize_t got = pread(fd, header.data(), header.size(), 0);
    if (got < 0) {
        return false;
    }
    header.resize(static_cast<std::size_t>(got));
    if (header.size() < 12 || std::memcmp(header.data(), "RIFF", 4) != 0 || std::memcmp(&header[8], "WAVE", 4) != 0) {
        return true;
    }
    // The chunks up to the samples.
    std::vector<Chunk> chunks;
    std::size_t offset = 12;
    while (offset + 8 <= header.size()) {
        const Chunk chunk{offset, readLe32(&header[offset + 4])};
        chunks.push_back(chunk);
        if (chunk.is(header, "data")) {
            break;
        }
        // An odd-sized body is followed by a pad byte that its size leaves out: size 5 moves on by
        // 8 + 5 + 1 = 14.
        offset += 8 + chunk.size + (chunk.size & 1);
    }
    // Finding data within the buffer also proves that every chunk before it was read whole, so the
    // copies below stay in bounds.
    if (chunks.size() < 2 || !chunks.back().is(header, "data")) {
        return true;
    }
    const auto fmt = std::find_if(chunks.begin(), chunks.end(), [&](const Chunk& c) { return c.is(header, "fmt "); });
    if (fmt == chunks.end()) {
        return true;
    }
    const unsigned char* body = &header[fmt->offset + 8];
    const bool plainFloat = fmt->size == 16 && readLe16(body) == kFormatIeeeFloat;
    const bool extensibleFloat = fmt->size == 40 && readLe16(body) == kFormatExtensible &&
                                 std::memcmp(body + 24, kFloatGuid, sizeof kFloatGuid) == 0;
    if (!plainFloat && !extensibleFloat) {
        return true;
    }
    const std::size_t dataOffset = chunks.back().offset;
    // The 18-byte fmt first, then every other chunk but the PEAK and the
    // padding (JUNK, and the PAD libsndfile writes in PEAK's place without it)
    // in its order.
    std::vector<unsigned char> rebuilt(header.begin() + static_cast<std::ptrdiff_t>(fmt->offset),
                                       header.begin() + static_cast<std::ptrdiff_t>(fmt->offset + 24));
    writeLe32(&rebuilt[4], 18);
    rebuilt[8] = kFormatIeeeFloat & 0xFF;
    rebuilt[9] = kFormatIeeeFloat >> 8;
    rebuilt.push_back(0);  // cbSize: no more format bytes follow
    rebuilt.push_back(0);
    for (std::size_t i = 0; i + 1 < chunks.size(); ++i) {
        const Chunk& chunk = chunks[i];
        if (chunk.is(header, "fmt ") || chunk.is(header, "PEAK") || chunk.is(header, "JUNK") ||
            chunk.is(header, "PAD ")) {
            continue;
        }
        rebuilt.insert(rebuilt.end(), header.begin() + static_cast<std::ptrdiff_t>(chunk.offset),
                       header.begin() + static_cast<std::ptrdiff_t>(chunk.offset + 8 + chunk.size + (chunk.size & 1)));
    }
    // With only a 40-byte fmt before data, room is 48 and rebuilt 26, which leaves 14 bytes of
    // JUNK body after its 8-byte header. A lone 16-byte fmt gives 24, too little, and nothing is
    // written.
    const std::size_t room = dataOffset - chunks.front().offset;
    if (rebuilt.size() + 8 > room) {
        return true;
    }
    const std::size_t junk = room - rebuilt.size() - 8;
    const unsigned char junkId[4] = {'J', 'U', 'N', 'K'};
    rebuilt.insert(rebuilt.end(), junkId, junkId + 4);
    rebuilt.resize(rebuilt.size() + 4);
    writeLe32(&rebuilt[rebuilt.size() - 4], static_cast<uint32_t>(junk));
    rebuilt.resize(rebuilt.size() + junk, 0);
    const auto at = static_cast<off_t>(chunks.front().offset);
    return pwrite(fd, rebuilt.data(), rebuilt.size(), at) == static_cast<ssize_t>(rebuilt.size());
}

}  // namespace vsthost
