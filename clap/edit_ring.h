// The editor's gestures on their way from the UI thread to whoever takes
// them (the audio thread in process or flush, the main thread in flush when
// inactive): a fixed ring of one writer and one reader, which neither
// allocates nor locks. Values are the normalised ones the engine's setter
// takes.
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
    static constexpr uint32_t kCapacity = 1024;  // a power of two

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
