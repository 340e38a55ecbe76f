// Asks a plug-in for a text the way hosts size the buffer (the limit plus a
// terminator) and measures how far past that buffer the plug-in wrote.
#pragma once

#include <cstdint>
#include <string>

#include "vst/plugin_abi.h"

namespace vsthost {

struct TextProbe {
    std::string text;        // up to the terminator, also past the buffer
    bool terminated = true;  // a terminator within limit + 1 bytes
    int32_t overrun = 0;     // bytes written past the limit + 1 bytes
    intptr_t answer = 0;
};

// The buffer starts zeroed, as hosts hand it out; sentinel bytes follow it
// up to a guard page, and the request is made twice with two sentinels so
// that a byte the plug-in happens to write equal to one still shows.
TextProbe probeText(AEffect& effect, int32_t opcode, int32_t index, intptr_t value, int32_t limit);

// "wrote 4 bytes past the 9-byte buffer" or "left the 9-byte buffer
// unterminated"; empty when the text fits.
std::string textFault(const TextProbe& probe, int32_t limit);

// The defect behind a fault, the same wherever the request is made:
// "effGetParamName writes past the 9-byte buffer".
std::string textDefect(const std::string& request, const TextProbe& probe, int32_t limit);

struct TextReply {
    std::string text;
    intptr_t answer = 0;
};

// For the checks whose concern is not the text's length: the text read into
// a zeroed buffer far larger than any text (a guard page after it), up to
// its terminator. How far a text may go is the text checks' concern.
TextReply readText(AEffect& effect, int32_t opcode, int32_t index, intptr_t value);

// The text quoted and escaped as vsthost shows any plug-in's text (its
// first 40 bytes, "..." after them when there are more), for reports.
std::string shownText(const std::string& text);

}  // namespace vsthost
