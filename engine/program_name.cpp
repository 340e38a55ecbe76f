/*
 * Publishes a name through a ring of slots, each with a sequence count that tells readers whether
 * its characters held still. A writer fills the slot after the latest and then points latest at
 * it; a reader copies the latest slot and starts over if the count moved. The writing flag
 * serialises writers, while readers change nothing shared.
 */
#include "engine/program_name.h"

#include <thread>

void ProgramName::set(const char* text) {
    while (writing.exchange(true, std::memory_order_acquire)) std::this_thread::yield();
    const uint32_t next = (latest.load(std::memory_order_relaxed) + 1) % kSlots;
    Slot& slot = slots[next];
    const uint32_t count = slot.sequence.load(std::memory_order_relaxed);
    slot.sequence.store(count + 1, std::memory_order_relaxed);
    // The odd count is visible before any character changes.
    std::atomic_thread_fence(std::memory_order_release);
    int32_t n = 0;
    for (; text && n < kProgramNameSize - 1 && text[n] != '\0'; ++n)
        slot.chars[n].store(text[n], std::memory_order_relaxed);
    for (; n < kProgramNameSize; ++n) slot.chars[n].store('\0', std::memory_order_relaxed);
    slot.sequence.store(count + 2, std::memory_order_release);
    // Moved only once the slot's count is even again, so a reader that loads the new index also
    // sees the finished characters.
    latest.store(next, std::memory_order_release);
    writing.store(false, std::memory_order_release);
}

void ProgramName::copy(char* out) const {
    for (;;) {
        const Slot& slot = slots[latest.load(std::memory_order_acquire)];
        const uint32_t before = slot.sequence.load(std::memory_order_acquire);
        if (before & 1u) continue;  // already being refilled: take the newer one
        for (int32_t n = 0; n < kProgramNameSize; ++n) out[n] = slot.chars[n].load(std::memory_order_relaxed);
        // The characters are read before the count is looked at again.
        std::atomic_thread_fence(std::memory_order_acquire);
        if (slot.sequence.load(std::memory_order_relaxed) == before) break;
    }
    out[kProgramNameSize - 1] = '\0';
}
