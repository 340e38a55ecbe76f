// Creating, opening and closing instances, and unloading the module: the
// calls every host makes, in the orders hosts make them.
#include <cmath>
#include <string>

#include "host/check/checks.h"
#include "host/check/context.h"
#include "host/check/module.h"
#include "host/check/text_probe.h"

namespace vsthost {
namespace {

constexpr int kCycles = 200;

struct NamedText {
    int32_t opcode;
    const char* name;
    int32_t limit;
};

constexpr NamedText kDescriptions[] = {
    {effGetEffectName, "effGetEffectName", kVstMaxEffectNameLen},
    {effGetVendorString, "effGetVendorString", kVstMaxVendorStrLen},
    {effGetProductString, "effGetProductString", kVstMaxProductStrLen},
};

void requireFits(CheckContext& context, const TextProbe& probe, const std::string& what, int32_t limit) {
    const std::string fault = textFault(probe, limit);
    if (!fault.empty()) {
        context.fail(what + " " + fault);
    }
}

}  // namespace

void checkOpenClose(CheckContext& context) {
    CheckInstance instance(context);
    instance.open();
    instance.close();
}

// Hosts scan plug-ins by asking names and defaults without ever opening them.
void checkCallsBeforeOpen(CheckContext& context) {
    CheckInstance instance(context);
    AEffect& effect = instance.effect();
    for (const NamedText& text : kDescriptions) {
        context.step(std::string(text.name) + " before effOpen");
        requireFits(context, probeText(effect, text.opcode, 0, 0, text.limit), text.name, text.limit);
    }
    context.step("effGetVstVersion, effGetPlugCategory, effGetProgram before effOpen");
    instance.dispatch(effGetVstVersion);
    instance.dispatch(effGetPlugCategory);
    instance.dispatch(effGetProgram);
    for (int32_t i = 0; i < effect.numParams; ++i) {
        context.step("effGetParamName and getParameter " + std::to_string(i) + " before effOpen");
        requireFits(context, probeText(effect, effGetParamName, i, 0, kVstMaxParamStrLen),
                    "effGetParamName " + std::to_string(i), kVstMaxParamStrLen);
        const float value = effect.getParameter(&effect, i);
        if (std::isfinite(value)) {
            context.step("setParameter " + std::to_string(i) + " before effOpen");
            effect.setParameter(&effect, i, value);
        }
    }
    if (effect.numPrograms > 0) {
        context.step("effGetProgramNameIndexed 0 before effOpen");
        requireFits(context, probeText(effect, effGetProgramNameIndexed, 0, -1, kVstMaxProgNameLen),
                    "effGetProgramNameIndexed 0", kVstMaxProgNameLen);
    }
    context.step("effSetSampleRate and effSetBlockSize before effOpen");
    instance.dispatch(effSetSampleRate, 0, 0, nullptr, kCheckSampleRate);
    instance.dispatch(effSetBlockSize, 0, 512);
    instance.open();
}

void checkCreateCloseCycles(CheckContext& context) {
    for (int cycle = 0; cycle < kCycles; ++cycle) {
        CheckInstance instance(context);
        instance.open();
        // Every tenth time also through processing switched on and off.
        if (cycle % 10 == 0) {
            instance.startProcessing(512);
            instance.stopProcessing();
        }
    }
}

void checkUnload(CheckContext& context) {
    CheckModule& module = context.module();
    context.step("dlclose");
    module.unload();
}

}  // namespace vsthost
