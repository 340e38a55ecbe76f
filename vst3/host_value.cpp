#include "vst3/host_value.h"

#include <algorithm>
#include <cmath>

#include "vst3/factory_programs.h"

namespace vst3 {

// Held in double precision first: 1e300 or -1e39 as floats would already be
// infinities. A negative zero is kept as zero.
bool normalisedFromHost(ParamValue sent, float& kept) {
    if (!std::isfinite(sent)) return false;
    kept = sent > 0.0 ? static_cast<float>(std::min(sent, 1.0)) : 0.0f;
    return true;
}

bool programFromHost(ParamValue sent, int32_t& program) {
    if (!std::isfinite(sent)) return false;
    program = programOfValue(sent);
    return true;
}

}  // namespace vst3
