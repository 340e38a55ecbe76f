// The editor's gestures on their way from the UI thread to the host (the
// audio thread hands them over in process or flush, the main thread in flush
// when inactive): a fixed ring of one writer and one reader, which neither
// allocates nor locks. Values are the normalised ones the engine's setter
// takes; they are the instance's already, so a ring that is full loses only
// points of the host's record between two of its blocks, and the editor
// keeps each gesture's brackets and last value until there is room.
#pragma once

#include <atomic>
#include <cstdint>

struct Edit {
    enum Kind : uint8_t {
        Begin,
        Value,
        End
    };
    Kind kind = Value;
    int32_t index = 0;
    float value = 0.0f;
};

class EditRing {
public:
    // A power of two: a burst of pointer moves between two of the host's
    // blocks, each gesture's begin and end, and the ends kept free.
    static constexpr uint32_t kCapacity = 64;

    // [writer] Room for n more edits.
    bool hasRoom(uint32_t n) const {
        const uint32_t used = head.load(std::memory_order_relaxed) - tail.load(std::memory_order_acquire);
        return kCapacity - used >= n;
    }
    // [writer] False, with nothing queued, when the ring is full.
    bool push(const Edit& edit) {
        const uint32_t at = head.load(std::memory_order_relaxed);
        if (at - tail.load(std::memory_order_acquire) == kCapacity) return false;
        slots[at % kCapacity] = edit;
        head.store(at + 1, std::memory_order_release);
        return true;
    }
    // [reader] How many edits wait; 0 when none (a writer may be adding one
    // meanwhile: pop takes it in order).
    uint32_t waiting() const { return head.load(std::memory_order_relaxed) - tail.load(std::memory_order_relaxed); }
    // [reader] The oldest edit, if any.
    bool pop(Edit& edit) {
        const uint32_t at = tail.load(std::memory_order_relaxed);
        if (at == head.load(std::memory_order_acquire)) return false;
        edit = slots[at % kCapacity];
        tail.store(at + 1, std::memory_order_release);
        return true;
    }

private:
    static_assert((kCapacity & (kCapacity - 1)) == 0);
    Edit slots[kCapacity];
    std::atomic<uint32_t> head{0};  // written by the writer only
    std::atomic<uint32_t> tail{0};  // written by the reader only
};
