/*
 * Reaches a program's values by parameter index through a table of member pointers, and leaves the
 * name's storage to ProgramName.
 */
#include "engine/wideon_program.h"

#include "engine/parameter_fields.h"
#include "engine/parameter_ids.h"

namespace {

constexpr ParameterFields<WideonProgram> kFields = parameterFields<WideonProgram>();

}  // namespace

float WideonProgram::value(int32_t index) const {
    return isParameterIndex(index) ? (this->*kFields[index]).load() : 0.0f;
}

void WideonProgram::setName(const char* text) { name.set(text); }

void WideonProgram::copyName(char* out) const { name.copy(out); }

void WideonProgram::restoreFactory(int32_t k) {
    // k goes unchecked into the array, so the caller must keep it in range.
    const FactoryProgram& f = kFactoryPrograms[k];
    setName(f.name);
    for (int32_t i = 0; i < kNumParams; ++i) this->*kFields[i] = f.values[i];
}
