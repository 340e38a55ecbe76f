// Texts handed to a host: every buffer a host passes holds a limit N plus one
// byte, and hosts read all N + 1 of them.
#pragma once

#include <cstdint>

// [any] Copies at most maxLen characters of src (a terminated string) into
// text, zero-fills up to maxLen bytes and writes a terminator at position
// maxLen: exactly maxLen + 1 bytes are written, never more.
void copyHostText(char* text, const char* src, int32_t maxLen);

// [any] A value text of exactly maxLen characters (8 for hosts): "-" if
// negative, the integer digits, "." and the fraction digits truncated (not
// rounded) to fill the width, from the exact value of the float. Magnitudes of
// a million or more are written in exponent form ("1.23e+06"), infinities as
// "inf"/"-inf" and NaN as "nan". Written by the rule of copyHostText.
void float2string(float value, char* text, int32_t maxLen);

// [any] A level in decibels: "-oo" for 0 or less, else 20 log10(value),
// computed in double and rounded to float, written by float2string.
void dB2string(float value, char* text, int32_t maxLen);
