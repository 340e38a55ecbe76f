// The four factory programs as a VST3 host meets them: a program-change
// parameter after the six, whose normalised value k / 3 selects program k,
// and the programs' values and names taken once from the engine's table.
#pragma once

#include <cstdint>

#include "engine/parameter_ids.h"
#include "engine/program_name.h"
#include "engine/wideon_program.h"
#include "vst3/vst3_interfaces.h"

namespace vst3 {

constexpr ParamID kProgramParam = kNumParams;
constexpr int32_t kParameterCount = kNumParams + 1;

// [any] The program a normalised value selects: the nearest k / 3, within 0..3.
int32_t programOfValue(ParamValue value);
// [any] The normalised value of program k.
ParamValue valueOfProgram(int32_t k);

struct FactoryPrograms {
    float values[kNumPrograms][kNumParams];
    char names[kNumPrograms][kProgramNameSize];
};

// [ui] The factory table, read from the engine.
FactoryPrograms factoryPrograms();

}  // namespace vst3
