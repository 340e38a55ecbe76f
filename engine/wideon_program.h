// One program: six normalised values in parameter order and a name of at most
// 23 characters. Fields are shared whole between threads like the parameters.
#pragma once

#include <atomic>
#include <cstdint>

#include "engine/relaxed_float.h"

constexpr int32_t kNumPrograms = 4;
constexpr int32_t kProgramNameSize = 24;  // 23 characters and a terminator

struct WideonProgram {
    RelaxedFloat swapAmount{0.0f};
    RelaxedFloat midGain{0.5f};
    RelaxedFloat sideGain{0.5f};
    RelaxedFloat pan{0.5f};
    RelaxedFloat panField{0.0f};
    RelaxedFloat outLevel{0.5f};
    std::atomic<char> name[kProgramNameSize] = {'I', 'n', 'i', 't'};

    // [any] Value for a parameter index; 0 for any other index.
    float value(int32_t index) const;
    // [any] Copies the first 23 characters of text (terminated) and a terminator.
    void setName(const char* text);
    // [any] Writes the name and its terminator into out (kProgramNameSize bytes).
    void copyName(char* out) const;
    // [any] Restores factory program k (0 <= k < kNumPrograms): its name,
    // then its six values.
    void restoreFactory(int32_t k);
};
