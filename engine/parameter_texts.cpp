/*
 * Names and units come from the parameter table and the value text from the live parameters.
 */
#include "engine/parameter_texts.h"

#include "engine/host_text.h"
#include "engine/parameter_ids.h"
#include "engine/parameter_model.h"
#include "engine/value_text.h"

void parameterName(int32_t index, char* text) {
    // parameterRow indexes the table unchecked, so the index is tested before the call.
    if (isParameterIndex(index)) copyHostText(text, parameterRow(index).name, kParameterTextLen);
}

void parameterLabel(int32_t index, char* text) {
    if (isParameterIndex(index)) copyHostText(text, parameterRow(index).label, kParameterTextLen);
}

void parameterDisplay(const StereoParameters& params, int32_t index, char* text) {
    valueText(index, readParameter(params, index), text);
}
