/*
 * Turns normalised values into UTF-16 texts for the host and typed texts back into values. The
 * program parameter is answered from the factory names, while other ids go through the engine's
 * text functions.
 */
#include "vst3/parameter_text.h"

#include <cstring>

#include "engine/parameter_model.h"
#include "engine/parameter_texts.h"
#include "engine/value_text.h"
#include "vst3/program_parameter.h"
#include "vst3/utf16_text.h"

namespace vst3 {

bool textOfValue(ParamID id, ParamValue v, TChar* out) {
    if (id == kProgramParam) {
        copyUtf16(out, kFactoryPrograms[programOfValue(v)].name);
        return true;
    }
    char text[kParameterTextLen + 1] = {};
    if (!valueText(parameterOfId(id), static_cast<float>(v), text)) return false;
    copyUtf16(out, text);
    return true;
}

bool valueOfText(ParamID id, const TChar* text, ParamValue& value) {
    // Room for any text a user types; a longer one is no value.
    char utf8[512];
    if (!text || !readUtf8(text, utf8, sizeof utf8)) return false;
    if (id == kProgramParam) {
        // Names must match exactly, case included, and the first match wins; program 1, for
        // example, gives 1/3.
        for (int32_t k = 0; k < kNumPrograms; ++k)
            if (std::strcmp(utf8, kFactoryPrograms[k].name) == 0) {
                value = valueOfProgram(k);
                return true;
            }
        return false;
    }
    // Read into a local, so a failed reading leaves value unchanged.
    float v = 0.0f;
    if (!readValueText(parameterOfId(id), utf8, v)) return false;
    value = v;
    return true;
}

}  // namespace vst3
