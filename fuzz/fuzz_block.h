// One stereo block for a process call, from the fuzzer's input: a shape
// byte, then eight samples of any bit pattern repeated through the block.
// Each channel is exactly as long as the block, so the sanitizer sees a
// read or write past its end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "fuzz/fuzz_input.h"

class FuzzBlock {
public:
    FuzzBlock(FuzzInput& in, std::size_t frames) : shape(in.byte()) {
        const bool inPlace = (shape & 1) != 0;
        float pattern[8];
        for (float& sample : pattern) sample = in.anyFloat();
        for (auto& channel : channels) channel.reset(new float[frames]);
        for (std::size_t i = 0; i < frames; ++i) channels[0][i] = pattern[i % 8], channels[1][i] = pattern[(i + 3) % 8];
        inputs[0] = channels[0].get();
        inputs[1] = channels[1].get();
        outputs[0] = inPlace ? inputs[0] : channels[2].get();
        outputs[1] = inPlace ? inputs[1] : channels[3].get();
    }

    FuzzBlock(const FuzzBlock&) = delete;
    FuzzBlock& operator=(const FuzzBlock&) = delete;

    // Bit 0: the outputs are the inputs. The other bits are the caller's.
    const uint8_t shape;
    float* inputs[2];
    float* outputs[2];

private:
    std::unique_ptr<float[]> channels[4];
};
