// One program record of a format that keeps programs and lets the user
// change them (the VST 2.4 instance): six normalised values in parameter
// order and a name of at most 23 characters. Values are shared whole between
// threads like the parameters, the name through ProgramName. The factory
// programs themselves are data (kFactoryPrograms).
#pragma once

#include <cstdint>

#include "engine/parameter_model.h"
#include "engine/program_name.h"
#include "engine/relaxed_float.h"

struct WideonProgram {
    RelaxedFloat swapAmount{0.0f};
    RelaxedFloat midGain{0.5f};
    RelaxedFloat sideGain{0.5f};
    RelaxedFloat pan{0.5f};
    RelaxedFloat panField{0.0f};
    RelaxedFloat outLevel{0.5f};
    ProgramName name{"Init"};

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
