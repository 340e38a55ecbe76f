/*
 * Formats floats and decibel levels as text of limited width and pads the result with zeros.
 * dB2string converts a level and passes it to float2string, which handles NaN and infinity, then
 * picks fixed or exponent form. Both forms write into a local buffer, and copyHostText alone
 * touches the caller's memory. Fixed form uses integer arithmetic on the float's exact bits, so
 * its digits are truncated, while exponent form rounds.
 */
#include "engine/host_text.h"

#include <charconv>
#include <cmath>
#include <cstring>

void copyHostText(char* text, const char* src, int32_t maxLen) {
    if (!text || maxLen < 0) return;
    int32_t n = 0;
    if (src) {
        while (n < maxLen && src[n] != '\0') {
            text[n] = src[n];
            ++n;
        }
    }
    // With maxLen 8 and "inf", n is 3 and six bytes are cleared, positions 3 to 8.
    std::memset(text + n, 0, static_cast<size_t>(maxLen - n) + 1);
}

namespace {

constexpr int kMaxWidth = 32;

// The float's exact value as mantissa * 2^exponent, mantissa below 2^24.
struct ExactFloat {
    uint64_t mantissa;
    int exponent;
};

ExactFloat decompose(float magnitude) {
    uint32_t bits;
    std::memcpy(&bits, &magnitude, sizeof bits);
    const int biased = static_cast<int>((bits >> 23) & 0xFF);
    const uint64_t fraction = bits & 0x7FFFFF;
    // Subnormals have no implicit leading bit. For normal values such as 1.0, biased is 127,
    // giving 2^23 * 2^-23.
    if (biased == 0) return {fraction, -149};
    return {fraction | (1u << 23), biased - 150};
}

// floor(magnitude * 10^digits), exactly; magnitude below a million and
// digits at most 7 keep every intermediate below 2^48.
uint64_t scaledTruncated(float magnitude, int digits) {
    uint64_t scale = 1;
    for (int i = 0; i < digits; ++i) scale *= 10;
    const ExactFloat f = decompose(magnitude);
    if (f.exponent >= 0) return (f.mantissa << f.exponent) * scale;
    const int shift = -f.exponent;
    // The product is below 2^48, so the result is already 0 here, and shifting by 64 or more would
    // be undefined.
    if (shift >= 60) return 0;
    return (f.mantissa * scale) >> shift;
}

int integerDigits(float magnitude) {
    int digits = 1;
    // Infinity would never leave this loop, so float2string handles it first.
    for (double limit = 10.0; magnitude >= limit; limit *= 10.0) ++digits;
    return digits;
}

void formatExponent(float value, char* out, int width) {
    // Width for the sign, "d.", "e+dd": what is left goes to the precision.
    const int precision = width - (value < 0 ? 7 : 6);
    auto result = std::to_chars(out, out + width, value, std::chars_format::scientific, precision > 0 ? precision : 0);
    if (result.ec != std::errc()) {
        std::strcpy(out, value < 0 ? "-big" : "big");
        return;
    }
    *result.ptr = '\0';
}

void formatFixed(float value, char* out, int width) {
    const bool negative = value < 0;
    const float magnitude = std::fabs(value);
    const int intDigits = integerDigits(magnitude);
    // At width 8, -12.5 leaves 8 - 1 - 2 - 1 = 4 digits: "-12.5000". The caller's width test keeps
    // this from going negative.
    int fracDigits = width - (negative ? 1 : 0) - intDigits - 1;
    if (fracDigits > 7) fracDigits = 7;
    uint64_t pow10 = 1;
    for (int i = 0; i < fracDigits; ++i) pow10 *= 10;
    const uint64_t scaled = scaledTruncated(magnitude, fracDigits);

    char* p = out;
    if (negative) *p++ = '-';
    p = std::to_chars(p, out + kMaxWidth, scaled / pow10).ptr;
    *p++ = '.';
    uint64_t fraction = scaled % pow10;
    // Filling from the right keeps leading zeros: 49999 in six places becomes "049999".
    for (int i = fracDigits - 1; i >= 0; --i) {
        p[i] = static_cast<char>('0' + fraction % 10);
        fraction /= 10;
    }
    p[fracDigits] = '\0';
}

}  // namespace

void float2string(float value, char* text, int32_t maxLen) {
    char out[kMaxWidth + 8] = {};
    const int width = maxLen < kMaxWidth ? static_cast<int>(maxLen) : kMaxWidth;
    if (std::isnan(value)) {
        std::strcpy(out, "nan");
    } else if (std::isinf(value)) {
        std::strcpy(out, value < 0 ? "-inf" : "inf");
    } else if (std::fabs(value) >= 1e6f || integerDigits(std::fabs(value)) + (value < 0 ? 2 : 1) > width) {
        formatExponent(value, out, width);
    } else {
        formatFixed(value, out, width);
    }
    copyHostText(text, out, maxLen);
}

void dB2string(float value, char* text, int32_t maxLen) {
    // NaN fails this comparison and comes out as "nan".
    if (value <= 0) {
        copyHostText(text, "-oo", maxLen);
        return;
    }
    float2string(static_cast<float>(20.0 * std::log10(static_cast<double>(value))), text, maxLen);
}
