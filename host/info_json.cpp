/*
 * Turns the gathered facts into one JSON object by calling a JsonWriter in the order the keys
 * should appear. The helpers write into whatever object is open when they are called, so infoJson
 * opens the outermost one, the helpers add their keys and nested containers, and infoJson closes
 * it before taking the text. Nothing is asked of the plug-in here; the counts and values are those
 * already in PluginFacts.
 */
#include "host/info_json.h"

#include <sstream>

#include "host/effect_names.h"
#include "host/common/four_char.h"
#include "host/common/json_writer.h"

namespace vsthost {
namespace {

void field(JsonWriter& json, const char* name, const std::string& text) {
    json.key(name);
    json.value(text);
}

// Integers of other widths convert to int64_t here. A float would convert too and lose its
// fraction (0.5 becomes 0), so ioRatio and the parameter values call json.value with a double
// instead.
void field(JsonWriter& json, const char* name, int64_t number) {
    json.key(name);
    json.value(number);
}

void end(JsonWriter& json, const char* name, const ParameterEnd& value) {
    json.key(name);
    json.beginObject();
    field(json, "display", value.display);
    field(json, "label", value.label);
    json.endObject();
}

// Opens no object of its own, so these keys land beside "plugin" at the top level.
void record(JsonWriter& json, const AEffect& effect) {
    field(json, "magic", fourCharText(effect.magic));
    field(json, "uniqueID", fourCharText(effect.uniqueID));
    field(json, "uniqueIDNumber", effect.uniqueID);
    field(json, "version", effect.version);
    field(json, "numPrograms", effect.numPrograms);
    field(json, "numParams", effect.numParams);
    field(json, "numInputs", effect.numInputs);
    field(json, "numOutputs", effect.numOutputs);
    field(json, "flags", effect.flags);
    json.key("flagNames");
    json.beginArray();
    // The names arrive as one text, and >> splits it at whitespace, one array element per word; a
    // blank text gives an empty array.
    std::istringstream names(flagNames(effect.flags));
    for (std::string name; names >> name;) {
        json.value(name);
    }
    json.endArray();
    field(json, "initialDelay", effect.initialDelay);
    json.key("ioRatio");
    json.value(static_cast<double>(effect.ioRatio));
}

void parameters(JsonWriter& json, const PluginFacts& facts) {
    json.key("parameters");
    json.beginArray();
    for (std::size_t i = 0; i < facts.parameters.size(); ++i) {
        const ParameterFacts& p = facts.parameters[i];
        json.beginObject();
        field(json, "index", static_cast<int64_t>(i));
        field(json, "name", p.name);
        field(json, "label", p.label);
        field(json, "display", p.display);
        json.key("value");
        // Widening is exact but shows the float's own error: a stored 0.1f prints as
        // 0.10000000149011612.
        json.value(static_cast<double>(p.value));
        end(json, "low", p.low);
        end(json, "high", p.high);
        json.endObject();
    }
    json.endArray();
}

void programs(JsonWriter& json, const PluginFacts& facts) {
    json.key("programs");
    json.beginArray();
    for (std::size_t i = 0; i < facts.programs.size(); ++i) {
        const ProgramFacts& program = facts.programs[i];
        json.beginObject();
        field(json, "index", static_cast<int64_t>(i));
        json.key("name");
        // null keeps a missing name apart from an empty one, which is written as "".
        if (program.name) {
            json.value(*program.name);
        } else {
            json.null();
        }
        json.key("values");
        json.beginArray();
        // The entries carry no index: position p belongs to the parameter at p in "parameters".
        for (const ParameterEnd& value : program.values) {
            json.beginObject();
            field(json, "display", value.display);
            field(json, "label", value.label);
            json.endObject();
        }
        json.endArray();
        json.endObject();
    }
    json.endArray();
}

}  // namespace

std::string infoJson(const PluginFacts& facts) {
    JsonWriter json;
    json.beginObject();
    field(json, "plugin", facts.path);
    record(json, facts.record);
    field(json, "effectName", facts.effectName);
    field(json, "vendor", facts.vendor);
    field(json, "product", facts.product);
    field(json, "vendorVersion", facts.vendorVersion);
    field(json, "vstVersion", facts.vstVersion);
    field(json, "category", facts.category);
    field(json, "categoryName", categoryName(facts.category));
    // numParams and numPrograms are the plug-in's word; these what was read.
    field(json, "parametersListed", static_cast<int64_t>(facts.parameters.size()));
    field(json, "mostParametersListed", kMostParametersListed);
    field(json, "programsListed", static_cast<int64_t>(facts.programs.size()));
    field(json, "mostProgramsListed", kMostProgramsListed);
    parameters(json, facts);
    programs(json, facts);
    field(json, "currentProgram", facts.currentProgram);
    json.endObject();
    return json.text();
}

}  // namespace vsthost
