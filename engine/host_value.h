// A value as it enters from a host: hosts may send anything a double holds,
// and what a parameter keeps must be a value a saved state loads again and
// the kernel can use. Every format that holds a host's values in range reads
// them through these.
#pragma once

#include <cstdint>

// [any] The normalised value to keep for `sent`, a normalised value: held
// within the index's range in double precision (1e300 or -1e39 as floats
// would already be infinities), then taken as a 32-bit float; a negative
// zero is kept as the range's end, zero. False, kept untouched, for NaN and
// the infinities, after which the parameter stays as it was, and for
// another index.
bool normalisedFromHost(int32_t index, double sent, float& kept);

// [any] The same for `sent` a quantity in the index's unit (a factor,
// degrees): held within the quantities of the range's ends in double
// precision, then normalised from the 32-bit float nearest it.
bool quantityFromHost(int32_t index, double sent, float& kept);
