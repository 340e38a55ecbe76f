#include "engine/parameter_texts.h"

#include <iterator>

#include "engine/host_text.h"
#include "engine/parameter_ids.h"

namespace {

struct ParameterTexts {
    const char* name;
    const char* label;
};

constexpr ParameterTexts kParameterTexts[] = {
    {"SWAP", "SWAP"}, {"Mid Gain", "dB"},     {"SideGain", "dB"},
    {"Pan", "pan"},   {"PanField", "degree"}, {"OutLevel", "dB"},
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
    switch (index) {
        case kSwap: float2string(params.swapAmount, text, kParameterTextLen); break;
        case kMidGain: dB2string(2.0f * params.midGain, text, kParameterTextLen); break;
        case kSideGain: dB2string(2.0f * params.sideGain, text, kParameterTextLen); break;
        case kPan: float2string(params.pan, text, kParameterTextLen); break;
        case kPanField: float2string(params.fieldDegrees, text, kParameterTextLen); break;
        case kOutLevel: dB2string(params.outGain, text, kParameterTextLen); break;
        default: break;
    }
}
