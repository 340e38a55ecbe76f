/*
 * Maps between a program's number and its normalised value, and copies the engine's factory
 * programs into one table.
 */
#include "vst3/factory_programs.h"

#include <cmath>

namespace vst3 {

int32_t programOfValue(ParamValue value) {
    if (!(value > 0.0)) return 0;  // NaN too
    if (value >= 1.0) return kNumPrograms - 1;
    // With four programs, 0.4 gives 1.2 and selects program 1; the halfway 0.5 gives 1.5, which
    // lround takes up to 2.
    return static_cast<int32_t>(std::lround(value * (kNumPrograms - 1)));
}

ParamValue valueOfProgram(int32_t k) { return static_cast<ParamValue>(k) / (kNumPrograms - 1); }

FactoryPrograms factoryPrograms() {
    FactoryPrograms table{};
    for (int32_t k = 0; k < kNumPrograms; ++k) {
        WideonProgram program;
        program.restoreFactory(k);
        for (int32_t i = 0; i < kNumParams; ++i) table.values[k][i] = program.value(i);
        program.copyName(table.names[k]);
    }
    return table;
}

}  // namespace vst3
