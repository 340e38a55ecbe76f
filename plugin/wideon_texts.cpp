// What the instance tells a host about itself: names, units, value texts,
// identification and pins.
#include <cstring>

#include "engine/host_text.h"
#include "engine/number_text.h"
#include "engine/parameter_texts.h"
#include "engine/pin_names.h"
#include "engine/product_names.h"
#include "plugin/wideon.h"

namespace {

// The engine's text functions write straight into the host's buffers, so their length limit must
// be the one the host allows for.
static_assert(kParameterTextLen == kVstMaxParamStrLen);

// The table's length is deduced from the argument, so the index check follows the table when pins
// are added.
template <size_t N>
bool describePin(const PinNames (&pins)[N], int32_t index, VstPinProperties* properties) {
    if (index < 0 || index >= static_cast<int32_t>(N)) return false;
    // Clears the fields not set below, so the host reads no leftover bytes.
    std::memset(properties, 0, sizeof *properties);
    // One byte less than the array leaves room for the terminating zero.
    copyHostText(properties->label, pins[index].name, sizeof properties->label - 1);
    copyHostText(properties->shortLabel, pins[index].shortName, sizeof properties->shortLabel - 1);
    properties->flags = kVstPinIsActive | kVstPinIsStereo;
    properties->arrangementType = kSpeakerArrStereo;
    return true;
}

}  // namespace

void Wideon::getParameterName(int32_t index, char* text) { parameterName(index, text); }

void Wideon::getParameterLabel(int32_t index, char* label) { parameterLabel(index, label); }

void Wideon::getParameterDisplay(int32_t index, char* text) { parameterDisplay(params, index, text); }

// A host's generic editor types the normalised value itself, as the host
// sends it; the quantity in the unit is a text the other formats read.
bool Wideon::string2parameter(int32_t index, char* text) {
    float value;
    if (!isParameterIndex(index) || !text || !parseNumber(text, value)) return false;
    setParameter(index, value);
    return true;
}

bool Wideon::getEffectName(char* name) {
    copyHostText(name, kEffectName, kVstMaxEffectNameLen);
    return true;
}

bool Wideon::getVendorString(char* text) {
    copyHostText(text, kVendor, kVstMaxVendorStrLen);
    return true;
}

bool Wideon::getProductString(char* text) {
    copyHostText(text, kEffectName, kVstMaxProductStrLen);
    return true;
}

int32_t Wideon::getVendorVersion() { return kVstVendorVersion; }

bool Wideon::getInputProperties(int32_t index, VstPinProperties* properties) {
    return describePin(kInputPinNames, index, properties);
}

bool Wideon::getOutputProperties(int32_t index, VstPinProperties* properties) {
    return describePin(kOutputPinNames, index, properties);
}
