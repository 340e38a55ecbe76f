/*
 * Turns a normalised host value into a factory program number and back; with four programs 0.5
 * gives 0.5 * 3 = 1.5, which rounds to program 2.
 */
#include "vst3/program_parameter.h"

#include <cmath>

namespace vst3 {

int32_t programOfValue(ParamValue value) {
    if (!(value > 0.0)) return 0;  // NaN too
    if (value >= 1.0) return kNumPrograms - 1;
    return static_cast<int32_t>(std::lround(value * (kNumPrograms - 1)));
}

ParamValue valueOfProgram(int32_t k) { return static_cast<ParamValue>(k) / (kNumPrograms - 1); }

bool programFromHost(ParamValue sent, int32_t& program) {
    if (!std::isfinite(sent)) return false;
    program = programOfValue(sent);
    return true;
}

}  // namespace vst3
