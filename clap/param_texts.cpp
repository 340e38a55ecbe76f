/*
 * Translates between the engine's normalised values and the units CLAP hosts see. Numbers for the
 * host go through unitValue, and a host's number goes through normalisedValue before the engine
 * formats it.
 */
#include "clap/param_texts.h"

#include <cstring>
#include <string_view>

#include "engine/number_text.h"
#include "engine/parameter_model.h"
#include "engine/parameter_texts.h"
#include "engine/parameter_units.h"
#include "engine/value_text.h"

bool parameterInfo(uint32_t index, ClapParamInfo& info) {
    if (index >= static_cast<uint32_t>(kNumParams)) return false;
    const auto i = static_cast<int32_t>(index);
    const ParameterRow& row = parameterRow(i);
    // Clearing first defines the fields not set below and supplies the terminator that strncpy
    // omits when a name fills its whole count.
    std::memset(&info, 0, sizeof info);
    info.id = index;
    info.flags = kClapParamIsAutomatable;
    std::strncpy(info.name, row.name, sizeof info.name - 1);
    info.minValue = unitValue(i, row.minimum);
    info.maxValue = unitValue(i, row.maximum);
    info.defaultValue = unitValue(i, parameterDefault(i));
    return true;
}

bool valueText(int32_t index, double value, char* text, uint32_t size) {
    if (!isParameterIndex(index) || !text || size == 0) return false;
    char shown[kParameterTextLen + 1];
    ::valueText(index, normalisedValue(index, static_cast<float>(value)), shown);
    const std::string_view s = trimBlanks(shown);
    // size is at least 1 here, so size - 1 cannot wrap. With size 5, "-6.02059" is cut to four
    // characters, "-6.0".
    const std::size_t n = s.size() < size - 1 ? s.size() : size - 1;
    std::memcpy(text, s.data(), n);
    text[n] = '\0';
    return true;
}

bool textValue(int32_t index, const char* text, double& value) {
    float v = 0.0f;
    if (!readValueText(index, text, v)) return false;
    value = unitValue(index, v);
    return true;
}
