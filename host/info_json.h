// `vsthost info --json`: the same facts as the text, as one JSON document.
#pragma once

#include <string>

#include "host/plugin_facts.h"

namespace vsthost {

// The document, newline-terminated. Keys: plugin, magic, uniqueID (the
// four-character texts), uniqueIDNumber, version, numPrograms, numParams,
// numInputs, numOutputs, flags (the number), flagNames (an array),
// initialDelay, ioRatio, effectName, vendor, product, vendorVersion,
// vstVersion, category, categoryName, parametersListed and programsListed
// (how many of the counts announced were read), mostParametersListed and
// mostProgramsListed (the limits), parameters (index, name, label,
// display, value, low and high: {display, label}), programs (index, name or
// null, values: [{display, label}] per parameter), currentProgram.
std::string infoJson(const PluginFacts& facts);

}  // namespace vsthost
