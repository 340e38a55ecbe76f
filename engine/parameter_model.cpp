/*
 * Checks the parameter table and factory programs while compiling, then answers two run-time
 * questions from the table: which index a symbol has, and where a value lies in its range.
 */
#include "engine/parameter_model.h"

#include <bit>
#include <cstring>
#include <string_view>

static_assert(kNumPrograms == 4);
static_assert(std::bit_cast<uint32_t>(kFactoryPrograms[0].values[kPanField]) == 0x3EAAAAABu);
static_assert(std::bit_cast<uint32_t>(kFactoryPrograms[2].values[kSideGain]) == 0x3F34FDF4u);

namespace {

constexpr bool symbolsAreDistinct() {
    for (int32_t a = 0; a < kNumParams; ++a) {
        const std::size_t length = std::string_view(kParameterRows[a].symbol).size();
        // A saved state gives a symbol's length in one byte.
        if (length == 0 || length > 255) return false;
        // Starting at a + 1 compares each pair once.
        for (int32_t b = a + 1; b < kNumParams; ++b)
            if (std::string_view(kParameterRows[a].symbol) == kParameterRows[b].symbol) return false;
    }
    return true;
}
static_assert(symbolsAreDistinct(), "a saved state finds each parameter by its symbol");

}  // namespace

int32_t parameterOfSymbol(const char* symbol, std::size_t length) {
    if (!symbol) return -1;
    for (int32_t i = 0; i < kNumParams; ++i) {
        const char* own = kParameterRows[i].symbol;
        // Equal lengths are needed first: symbol may lack a terminator, and "pan" must not match
        // the start of "pan_field".
        if (std::strlen(own) == length && std::memcmp(own, symbol, length) == 0) return i;
    }
    return -1;
}

float clampToRange(int32_t index, float v) {
    const ParameterRow& row = parameterRow(index);
    // NaN fails both comparisons and so reaches the last return.
    if (v < row.minimum) return row.minimum;
    if (v > row.maximum) return row.maximum;
    return v;
}
