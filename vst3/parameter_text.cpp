#include "vst3/parameter_text.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>

#include "engine/parameter_ids.h"
#include "engine/parameter_texts.h"
#include "engine/parameter_units.h"
#include "engine/stereo_parameters.h"
#include "engine/wideon_program.h"
#include "vst3/factory_programs.h"
#include "vst3/utf16_text.h"

namespace vst3 {

namespace {

bool isSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// One finite number, in the C locale whatever the host's, and nothing else
// but spaces.
bool parseNumber(const char* text, const char* end, double& number) {
    while (text < end && isSpace(*text)) ++text;
    while (end > text && isSpace(end[-1])) --end;
    if (text < end && *text == '+') ++text;
    const auto result = std::from_chars(text, end, number);
    return result.ec == std::errc() && result.ptr == end && std::isfinite(number);
}

// The engine's value text for the normalised value v, as a number; NaN for
// a text that is none ("-oo").
double shownNumber(int32_t index, float v) {
    StereoParameters params;
    WideonProgram record;
    applyParameter(params, record, index, v);
    char text[kParameterTextLen + 1] = {};
    parameterDisplay(params, index, text);
    double number = 0.0;
    return parseNumber(text, text + std::strlen(text), number) ? number : std::nan("");
}

// The value texts cut digits off rather than round, so the float nearest
// the typed number may show a text one step beside it. Of the floats a few
// steps either way, the one whose text is nearest the number is taken, the
// nearest to v among equals: a text the controller wrote reads back as a
// value that shows it again.
float nearestShowing(int32_t index, float v, double number) {
    constexpr int kSteps = 8;
    float best = v;
    double bestError = std::fabs(shownNumber(index, v) - number);
    for (int k = 1; k <= kSteps && bestError > 0.0; ++k) {
        for (float toward : {INFINITY, -INFINITY}) {
            float candidate = v;
            for (int i = 0; i < k; ++i) candidate = std::nextafter(candidate, toward);
            const double error = std::fabs(shownNumber(index, candidate) - number);
            if (error < bestError) best = candidate, bestError = error;
        }
    }
    return best;
}

}  // namespace

bool textOfValue(int32_t index, ParamValue v, TChar* out) {
    if (index == static_cast<int32_t>(kProgramParam)) {
        copyUtf16(out, factoryPrograms().names[programOfValue(v)]);
        return true;
    }
    if (!isParameterIndex(index)) return false;
    StereoParameters params;
    WideonProgram record;
    applyParameter(params, record, index, static_cast<float>(v));
    char text[kParameterTextLen + 1] = {};
    parameterDisplay(params, index, text);
    copyUtf16(out, text);
    return true;
}

bool valueOfText(int32_t index, const TChar* text, ParamValue& value) {
    if (index == static_cast<int32_t>(kProgramParam)) {
        char name[kProgramNameSize];
        if (!text || !readAscii(text, name, sizeof name)) return false;
        const FactoryPrograms table = factoryPrograms();
        for (int32_t k = 0; k < kNumPrograms; ++k)
            if (std::strcmp(name, table.names[k]) == 0) {
                value = valueOfProgram(k);
                return true;
            }
        return false;
    }
    if (!isParameterIndex(index) || !text) return false;
    char ascii[128];
    if (!readAscii(text, ascii, sizeof ascii)) return false;
    const char* end = ascii + std::strlen(ascii);
    // The unit's label after the number, as the host shows it beside the text.
    char label[kParameterTextLen + 1] = {};
    parameterLabel(index, label);
    const size_t labelLen = std::strlen(label);
    while (end > ascii && isSpace(end[-1])) --end;
    if (static_cast<size_t>(end - ascii) > labelLen && std::strncmp(end - labelLen, label, labelLen) == 0)
        end -= labelLen;

    const ParameterUnit unit = parameterUnit(index);
    const char* start = ascii;
    while (start < end && isSpace(*start)) ++start;
    if (unit == ParameterUnit::Factor && end - start >= 3 && std::strncmp(start, "-oo", 3) == 0) {
        const char* rest = start + 3;
        while (rest < end && isSpace(*rest)) ++rest;
        if (rest != end) return false;
        value = 0.0;
        return true;
    }
    double number = 0.0;
    if (!parseNumber(ascii, end, number)) return false;
    float v = 0.0f;
    switch (unit) {
        case ParameterUnit::Plain: v = static_cast<float>(number); break;
        // The text is 20 log10 of the factor, computed in double.
        case ParameterUnit::Factor:
            v = normalisedValue(index, static_cast<float>(std::pow(10.0, number / 20.0)));
            break;
        case ParameterUnit::Degrees: v = normalisedValue(index, static_cast<float>(number)); break;
    }
    if (!std::isfinite(v)) return false;
    value = nearestShowing(index, v, number);
    return true;
}

}  // namespace vst3
