// The stereo audio pins' names, as the VST pins and the LV2 audio ports show
// them: left then right, inputs and outputs alike; and the names of the two
// pairs, as the formats that group pins in buses (CLAP's audio ports, VST3's
// buses) show them.
#pragma once

struct PinNames {
    const char* name;
    const char* shortName;
};

constexpr PinNames kInputPinNames[] = {{"Left In", "L In"}, {"Right In", "R In"}};
constexpr PinNames kOutputPinNames[] = {{"Left Out", "L Out"}, {"Right Out", "R Out"}};

constexpr const char* kInputBusName = "Stereo In";
constexpr const char* kOutputBusName = "Stereo Out";
