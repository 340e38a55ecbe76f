// The ids a VST3 host knows the parameters by, and the program-change
// parameter, whose normalised value k / 3 selects factory program k
// (kFactoryPrograms). Hosts keep automation by id, so no id ever moves: the
// program parameter keeps 6, the id it had after the first six parameters,
// and a parameter added later skips it.
#pragma once

#include <cstdint>

#include "engine/parameter_ids.h"
#include "engine/parameter_model.h"
#include "vst3/vst3_interfaces.h"

namespace vst3 {

constexpr ParamID kProgramParam = 6;
// The controller lists the parameters in index order, the program after them.
constexpr int32_t kProgramInfoIndex = kNumParams;
constexpr int32_t kParameterCount = kNumParams + 1;

// [any] The id of parameter `index` (0 <= index): the index itself below
// the program's id, one more from it on.
constexpr ParamID parameterId(int32_t index) {
    const auto id = static_cast<ParamID>(index);
    return id < kProgramParam ? id : id + 1;
}

// [any] The parameter index of an id; -1 for the program's and any id no
// parameter has.
constexpr int32_t parameterOfId(ParamID id) {
    if (id == kProgramParam) return -1;
    const int64_t index = id < kProgramParam ? int64_t{id} : int64_t{id} - 1;
    return index < kNumParams ? static_cast<int32_t>(index) : -1;
}

constexpr bool idsAreDistinct() {
    for (int32_t i = 0; i < kNumParams; ++i)
        if (parameterId(i) == kProgramParam || parameterOfId(parameterId(i)) != i) return false;
    return true;
}
static_assert(idsAreDistinct(), "every parameter an id of its own, none the program's");

// [any] The program a normalised value selects: the nearest k / 3, within 0..3.
int32_t programOfValue(ParamValue value);
// [any] The normalised value of program k.
ParamValue valueOfProgram(int32_t k);

// [any] The program `sent` selects on the program parameter, within 0..3;
// false for NaN and the infinities, which select none.
bool programFromHost(ParamValue sent, int32_t& program);

}  // namespace vst3
