/*
 * Turns a parameter index into the text a host shows, through one constant table whose rows pair
 * fixed strings with a pointer to the field to read and the way to format it. The functions check
 * the index before touching the table and keep no state of their own.
 */
#include "engine/parameter_texts.h"

#include <iterator>

#include "engine/host_text.h"
#include "engine/parameter_ids.h"

namespace {

// How a value text reads the field it shows.
enum class Reading {
    Number,            // float2string of the field
    Decibels,          // dB2string of the field
    DecibelsOfDouble,  // dB2string of twice the field
};

struct ParameterTexts {
    const char* name;
    const char* label;
    RelaxedFloat StereoParameters::*shown;
    Reading reading;
};

using P = StereoParameters;
// The index subscripts this table directly, so rows must stand in parameter order; the assertion
// below catches a missing row, not two swapped ones.
constexpr ParameterTexts kParameterTexts[] = {
    {"SWAP", "SWAP", &P::swapAmount, Reading::Number},
    {"Mid Gain", "dB", &P::midGain, Reading::DecibelsOfDouble},
    {"SideGain", "dB", &P::sideGain, Reading::DecibelsOfDouble},
    {"Pan", "pan", &P::pan, Reading::Number},
    {"PanField", "degree", &P::fieldDegrees, Reading::Number},
    {"OutLevel", "dB", &P::outGain, Reading::Decibels},
};
static_assert(std::size(kParameterTexts) == kNumParams);

}  // namespace

void parameterName(int32_t index, char* text) {
    if (isParameterIndex(index)) copyHostText(text, kParameterTexts[index].name, kParameterTextLen);
}

void parameterLabel(int32_t index, char* text) {
    if (isParameterIndex(index)) copyHostText(text, kParameterTexts[index].label, kParameterTextLen);
}

void parameterDisplay(const StereoParameters& params, int32_t index, char* text) {
    if (!isParameterIndex(index)) return;
    const ParameterTexts& t = kParameterTexts[index];
    const float value = params.*t.shown;
    switch (t.reading) {
        case Reading::Number: float2string(value, text, kParameterTextLen); break;
        case Reading::Decibels: dB2string(value, text, kParameterTextLen); break;
        // A midGain of 0.5 goes in as 1.0, the factor for no change. outGain already holds twice
        // outLevel, so its row uses Decibels.
        case Reading::DecibelsOfDouble: dB2string(2.0f * value, text, kParameterTextLen); break;
    }
}
