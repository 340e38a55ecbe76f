// The plug-in's parameters and factory programs as data, the one table every
// format reads: a row per parameter in index order (its symbol, texts, unit,
// range, display rule and what LV2 hosts show), and the four programs. A
// parameter is added here, and the compiler counts the rows and every
// program's values against kNumParams.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/parameter_ids.h"
#include "engine/parameter_units.h"

// How a value text shows the quantity in the parameter's unit.
enum class ValueDisplay : uint8_t {
    Number,    // float2string of the quantity
    Decibels,  // dB2string of the quantity: 20 log10 of it, "-oo" for none
};

// A labelled position an LV2 host may show beside the port, in the port's unit.
struct ScalePoint {
    float quantity;
    const char* label;
};

constexpr int32_t kMaxScalePoints = 3;

struct ParameterRow {
    const char* symbol;  // the stable key: LV2 port symbol, saved states
    const char* name;    // at most 8 characters
    const char* label;   // the unit as hosts show it, at most 8 characters
    ParameterUnit unit;  // the quantity a normalised value stands for (engine/parameter_units.h)
    ValueDisplay display;
    float minimum;  // normalised range: values typed or read from a state stay in it
    float maximum;
    const char* lv2Unit;  // a term of LV2's units vocabulary, or null for a plain number
    const char* comment;  // what the LV2 port's comment tells the user
    // Only where the labels name what a position does: hosts such as
    // GStreamer's take a port whose points are all whole numbers for a fixed
    // choice among them.
    ScalePoint scalePoints[kMaxScalePoints];
    int32_t numScalePoints;
};

inline constexpr ParameterRow kParameterRows[] = {
    {"swap",
     "SWAP",
     "SWAP",
     ParameterUnit::Plain,
     ValueDisplay::Number,
     0.0f,
     1.0f,
     nullptr,
     "Share of the left/right difference moved across: 0 keeps the channels, 0.5 gives both their mean, "
     "1 exchanges them.",
     {{0.0f, "keep"}, {0.5f, "mean"}, {1.0f, "exchanged"}},
     3},
    {"mid_gain",
     "Mid Gain",
     "dB",
     ParameterUnit::Factor,
     ValueDisplay::Decibels,
     0.0f,
     1.0f,
     "units:coef",
     "Factor on the mid (sum) component, shown as 20 log10 of it in dB: 0 is -oo, 1 is 0 dB, 2 is +6.02 dB.",
     {},
     0},
    {"side_gain",
     "SideGain",
     "dB",
     ParameterUnit::Factor,
     ValueDisplay::Decibels,
     0.0f,
     1.0f,
     "units:coef",
     "Factor on the side (difference) component, shown as 20 log10 of it in dB: 0 is -oo, 1 is 0 dB, 2 is "
     "+6.02 dB.",
     {},
     0},
    {"pan",
     "Pan",
     "pan",
     ParameterUnit::Plain,
     ValueDisplay::Number,
     0.0f,
     1.0f,
     nullptr,
     "Rotation of the stereo image by (v - 0.5) times the field: 0.5 turns nothing, 0 and 1 turn by half the "
     "field one way or the other.",
     {{0.0f, "left"}, {0.5f, "centre"}, {1.0f, "right"}},
     3},
    {"pan_field",
     "PanField",
     "degree",
     ParameterUnit::Degrees,
     ValueDisplay::Number,
     0.0f,
     1.0f,
     "units:degree",
     "Range in degrees that the pan sweeps from 0 to 1, from 45 to 180.",
     {},
     0},
    {"out_level",
     "OutLevel",
     "dB",
     ParameterUnit::Factor,
     ValueDisplay::Decibels,
     0.0f,
     1.0f,
     "units:coef",
     "Output factor, shown as 20 log10 of it in dB: 0 is -oo (silence), 1 is 0 dB, 2 is +6.02 dB.",
     {},
     0},
};
static_assert(sizeof kParameterRows / sizeof kParameterRows[0] == kNumParams, "one row per parameter index");

// Six values in parameter order: made only from exactly kNumParams numbers,
// so a parameter added to the table and forgotten in a program does not
// compile.
struct ProgramValues {
    float values[kNumParams];

    template <class... V>
    constexpr ProgramValues(V... v) : values{static_cast<float>(v)...} {
        static_assert(sizeof...(V) == kNumParams, "a value for every parameter");
    }
    constexpr float operator[](int32_t index) const { return values[index]; }
};

struct FactoryProgram {
    const char* name;  // at most 23 characters
    ProgramValues values;
};

// panField 1/3 spans 90 degrees; 0.707 is the side gain of a pure difference.
// Program 0, Init, gives every parameter its default.
inline constexpr FactoryProgram kFactoryPrograms[] = {
    {"Init", {0.0f, 0.5f, 0.5f, 0.5f, 1.0f / 3.0f, 0.5f}},
    {"L+R", {0.5f, 0.5f, 0.5f, 0.5f, 0.0f, 0.5f}},
    {"L-R", {0.0f, 0.0f, 0.707f, 0.5f, 0.0f, 0.5f}},
    {"LR Swap", {1.0f, 0.5f, 0.5f, 0.5f, 0.0f, 0.5f}},
};
constexpr int32_t kNumPrograms = static_cast<int32_t>(sizeof kFactoryPrograms / sizeof kFactoryPrograms[0]);

// [any] The row of a parameter index (0 <= index < kNumParams).
constexpr const ParameterRow& parameterRow(int32_t index) { return kParameterRows[index]; }

// [any] The normalised default of a parameter index: its Init value.
constexpr float parameterDefault(int32_t index) { return kFactoryPrograms[0].values[index]; }

// [any] The index whose symbol is the first length bytes of symbol; -1 for none.
int32_t parameterOfSymbol(const char* symbol, std::size_t length);

// [any] A normalised value brought into the index's range; NaN stays NaN.
float clampToRange(int32_t index, float v);
