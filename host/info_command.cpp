// vsthost info: prints what a plug-in tells about itself, as text or JSON.
#include <cstdio>
#include <string>

#include "host/common/command.h"
#include "host/common/crash_guard.h"
#include "host/effect_names.h"
#include "host/common/escaped_text.h"
#include "host/common/four_char.h"
#include "host/info_json.h"
#include "host/plugin_facts.h"
#include "host/common/plugin_loader.h"
#include "host/common/plugin_text.h"
#include "host/common/seconds_option.h"

namespace vsthost {
namespace {

// Pads the name to 17 columns so the values line up; the longest one used, "current program:", has
// 16 characters and still leaves a blank. The value is printed as it stands, so plug-in text must
// be escaped by the caller.
void printField(const char* name, const std::string& value) { std::printf("%-17s%s\n", name, value.c_str()); }

void printField(const char* name, intptr_t value) { printField(name, std::to_string(value)); }

// Every text the plug-in gave passes through here or quotedText.
std::string shown(const std::string& text) { return escapedText(text); }

// "4096 (the first 1024 listed)" when the plug-in announced more than info reads.
std::string countText(intptr_t announced, std::size_t listed) {
    // Compared as signed, because the announced number is the plug-in's own and may be negative:
    // -1 with nothing listed prints "0".
    const auto count = static_cast<intptr_t>(listed);
    return announced > count ? std::to_string(announced) + " (the first " + std::to_string(count) + " listed)"
                             : std::to_string(count);
}

std::string codeText(int32_t code) { return fourCharText(code) + " (" + hexText(code) + ")"; }

// The separating blank comes with the label, so a display without a label has no trailing blank.
std::string withLabel(const ParameterEnd& end) {
    return shown(end.display) + (end.label.empty() ? "" : " " + shown(end.label));
}

void printRecord(const AEffect& effect) {
    printField("magic:", codeText(effect.magic));
    printField("numPrograms:", effect.numPrograms);
    printField("numParams:", effect.numParams);
    printField("numInputs:", effect.numInputs);
    printField("numOutputs:", effect.numOutputs);
    printField("flags:", hexText(effect.flags) + " (" + flagNames(effect.flags) + ")");
    printField("initialDelay:", effect.initialDelay);
    char ratio[32];
    // std::to_string would print 1 as "1.000000"; %g gives "1".
    std::snprintf(ratio, sizeof ratio, "%g", static_cast<double>(effect.ioRatio));
    printField("ioRatio:", ratio);
    printField("uniqueID:", codeText(effect.uniqueID));
    printField("version:", effect.version);
}

void printDescription(const PluginFacts& facts) {
    printField("effect name:", quotedText(facts.effectName));
    printField("vendor:", quotedText(facts.vendor));
    printField("product:", quotedText(facts.product));
    printField("vendor version:", facts.vendorVersion);
    printField("VST version:", facts.vstVersion);
    printField("category:", std::to_string(facts.category) + " (" + categoryName(facts.category) + ")");
}

// Prints two lists over the same parameters, numbered alike so entries can be matched: first the
// texts with the current value, then the range between the low and high ends.
void printParameters(const PluginFacts& facts) {
    printField("parameters:", countText(facts.record.numParams, facts.parameters.size()));
    for (std::size_t i = 0; i < facts.parameters.size(); ++i) {
        const ParameterFacts& p = facts.parameters[i];
        std::printf("  [%zu] name %s label %s display %s value %g\n", i, quotedText(p.name).c_str(),
                    quotedText(p.label).c_str(), quotedText(p.display).c_str(), static_cast<double>(p.value));
    }
    if (facts.parameters.empty()) {
        return;
    }
    // The unit once when both ends share it: "Mid Gain: -oo .. 6.020599 dB".
    std::printf("parameter ranges:\n");
    for (std::size_t i = 0; i < facts.parameters.size(); ++i) {
        const ParameterFacts& p = facts.parameters[i];
        // Labels must match exactly to be merged. "dB" at both ends gives "-12 .. 6 dB", while
        // "Hz" and "kHz" give "20 Hz .. 20 kHz".
        const std::string range = p.low.label == p.high.label ? shown(p.low.display) + " .. " + withLabel(p.high)
                                                              : withLabel(p.low) + " .. " + withLabel(p.high);
        std::printf("  [%zu] %s: %s\n", i, shown(trimmed(p.name)).c_str(), range.c_str());
    }
}

void printPrograms(const PluginFacts& facts) {
    printField("programs:", countText(facts.record.numPrograms, facts.programs.size()));
    for (std::size_t i = 0; i < facts.programs.size(); ++i) {
        // The name is optional: a program without one prints only its index, while a present but
        // empty name still goes through quotedText.
        const auto& name = facts.programs[i].name;
        std::printf("  [%zu]%s\n", i, name ? (" " + quotedText(*name)).c_str() : "");
    }
    printField("current program:", facts.currentProgram);
    if (facts.programs.empty()) {
        return;
    }
    std::printf("program values:\n");
    for (std::size_t i = 0; i < facts.programs.size(); ++i) {
        const ProgramFacts& program = facts.programs[i];
        std::string values;
        // The values run parallel to facts.parameters: value p belongs to parameter p. A program
        // must not hold more values than there are parameters, or the name lookup below would read
        // past the end.
        for (std::size_t p = 0; p < program.values.size(); ++p) {
            values +=
                (p == 0 ? "" : "; ") + shown(trimmed(facts.parameters[p].name)) + "=" + withLabel(program.values[p]);
        }
        std::printf("  [%zu]%s: %s\n", i, program.name ? (" " + quotedText(*program.name)).c_str() : "",
                    values.c_str());
    }
}

// Loads the plug-in under a deadline, gathers all facts, then prints them in one of two forms. It
// prints nothing itself before gathering is done, so a load that crashes or times out leaves no
// half-written report from here.
int runInfo(const ParsedArgs& args) {
    // Comes before the plug-in is loaded, because its code can already crash while loading.
    installCrashGuard();
    const std::string& path = args.positionals.at(0);
    // The final false makes a timeout of 0 a usage error, and a bad value throws before any
    // plug-in code runs.
    const double timeout = secondsOption(args, "timeout", kDefaultLoadTimeout, false);
    // Composed in advance, since the deadline fires in a signal handler that can only write
    // finished text. startDeadline keeps a copy of at most 255 bytes.
    const std::string late =
        "the plug-in did not load within " + secondsText(timeout) + " s (--timeout sets how long to wait)";
    startDeadline(timeout, late.c_str());
    Plugin plugin(path);
    plugin.dispatch(effOpen);
    // The deadline covers the constructor and effOpen only. Left running, it could end the process
    // while facts are gathered or printed.
    stopDeadline();
    const PluginFacts facts = gatherFacts(plugin, path);
    // Returns before the first printField, so the JSON document is not mixed with the text report.
    if (args.has("json")) {
        std::fputs(infoJson(facts).c_str(), stdout);
        return 0;
    }
    printField("plugin:", shown(path));
    printRecord(facts.record);
    printDescription(facts);
    printParameters(facts);
    printPrograms(facts);
    return 0;
}

}  // namespace

// The timeout help spells out its default as text, while runInfo takes it from
// kDefaultLoadTimeout; change the two together.
const Command infoCommand{
    "info",
    "PLUGIN",
    1,
    "print the plug-in's record, names, parameters (with their ranges) and programs",
    {
        {"json", "", false, "print one JSON document instead, for scripts"},
        {"timeout", "SECONDS", false, "how long loading the plug-in may take (default 30)"},
    },
    runInfo,
};

}  // namespace vsthost
