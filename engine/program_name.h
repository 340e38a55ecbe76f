// A program's name, shared between host threads: a reader always gets one
// whole name that some writer set, never a mix of two. Nobody waits on a
// lock held by a reader, and the audio thread never touches names.
#pragma once

#include <atomic>
#include <cstdint>

constexpr int32_t kProgramNameSize = 24;  // 23 characters and a terminator

class ProgramName {
public:
    explicit ProgramName(const char* initial) { set(initial); }

    // [any] Copies the first 23 characters of text (terminated; null is
    // empty) and zero-fills the rest. Writers take turns with each other.
    void set(const char* text);
    // [any] Writes the name and its terminator into out (kProgramNameSize
    // bytes). Reads again only when writers refilled the copy it was reading.
    void copy(char* out) const;

private:
    // Writers fill the copy after the latest one, so a reader is disturbed
    // only when the writers go all the way round while it reads.
    struct Slot {
        std::atomic<uint32_t> sequence{0};  // odd while being filled
        std::atomic<char> chars[kProgramNameSize] = {};
    };
    static constexpr uint32_t kSlots = 4;

    Slot slots[kSlots];
    std::atomic<uint32_t> latest{0};  // the slot readers take
    std::atomic<bool> writing{false};
};
