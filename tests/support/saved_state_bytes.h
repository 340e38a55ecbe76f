// Saved states written byte for byte, as a test hands them to a module:
// the state by symbol every format saves now, and the CLAP and VST3
// modules' earlier fixed layouts, which they still read. All little-endian.
#pragma once

#include <bit>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

using StateBytes = std::vector<unsigned char>;

// The first six parameters' symbols, in index order: what states name them by.
inline const char* const kStateSymbols[] = {"swap", "mid_gain", "side_gain", "pan", "pan_field", "out_level"};
constexpr int kStateValues = 6;
constexpr int32_t kStateNoProgram = -1;

inline void putStateWord(StateBytes& out, uint32_t word) {
    for (int b = 0; b < 4; ++b) out.push_back(static_cast<unsigned char>(word >> (8 * b)));
}

// "WdnS" | version | program | count | (symbol length, symbol, float32) pairs.
inline StateBytes symbolState(int32_t program, const std::vector<std::pair<std::string, float>>& pairs,
                              uint32_t version = 1) {
    StateBytes out = {'W', 'd', 'n', 'S'};
    putStateWord(out, version);
    putStateWord(out, static_cast<uint32_t>(program));
    putStateWord(out, static_cast<uint32_t>(pairs.size()));
    for (const auto& [symbol, value] : pairs) {
        out.push_back(static_cast<unsigned char>(symbol.size()));
        out.insert(out.end(), symbol.begin(), symbol.end());
        putStateWord(out, std::bit_cast<uint32_t>(value));
    }
    return out;
}

// The six values under their symbols, in index order, as the modules save them.
inline StateBytes symbolState(int32_t program, const float (&values)[kStateValues]) {
    std::vector<std::pair<std::string, float>> pairs;
    for (int i = 0; i < kStateValues; ++i) pairs.emplace_back(kStateSymbols[i], values[i]);
    return symbolState(program, pairs);
}

// A whole state by symbol of more than `size` bytes, all of them pairs of
// parameters no version has.
inline StateBytes stateLongerThan(std::size_t size) {
    std::vector<std::pair<std::string, float>> pairs;
    for (std::size_t bytes = 16; bytes <= size; bytes += 1 + 255 + 4) pairs.emplace_back(std::string(255, 'x'), 0.5f);
    return symbolState(0, pairs);
}

// The CLAP module's earlier state: "WdOn" | version | six float32 (32 bytes).
inline StateBytes clapFixedState(const float (&values)[kStateValues], uint32_t version = 1) {
    StateBytes out = {'W', 'd', 'O', 'n'};
    putStateWord(out, version);
    for (float v : values) putStateWord(out, std::bit_cast<uint32_t>(v));
    return out;
}

// The VST3 module's earlier state: "Wdn3" | version | program | six float32 (36 bytes).
inline StateBytes vst3FixedState(uint32_t program, const float (&values)[kStateValues], uint32_t version = 1) {
    StateBytes out = {'W', 'd', 'n', '3'};
    putStateWord(out, version);
    putStateWord(out, program);
    for (float v : values) putStateWord(out, std::bit_cast<uint32_t>(v));
    return out;
}

}  // namespace testsupport
