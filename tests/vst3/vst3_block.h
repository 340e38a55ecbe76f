// A host's process call for one block of 32-bit floats through the main
// buses, one each way: the call's data, which the test may change further
// before it passes it on.
#pragma once

#include <cstdint>

#include "tests/vst3/vst3_test_host.h"

namespace vst3test {

// `changes` the host's parameter changes, `told` the list for the plug-in's
// own; either may be null.
inline ProcessData mainBusBlock(AudioBusBuffers& in, AudioBusBuffers& out, int32_t frames,
                                IParameterChanges* changes = nullptr, IParameterChanges* told = nullptr) {
    ProcessData data{};
    data.symbolicSampleSize = kSample32;
    data.numSamples = frames;
    data.numInputs = data.numOutputs = 1;
    data.inputs = &in;
    data.outputs = &out;
    data.inputParameterChanges = changes;
    data.outputParameterChanges = told;
    return data;
}

}  // namespace vst3test
