/*
 * Makes a text request against a buffer with known bytes behind it, then works out from the bytes
 * left there what the plug-in wrote. probeText does the measuring, and textFault and textDefect
 * turn its TextProbe into words, one for a single report and one for grouping equal faults.
 * readText makes the same dispatcher call with the whole memory zeroed and measures no overrun.
 * shownText prepares either text for a report.
 */
#include "host/check/text_probe.h"

#include <algorithm>
#include <cstring>

#include "host/check/guarded_memory.h"
#include "host/common/escaped_text.h"

namespace vsthost {
namespace {

// Room for plug-ins that copy whole names without looking at the limit.
constexpr std::size_t kProbeBytes = 4096;

}  // namespace

// The limit plus 1 must not be more than the memory's size, or the length of the sentinel fill
// would wrap around. Both calls count towards the overrun, but the answer, the terminator and the
// text are taken from what the second call leaves.
TextProbe probeText(AEffect& effect, int32_t opcode, int32_t index, intptr_t value, int32_t limit) {
    TextProbe probe;
    GuardedMemory memory(kProbeBytes);
    auto* buffer = reinterpret_cast<unsigned char*>(memory.begin());
    const auto bufferSize = static_cast<std::size_t>(limit) + 1;
    for (unsigned char sentinel : {0xA5, 0x5A}) {
        std::memset(buffer, 0, bufferSize);
        std::memset(buffer + bufferSize, sentinel, memory.size() - bufferSize);
        probe.answer = effect.dispatcher(&effect, opcode, index, value, buffer, 0.0f);
        // Scans from the far end, so the first changed byte found is the furthest one. With a
        // limit of 8 the buffer is 9 bytes, and a last changed byte at offset 12 stops the scan at
        // i = 13, an overrun of 4. Untouched gaps before that byte count too.
        for (std::size_t i = memory.size(); i > bufferSize; --i) {
            if (buffer[i - 1] != sentinel) {
                probe.overrun = std::max(probe.overrun, static_cast<int32_t>(i - bufferSize));
                break;
            }
        }
    }
    probe.terminated = std::memchr(buffer, 0, bufferSize) != nullptr;
    // What the plug-in meant to write, also the part past the buffer.
    const std::size_t written = bufferSize + static_cast<std::size_t>(probe.overrun);
    // The search covers the buffer and the overrun but not the sentinels beyond, so a text without
    // a terminator ends where the writing did.
    const void* end = std::memchr(buffer, 0, written);
    const std::size_t length =
        end != nullptr ? static_cast<std::size_t>(static_cast<const unsigned char*>(end) - buffer) : written;
    probe.text.assign(reinterpret_cast<const char*>(buffer), length);
    return probe;
}

// An overrun is reported ahead of a missing terminator, so a text with both faults is described
// only by the first.
std::string textFault(const TextProbe& probe, int32_t limit) {
    const std::string size = std::to_string(limit + 1) + "-byte buffer";
    if (probe.overrun > 0) {
        return "wrote " + std::to_string(probe.overrun) + " byte" + (probe.overrun == 1 ? "" : "s") + " past the " +
               size;
    }
    if (!probe.terminated) {
        return "left the " + size + " unterminated";
    }
    return {};
}

// Call it only for a probe in which textFault found something: with no overrun it says
// "unterminated" without looking at the flag.
std::string textDefect(const std::string& request, const TextProbe& probe, int32_t limit) {
    const std::string size = std::to_string(limit + 1) + "-byte buffer";
    return request + (probe.overrun > 0 ? " writes past the " + size : " leaves the " + size + " unterminated");
}

TextReply readText(AEffect& effect, int32_t opcode, int32_t index, intptr_t value) {
    GuardedMemory memory(kProbeBytes);
    auto* buffer = reinterpret_cast<char*>(memory.begin());
    std::memset(buffer, 0, memory.size());
    TextReply reply;
    reply.answer = effect.dispatcher(&effect, opcode, index, value, buffer, 0.0f);
    const void* end = std::memchr(buffer, 0, memory.size());
    reply.text.assign(
        buffer, end != nullptr ? static_cast<std::size_t>(static_cast<const char*>(end) - buffer) : memory.size());
    return reply;
}

// Cuts before quoting, so an escape sequence is not split. For a longer text the closing quote is
// taken off and put back after the dots.
std::string shownText(const std::string& text) {
    constexpr std::size_t kShown = 40;
    const std::string quoted = quotedText(text.substr(0, kShown));
    return text.size() > kShown ? quoted.substr(0, quoted.size() - 1) + "...\"" : quoted;
}

}  // namespace vsthost
