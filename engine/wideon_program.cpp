/*
 * Gives a program access to its values by index and can reset it from a constant table of factory
 * programs. Values use the same index mapping as the live parameters; names go through
 * ProgramName.
 */
#include "engine/wideon_program.h"

#include <bit>
#include <iterator>
#include <cstdint>

#include "engine/parameter_fields.h"
#include "engine/parameter_ids.h"

namespace {

struct FactoryValues {
    const char* name;
    float values[kNumParams];
};

// panField 1/3 spans 90 degrees; 0.707 is the side gain of a pure difference.
constexpr FactoryValues kFactory[] = {
    {"Init", {0.0f, 0.5f, 0.5f, 0.5f, 1.0f / 3.0f, 0.5f}},
    {"L+R", {0.5f, 0.5f, 0.5f, 0.5f, 0.0f, 0.5f}},
    {"L-R", {0.0f, 0.0f, 0.707f, 0.5f, 0.0f, 0.5f}},
    {"LR Swap", {1.0f, 0.5f, 0.5f, 0.5f, 0.0f, 0.5f}},
};
static_assert(std::size(kFactory) == kNumPrograms);
// Pins the exact bits, so a changed literal fails the build.
static_assert(std::bit_cast<uint32_t>(kFactory[0].values[kPanField]) == 0x3EAAAAABu);
static_assert(std::bit_cast<uint32_t>(kFactory[2].values[kSideGain]) == 0x3F34FDF4u);

constexpr ParameterFields<WideonProgram> kFields = parameterFields<WideonProgram>();

}  // namespace

float WideonProgram::value(int32_t index) const {
    return isParameterIndex(index) ? (this->*kFields[index]).load() : 0.0f;
}

void WideonProgram::setName(const char* text) { name.set(text); }

void WideonProgram::copyName(char* out) const { name.copy(out); }

// k subscripts the table unchecked. The values are stored one by one, so a concurrent reader may
// see old and new ones mixed, and the live parameters stay untouched until they are applied
// separately.
void WideonProgram::restoreFactory(int32_t k) {
    const FactoryValues& f = kFactory[k];
    setName(f.name);
    for (int32_t i = 0; i < kNumParams; ++i) this->*kFields[i] = f.values[i];
}
