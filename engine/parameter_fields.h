// Which named field holds each parameter's normalised value, in one place for
// every record that keeps the six values under the same names (the live
// parameters and the programs).
#pragma once

#include <array>

#include "engine/parameter_ids.h"
#include "engine/relaxed_float.h"

template <class Record>
using ParameterFields = std::array<RelaxedFloat Record::*, kNumParams>;

// [any] The field of Record for each parameter index.
template <class Record>
constexpr ParameterFields<Record> parameterFields() {
    ParameterFields<Record> fields{};
    fields[kSwap] = &Record::swapAmount;
    fields[kMidGain] = &Record::midGain;
    fields[kSideGain] = &Record::sideGain;
    fields[kPan] = &Record::pan;
    fields[kPanField] = &Record::panField;
    fields[kOutLevel] = &Record::outLevel;
    return fields;
}

// [any] Whether every index has its field: a parameter added to the ids but
// not here would be a null member for the setter.
template <class Record>
constexpr bool everyParameterHasAField() {
    for (auto field : parameterFields<Record>())
        if (field == nullptr) return false;
    return true;
}
