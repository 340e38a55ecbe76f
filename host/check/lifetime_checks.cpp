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

struct NamedRequest {
    int32_t opcode;
    const char* name;
};

constexpr NamedRequest kDescriptions[] = {
    {effGetEffectName, "effGetEffectName"},
    {effGetVendorString, "effGetVendorString"},
    {effGetProductString, "effGetProductString"},
};

}  // namespace

void checkOpenClose(CheckContext& context) {
    CheckInstance instance(context);
    instance.open();
    instance.close();
}

// Hosts scan plug-ins by asking names and defaults without ever opening them.
// The texts' lengths are the text checks' concern.
void checkCallsBeforeOpen(CheckContext& context) {
    CheckInstance instance(context);
    AEffect& effect = instance.effect();
    for (const NamedRequest& request : kDescriptions) {
        context.step(std::string(request.name) + " before effOpen");
        readText(effect, request.opcode, 0, 0);
    }
    context.step("effGetVstVersion, effGetPlugCategory, effGetProgram before effOpen");
    instance.dispatch(effGetVstVersion);
    instance.dispatch(effGetPlugCategory);
    instance.dispatch(effGetProgram);
    for (int32_t i = 0; i < effect.numParams; ++i) {
        context.step("effGetParamName and getParameter " + std::to_string(i) + " before effOpen");
        readText(effect, effGetParamName, i, 0);
        const float value = effect.getParameter(&effect, i);
        if (std::isfinite(value)) {
            context.step("setParameter " + std::to_string(i) + " before effOpen");
            effect.setParameter(&effect, i, value);
        }
    }
    if (effect.numPrograms > 0) {
        context.step("effGetProgramNameIndexed 0 before effOpen");
        readText(effect, effGetProgramNameIndexed, 0, -1);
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
