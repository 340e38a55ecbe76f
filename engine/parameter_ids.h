// Parameter indices: the same number is the editor row and the slider's tag.
#pragma once

#include <cstdint>

enum WideonParameter : int32_t {
    kSwap = 0,
    kMidGain,
    kSideGain,
    kPan,
    kPanField,
    kOutLevel,
    kNumParams
};

// [any]
constexpr bool isParameterIndex(int32_t index) { return index >= 0 && index < kNumParams; }
