// What the instance tells a host about itself: names, units, value texts,
// identification and pins.
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>

#include "engine/host_text.h"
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

// A whole text that is one finite number, spaces around it allowed; the
// C locale's decimal point whatever the host's locale.
bool parseNumber(const char* text, float& value) {
    const char* end = text + std::strlen(text);
    while (text < end && std::isspace(static_cast<unsigned char>(*text))) ++text;
    while (end > text && std::isspace(static_cast<unsigned char>(end[-1]))) --end;
    // from_chars accepts a minus sign but no plus, so "+0.5" is read from the 0 on.
    if (text < end && *text == '+') ++text;
    const auto result = std::from_chars(text, end, value);
    // An empty text fails with an error code, "0.5x" because reading stops before the end, and
    // "inf" or "nan", which from_chars does accept, at the finite check.
    return result.ec == std::errc() && result.ptr == end && std::isfinite(value);
}

}  // namespace

void Wideon::getParameterName(int32_t index, char* text) { parameterName(index, text); }

void Wideon::getParameterLabel(int32_t index, char* label) { parameterLabel(index, label); }

void Wideon::getParameterDisplay(int32_t index, char* text) { parameterDisplay(params, index, text); }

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
