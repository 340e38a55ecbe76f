// vsthost info: prints what a plug-in tells about itself.
#include <cstdio>
#include <string>

#include "host/crash_guard.h"
#include "host/command.h"
#include "host/effect_names.h"
#include "host/four_char.h"
#include "host/plugin_loader.h"
#include "host/plugin_select.h"
#include "host/plugin_text.h"

namespace vsthost {
namespace {

void printField(const char* name, const std::string& value) { std::printf("%-17s%s\n", name, value.c_str()); }

void printField(const char* name, intptr_t value) { printField(name, std::to_string(value)); }

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

std::string codeText(int32_t code) { return fourCharText(code) + " (" + hexText(code) + ")"; }

void printRecord(const AEffect& effect) {
    printField("magic:", codeText(effect.magic));
    printField("numPrograms:", effect.numPrograms);
    printField("numParams:", effect.numParams);
    printField("numInputs:", effect.numInputs);
    printField("numOutputs:", effect.numOutputs);
    printField("flags:", hexText(effect.flags) + " (" + flagNames(effect.flags) + ")");
    printField("initialDelay:", effect.initialDelay);
    char ratio[32];
    std::snprintf(ratio, sizeof ratio, "%g", static_cast<double>(effect.ioRatio));
    printField("ioRatio:", ratio);
    printField("uniqueID:", codeText(effect.uniqueID));
    printField("version:", effect.version);
}

void printDescription(const Plugin& plugin) {
    printField("effect name:", quoted(dispatchText(plugin, effGetEffectName)));
    printField("vendor:", quoted(dispatchText(plugin, effGetVendorString)));
    printField("product:", quoted(dispatchText(plugin, effGetProductString)));
    printField("vendor version:", plugin.dispatch(effGetVendorVersion));
    printField("VST version:", plugin.dispatch(effGetVstVersion));
    const intptr_t category = plugin.dispatch(effGetPlugCategory);
    printField("category:", std::to_string(category) + " (" + categoryName(category) + ")");
}

void printParameters(const Plugin& plugin) {
    AEffect& effect = plugin.effect();
    printField("parameters:", effect.numParams);
    for (int32_t i = 0; i < effect.numParams; ++i) {
        const float value = effect.getParameter != nullptr ? effect.getParameter(&effect, i) : 0.0f;
        std::printf("  [%d] name \"%s\" label \"%s\" display \"%s\" value %g\n", i, parameterName(plugin, i).c_str(),
                    parameterLabel(plugin, i).c_str(), parameterDisplay(plugin, i).c_str(),
                    static_cast<double>(value));
    }
}

void printPrograms(const Plugin& plugin) {
    const int32_t count = plugin.effect().numPrograms;
    printField("programs:", count);
    for (int32_t i = 0; i < count; ++i) {
        const auto name = programName(plugin, i);
        std::printf("  [%d]%s\n", i, name ? (" " + quoted(*name)).c_str() : "");
    }
    printField("current program:", plugin.dispatch(effGetProgram));
}

std::string parameterValues(const Plugin& plugin) {
    std::string values;
    for (int32_t i = 0; i < plugin.effect().numParams; ++i) {
        const std::string label = parameterLabel(plugin, i);
        values += (i == 0 ? "" : "; ") + trimmed(parameterName(plugin, i)) + "=" + parameterDisplay(plugin, i) +
                  (label.empty() ? "" : " " + label);
    }
    return values;
}

// Each program is selected in turn to read its values, then the one that was
// current is selected again.
void printProgramValues(const Plugin& plugin) {
    const int32_t count = plugin.effect().numPrograms;
    if (count <= 0) {
        return;
    }
    const auto original = static_cast<int32_t>(plugin.dispatch(effGetProgram));
    std::printf("program values:\n");
    for (int32_t i = 0; i < count; ++i) {
        selectProgram(plugin, i);
        const auto name = programName(plugin, i);
        std::printf("  [%d]%s: %s\n", i, name ? (" " + quoted(*name)).c_str() : "", parameterValues(plugin).c_str());
    }
    selectProgram(plugin, original);
}

int runInfo(const ParsedArgs& args) {
    installCrashGuard();
    const std::string& path = args.positionals.at(0);
    Plugin plugin(path);
    plugin.dispatch(effOpen);
    printField("plugin:", path);
    printRecord(plugin.effect());
    printDescription(plugin);
    printParameters(plugin);
    printPrograms(plugin);
    printProgramValues(plugin);
    return 0;
}

}  // namespace

const Command infoCommand{
    "info", "PLUGIN", 1, "print the plug-in's record, names, parameters and programs", {}, runInfo,
};

}  // namespace vsthost
