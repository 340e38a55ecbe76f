/*
 * Keeps the values a panel shows and passes the user's gestures on to the format. A new value
 * comes in directly through show, or as a bit in stale, which other threads may set. When the
 * panel asks for a marked row, current reads it from the format, so after construction values is
 * written on the window thread alone.
 */
#include "editor/shown_parameters.h"

#include "engine/parameter_model.h"
#include "engine/parameter_texts.h"
#include "engine/value_text.h"

ShownParameters::ShownParameters(EditorFormat& format) : format(format) {
    // The panel member is already built here, so its constructor must not ask for values.
    for (int32_t i = 0; i < kNumParams; ++i) values[i] = parameterDefault(i);
}

// The panel closes before the values it shows go.
ShownParameters::~ShownParameters() { gui.close(); }

void ShownParameters::show(int32_t index, float value) {
    if (!isParameterIndex(index)) return;
    // A bit already set in stale stays, so the next current replaces this value with the format's.
    values[index] = value;
    gui.parameterChanged(index);
}

void ShownParameters::changed(int32_t index) {
    if (!isParameterIndex(index)) return;
    stale.fetch_or(1u << index, std::memory_order_acq_rel);
    // Comes after the stale bit: a panel told first could draw the old value and not ask again.
    gui.parameterChanged(index);
}

void ShownParameters::allChanged() {
    for (int32_t i = 0; i < kNumParams; ++i) changed(i);
}

float ShownParameters::current(int32_t index) {
    // A change after the bit was taken sets it again and is read next time.
    const uint32_t bit = 1u << index;
    // With rows 0 and 2 marked stale is 5; asking for row 2 leaves 1, and 5 & 4 is nonzero, so the
    // format is read.
    if (stale.fetch_and(~bit, std::memory_order_acq_rel) & bit) values[index] = format.currentValue(index);
    return values[index];
}

void ShownParameters::beginEdit(int32_t index) {
    if (isParameterIndex(index)) format.beginEdit(index);
}

void ShownParameters::setParameterByUser(int32_t index, float value) {
    if (!isParameterIndex(index)) return;
    show(index, format.performEdit(index, value));
}

void ShownParameters::endEdit(int32_t index) {
    if (isParameterIndex(index)) format.endEdit(index);
}

float ShownParameters::getParameter(int32_t index) { return isParameterIndex(index) ? current(index) : 0.0f; }

void ShownParameters::getParameterName(int32_t index, char* text) { parameterName(index, text); }

void ShownParameters::getParameterDisplay(int32_t index, char* text) {
    if (isParameterIndex(index)) valueText(index, current(index), text);
}
