// The stereo audio pins' names, as the VST pins and the LV2 audio ports show
// them: left then right, inputs and outputs alike.
#pragma once

struct PinNames {
    const char* name;
    const char* shortName;
};

constexpr PinNames kInputPinNames[] = {{"Left In", "L In"}, {"Right In", "R In"}};
constexpr PinNames kOutputPinNames[] = {{"Left Out", "L Out"}, {"Right Out", "R Out"}};
