// The saved state as bytes: by symbol both ways, the earlier two layouts,
// and whatever bytes a host hands back.
#include "engine/state_codec.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/little_endian.h"
#include "engine/parameter_model.h"
#include "tests/support/float_bits.h"

namespace {

using Bytes = std::vector<unsigned char>;

void word(Bytes& out, uint32_t w) {
    unsigned char b[4];
    putLittleEndian(b, w);
    out.insert(out.end(), b, b + 4);
}

void pair(Bytes& out, const std::string& symbol, float v) {
    out.push_back(static_cast<unsigned char>(symbol.size()));
    out.insert(out.end(), symbol.begin(), symbol.end());
    word(out, std::bit_cast<uint32_t>(v));
}

Bytes header(int32_t program, uint32_t count) {
    Bytes out = {'W', 'd', 'n', 'S'};
    word(out, 1);
    word(out, static_cast<uint32_t>(program));
    word(out, count);
    return out;
}

SavedState sentinel() {
    SavedState s;
    s.program = 77;
    for (float& v : s.values) v = -9.0f;
    return s;
}

void expectDefaults(const SavedState& s, int32_t from) {
    for (int32_t i = from; i < kNumParams; ++i) EXPECT_EQ(bitsOf(s.values[i]), bitsOf(parameterDefault(i))) << i;
}

TEST(StateCodec, RoundTripToTheBit) {
    for (int32_t program : {kNoProgram, 0, 2, kNumPrograms - 1}) {
        SavedState state;
        state.program = program;
        const float values[] = {0.0f, 1.0f, 0.707f, 0.49999997f, 1.0f / 3.0f, 1e-40f};
        std::memcpy(state.values, values, sizeof state.values);
        const Bytes bytes = encodeState(state);
        SavedState read = sentinel();
        ASSERT_TRUE(decodeState(bytes.data(), bytes.size(), read));
        EXPECT_EQ(read.program, program);
        for (int32_t i = 0; i < kNumParams; ++i) EXPECT_EQ(bitsOf(read.values[i]), bitsOf(values[i])) << i;
    }
}

TEST(StateCodec, EveryParameterUnderItsSymbol) {
    SavedState state;
    for (int32_t i = 0; i < kNumParams; ++i) state.values[i] = 0.125f * static_cast<float>(i);
    Bytes expected = header(kNoProgram, kNumParams);
    for (int32_t i = 0; i < kNumParams; ++i) pair(expected, parameterRow(i).symbol, state.values[i]);
    EXPECT_EQ(encodeState(state), expected);
}

TEST(StateCodec, UnknownSymbolsPassedOverMissingOnesKeepTheirDefaults) {
    Bytes bytes = header(1, 4);
    pair(bytes, "width", 0.9f);  // a parameter of a later version
    pair(bytes, "mid_gain", 0.25f);
    pair(bytes, "", 0.3f);
    pair(bytes, "mid_gain_", 0.3f);
    SavedState read = sentinel();
    ASSERT_TRUE(decodeState(bytes.data(), bytes.size(), read));
    EXPECT_EQ(read.program, 1);
    EXPECT_EQ(read.values[kMidGain], 0.25f);
    EXPECT_EQ(bitsOf(read.values[kSwap]), bitsOf(parameterDefault(kSwap)));
    expectDefaults(read, kSideGain);
}

// A value from a state stays within the range; one that is no number leaves
// the default; a program that does not exist is none.
TEST(StateCodec, ValuesInRangeAndFinite) {
    Bytes bytes = header(kNumPrograms, 6);
    pair(bytes, "swap", 1.5f);
    pair(bytes, "mid_gain", -0.25f);
    pair(bytes, "side_gain", NAN);
    pair(bytes, "pan", INFINITY);
    pair(bytes, "pan_field", 0.75f);
    pair(bytes, "pan_field", 0.5f);  // the last of two counts
    SavedState read = sentinel();
    ASSERT_TRUE(decodeState(bytes.data(), bytes.size(), read));
    EXPECT_EQ(read.program, kNoProgram);
    EXPECT_EQ(read.values[kSwap], 1.0f);
    EXPECT_EQ(read.values[kMidGain], 0.0f);
    EXPECT_EQ(read.values[kSideGain], parameterDefault(kSideGain));
    EXPECT_EQ(read.values[kPan], parameterDefault(kPan));
    EXPECT_EQ(read.values[kPanField], 0.5f);
    EXPECT_EQ(read.values[kOutLevel], parameterDefault(kOutLevel));
    for (uint32_t program : {0xFFFFFFFEu, 0x80000000u}) {
        Bytes other = header(static_cast<int32_t>(program), 0);
        ASSERT_TRUE(decodeState(other.data(), other.size(), read));
        EXPECT_EQ(read.program, kNoProgram);
        expectDefaults(read, 0);
    }
}

// Every shorter piece of a state, and a state with a byte more, is refused
// and leaves the state as it was.
TEST(StateCodec, TruncatedOrLongerRefused) {
    SavedState state;
    for (float& v : state.values) v = 0.3f;
    Bytes bytes = encodeState(state);
    bytes.push_back(0);
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        if (size + 1 == bytes.size()) continue;
        SavedState read = sentinel();
        Bytes piece(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size));
        EXPECT_FALSE(decodeState(piece.data(), piece.size(), read)) << size;
        EXPECT_EQ(read.program, 77);
        EXPECT_EQ(read.values[0], -9.0f);
    }
    SavedState read = sentinel();
    EXPECT_FALSE(decodeState(bytes.data(), bytes.size(), read));
    EXPECT_FALSE(decodeState(nullptr, 0, read));
    Bytes huge = header(0, 0xFFFFFFFFu);
    pair(huge, "swap", 0.5f);
    EXPECT_FALSE(decodeState(huge.data(), huge.size(), read)) << "more pairs promised than given";
    Bytes later = encodeState(state);
    later[4] = 2;
    EXPECT_FALSE(decodeState(later.data(), later.size(), read)) << "another version";
    EXPECT_EQ(read.program, 77);
}

// Bytes of no meaning, each read in a buffer of exactly their size (the
// address sanitizer sees any read past it): refused, or values in range.
TEST(StateCodec, GarbageIsSafe) {
    uint32_t seed = 12345;
    const auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
    const Bytes valid = encodeState(SavedState{});
    for (int round = 0; round < 20000; ++round) {
        Bytes bytes;
        if (round % 2) {
            bytes = valid;  // a good state with a few bytes changed
            for (int k = 0; k < 3; ++k) bytes[next() % bytes.size()] = static_cast<unsigned char>(next() >> 24);
            bytes.resize(bytes.size() - next() % 3);
        } else {
            bytes.resize(next() % 80);
            for (unsigned char& b : bytes) b = static_cast<unsigned char>(next() >> 24);
            if (bytes.size() >= 4 && round % 4 == 0) std::memcpy(bytes.data(), "WdnS", 4);
        }
        std::vector<unsigned char> exact(bytes);
        SavedState read = sentinel();
        if (!decodeState(exact.data(), exact.size(), read)) continue;
        EXPECT_TRUE(read.program == kNoProgram || (read.program >= 0 && read.program < kNumPrograms));
        for (int32_t i = 0; i < kNumParams; ++i) {
            EXPECT_TRUE(std::isfinite(read.values[i]));
            EXPECT_GE(read.values[i], parameterRow(i).minimum);
            EXPECT_LE(read.values[i], parameterRow(i).maximum);
        }
    }
}

// The earlier layouts, byte for byte as the CLAP and VST3 modules wrote them.
TEST(StateCodec, ReadsTheEarlierLayouts) {
    const float values[] = {0.5f, 0.0f, 0.707f, 0.25f, 1.0f / 3.0f, 0.75f};
    Bytes clap = {'W', 'd', 'O', 'n', 1, 0, 0, 0};
    for (float v : values) word(clap, bitsOf(v));
    ASSERT_EQ(clap.size(), 32u);
    Bytes vst3 = {'W', 'd', 'n', '3', 1, 0, 0, 0, 2, 0, 0, 0};
    for (float v : values) word(vst3, bitsOf(v));
    ASSERT_EQ(vst3.size(), 36u);
    for (const auto& [bytes, program] : {std::pair{clap, kNoProgram}, std::pair{vst3, 2}}) {
        SavedState read = sentinel();
        ASSERT_TRUE(decodeState(bytes.data(), bytes.size(), read));
        EXPECT_EQ(read.program, program);
        for (int32_t i = 0; i < kNumParams; ++i) EXPECT_EQ(bitsOf(read.values[i]), bitsOf(values[i])) << i;
        // Another size, version or tag of them is none of them.
        for (Bytes changed : {Bytes(bytes.begin(), bytes.end() - 1), bytes}) {
            if (changed.size() == bytes.size()) changed[4] = 2;
            SavedState kept = sentinel();
            EXPECT_FALSE(decodeState(changed.data(), changed.size(), kept));
            EXPECT_EQ(kept.program, 77);
        }
    }
    // Their values as a state's: a NaN leaves the default, 2 is the range's end.
    putLittleEndian(clap.data() + 8, bitsOf(NAN));
    putLittleEndian(clap.data() + 12, bitsOf(2.0f));
    SavedState read = sentinel();
    ASSERT_TRUE(decodeState(clap.data(), clap.size(), read));
    EXPECT_EQ(read.values[kSwap], parameterDefault(kSwap));
    EXPECT_EQ(read.values[kMidGain], 1.0f);
}

}  // namespace
