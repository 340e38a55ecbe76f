/*
 * Questions an open plug-in through its dispatcher and function pointers and collects the answers
 * in PluginFacts. Reading ranges and programs changes the plug-in's state, so those steps note the
 * current setting, change it, read the texts and put it back. Parameters go first because the
 * number read also sets how many values are read in each program.
 */
#include "host/plugin_facts.h"

#include <algorithm>

#include "host/common/plugin_select.h"
#include "host/common/plugin_text.h"

namespace vsthost {
namespace {

// A negative count becomes 0 and a large one the limit: 4096 parameters give 1024.
int32_t listedCount(int32_t announced, int32_t most) { return std::clamp(announced, 0, most); }

// Leaves the parameter at value; the caller restores it and has checked that setParameter is
// there.
ParameterEnd displayAt(const Plugin& plugin, int32_t index, float value) {
    AEffect& effect = plugin.effect();
    effect.setParameter(&effect, index, value);
    return {parameterDisplay(plugin, index), parameterLabel(plugin, index)};
}

std::vector<ParameterFacts> gatherParameters(const Plugin& plugin) {
    AEffect& effect = plugin.effect();
    std::vector<ParameterFacts> parameters;
    for (int32_t i = 0; i < listedCount(effect.numParams, kMostParametersListed); ++i) {
        ParameterFacts facts;
        facts.name = parameterName(plugin, i);
        facts.label = parameterLabel(plugin, i);
        facts.display = parameterDisplay(plugin, i);
        facts.value = effect.getParameter != nullptr ? effect.getParameter(&effect, i) : 0.0f;
        // Name, label and current display are read above, before the parameter is moved. Without
        // setParameter, low and high stay empty.
        if (effect.setParameter != nullptr) {
            facts.low = displayAt(plugin, i, 0.0f);
            facts.high = displayAt(plugin, i, 1.0f);
            effect.setParameter(&effect, i, facts.value);
        }
        parameters.push_back(std::move(facts));
    }
    return parameters;
}

// `parameters`: how many parameters' values to read in each program.
std::vector<ProgramFacts> gatherPrograms(const Plugin& plugin, std::size_t parameters) {
    const int32_t count = listedCount(plugin.effect().numPrograms, kMostProgramsListed);
    std::vector<ProgramFacts> programs;
    if (count <= 0) {
        return programs;
    }
    // Saved before the first selectProgram so that the last one can return to it.
    const auto original = static_cast<int32_t>(plugin.dispatch(effGetProgram));
    for (int32_t i = 0; i < count; ++i) {
        programs.push_back({programName(plugin, i), {}});
    }
    for (int32_t i = 0; i < count; ++i) {
        // The displays are read without naming a program, so the selection must come first.
        selectProgram(plugin, i);
        for (auto p = static_cast<int32_t>(0); p < static_cast<int32_t>(parameters); ++p) {
            programs[i].values.push_back({parameterDisplay(plugin, p), parameterLabel(plugin, p)});
        }
    }
    selectProgram(plugin, original);
    return programs;
}

}  // namespace

PluginFacts gatherFacts(const Plugin& plugin, const std::string& path) {
    PluginFacts facts;
    facts.path = path;
    facts.record = plugin.effect();
    facts.effectName = dispatchText(plugin, effGetEffectName);
    facts.vendor = dispatchText(plugin, effGetVendorString);
    facts.product = dispatchText(plugin, effGetProductString);
    facts.vendorVersion = plugin.dispatch(effGetVendorVersion);
    facts.vstVersion = plugin.dispatch(effGetVstVersion);
    facts.category = plugin.dispatch(effGetPlugCategory);
    facts.parameters = gatherParameters(plugin);
    // Names before values: selecting programs to read values must not rename them.
    facts.currentProgram = plugin.dispatch(effGetProgram);
    facts.programs = gatherPrograms(plugin, facts.parameters.size());
    return facts;
}

}  // namespace vsthost
