// A 32-bit float shared between host threads and the audio thread. Each read
// and write is one whole relaxed atomic access: a plain move on x86-64, yet a
// well-defined sharing with no waiting on either side.
#pragma once

#include <atomic>

class RelaxedFloat {
public:
    RelaxedFloat(float initial = 0.0f) : value(initial) {}
    RelaxedFloat(const RelaxedFloat& other) : value(other.load()) {}
    RelaxedFloat& operator=(const RelaxedFloat& other) {
        store(other.load());
        return *this;
    }
    RelaxedFloat& operator=(float v) {
        store(v);
        return *this;
    }
    operator float() const { return load(); }

    float load() const { return value.load(std::memory_order_relaxed); }
    void store(float v) { value.store(v, std::memory_order_relaxed); }

private:
    std::atomic<float> value;
};
static_assert(sizeof(RelaxedFloat) == 4);
