/*
 * Checks the functions that write text into a host's fixed-size buffer. Each case goes through
 * writtenText(), which hands the function a buffer filled with a marker byte, checks which bytes
 * were changed and returns the text for comparison with the expected one. The tables concentrate
 * on where texts are cut and on zeros, infinities and NaN.
 */
#include "engine/host_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace {

// Neither zero nor part of any expected text, so an untouched byte can be told from a terminator
// or a written character.
constexpr char kSentinel = 0x7F;

// Writes into a buffer of sentinels and checks the host-text rule: at most
// maxLen characters, zeros up to maxLen, a terminator at maxLen, nothing beyond.
template <typename Write>
std::string writtenText(int32_t maxLen, Write write) {
    // maxLen must stay below 80, so that the terminator and some marker bytes after it fit.
    char buffer[80];
    std::memset(buffer, kSentinel, sizeof buffer);
    write(buffer);
    const size_t length = std::strlen(buffer);
    EXPECT_LE(length, static_cast<size_t>(maxLen));
    // For "SWAP" with a limit of 8, bytes 4 to 8 must be zero and bytes 9 to 79 untouched.
    for (int32_t i = static_cast<int32_t>(length); i <= maxLen; ++i) EXPECT_EQ(buffer[i], 0) << "byte " << i;
    for (size_t i = static_cast<size_t>(maxLen) + 1; i < sizeof buffer; ++i)
        EXPECT_EQ(buffer[i], kSentinel) << "byte " << i << " past the buffer";
    return buffer;
}

struct TextCase {
    float value;
    const char* expected;
};

TEST(HostText, Float2stringTruncatesToEightCharacters) {
    const float inf = std::numeric_limits<float>::infinity();
    // Digits are cut, not rounded: 0.7f is really 0.69999998..., so it reads 0.699999. The sign
    // takes one of the eight places, and -1e-20f keeps it while -0.0f does not.
    const TextCase cases[] = {
        {0.5f, "0.500000"},
        {0.7f, "0.699999"},
        {90.0f, "90.00000"},
        {180.0f, "180.0000"},
        {45.0f, "45.00000"},
        {0.0f, "0.000000"},
        {-0.0f, "0.000000"},
        {1.0f / 3.0f, "0.333333"},
        {-0.25f, "-0.25000"},
        {6.0205999f, "6.020599"},
        {-6.0205999f, "-6.02059"},
        {1e-20f, "0.000000"},
        {-1e-20f, "-0.00000"},
        {1e-45f, "0.000000"},
        {999999.875f, "999999.8"},
        {-999999.0f, "-999999."},
        {123456.7f, "123456.7"},
        // Beyond the fixed form: exponent texts that still fit eight characters.
        {1e6f, "1.00e+06"},
        {-1234567.0f, "-1.2e+06"},
        {3.4e38f, "3.40e+38"},
        {-3.4e38f, "-3.4e+38"},
        {inf, "inf"},
        {-inf, "-inf"},
        {std::nanf(""), "nan"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(writtenText(8, [&](char* t) { float2string(c.value, t, 8); }), c.expected);
    }
}

TEST(HostText, Db2stringIsRelativeToOne) {
    // The value is 20 * log10(x): 2 gives 6.0205999, cut to 6.020599. Zero and negative inputs,
    // which have no logarithm, read "-oo".
    const TextCase cases[] = {
        {1.0f, "0.000000"},     {2.0f, "6.020599"},   {0.5f, "-6.02059"},
        {3.0f, "9.542425"},     {0.0f, "-oo"},        {-1.0f, "-oo"},
        {-0.0f, "-oo"},         {1e-45f, "-897.069"}, {std::numeric_limits<float>::infinity(), "inf"},
        {std::nanf(""), "nan"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(writtenText(8, [&](char* t) { dB2string(c.value, t, 8); }), c.expected);
    }
}

TEST(HostText, CopyWritesExactlyLimitPlusOneBytes) {
    struct CopyCase {
        const char* source;
        int32_t maxLen;
        const char* expected;
    };
    // The limit excludes the terminator, so a limit of 0 still writes one byte. A cut may leave a
    // trailing space, and a null source counts as empty text.
    const CopyCase cases[] = {
        {"SWAP", 8, "SWAP"},
        {"Mid Gain", 8, "Mid Gain"},
        {"far too long a name", 8, "far too "},
        {"", 8, ""},
        {"wideon (Optimized)", 32, "wideon (Optimized)"},
        {"abc", 0, ""},
        {nullptr, 8, ""},
    };
    for (const CopyCase& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(writtenText(c.maxLen, [&](char* t) { copyHostText(t, c.source, c.maxLen); }), c.expected);
    }
}

}  // namespace
