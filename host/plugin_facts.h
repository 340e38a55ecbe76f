// Everything `vsthost info` reports about a plug-in, gathered once so the
// text and the JSON forms say the same.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/common/plugin_loader.h"

namespace vsthost {

struct ParameterEnd {
    std::string display;
    std::string label;
};

struct ParameterFacts {
    std::string name;
    std::string label;
    std::string display;
    float value;
    // The display at 0 and at 1: the range in the parameter's own units.
    ParameterEnd low;
    ParameterEnd high;
};

struct ProgramFacts {
    std::optional<std::string> name;   // none when the plug-in does not say
    std::vector<ParameterEnd> values;  // each parameter's display and label in this program
};

struct PluginFacts {
    std::string path;
    AEffect record;  // a copy of the fields; its pointers are not for calling
    std::string effectName;
    std::string vendor;
    std::string product;
    intptr_t vendorVersion;
    intptr_t vstVersion;
    intptr_t category;
    std::vector<ParameterFacts> parameters;
    std::vector<ProgramFacts> programs;
    intptr_t currentProgram;
};

// A plug-in's counts are its own word: 4096 parameters and 20,000 programs
// would be 82 million texts. Info lists at most these, the first ones, and
// says so; the record still shows the counts announced.
constexpr int32_t kMostParametersListed = 1024;
constexpr int32_t kMostProgramsListed = 128;

// [main] Asks the opened plug-in about its first parameters and programs
// (as many as the limits above allow). Each parameter is set to 0 and 1 to read
// its range, each program selected to read its values; the values and the
// program that were current are set again afterwards.
PluginFacts gatherFacts(const Plugin& plugin, const std::string& path);

}  // namespace vsthost
