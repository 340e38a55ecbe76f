// Every text request, with sentinel bytes just past the buffer size hosts
// use: a plug-in that writes further corrupts the host's memory.
#include <string>

#include "host/check/checks.h"
#include "host/check/context.h"
#include "host/check/module.h"
#include "host/check/text_probe.h"

namespace vsthost {
namespace {

enum class Indexed {
    None,
    ByParameter,
    ByProgram
};

struct TextRequest {
    int32_t opcode;
    const char* name;
    int32_t limit;
    Indexed indexed;
};

constexpr TextRequest kTextRequests[] = {
    {effGetParamName, "effGetParamName", kVstMaxParamStrLen, Indexed::ByParameter},
    {effGetParamLabel, "effGetParamLabel", kVstMaxParamStrLen, Indexed::ByParameter},
    {effGetParamDisplay, "effGetParamDisplay", kVstMaxParamStrLen, Indexed::ByParameter},
    {effGetProgramName, "effGetProgramName", kVstMaxProgNameLen, Indexed::None},
    {effGetProgramNameIndexed, "effGetProgramNameIndexed", kVstMaxProgNameLen, Indexed::ByProgram},
    {effGetEffectName, "effGetEffectName", kVstMaxEffectNameLen, Indexed::None},
    {effGetVendorString, "effGetVendorString", kVstMaxVendorStrLen, Indexed::None},
    {effGetProductString, "effGetProductString", kVstMaxProductStrLen, Indexed::None},
};

int32_t indexCount(const AEffect& effect, Indexed indexed) {
    switch (indexed) {
        case Indexed::ByParameter: return effect.numParams;
        case Indexed::ByProgram: return effect.numPrograms;
        case Indexed::None: break;
    }
    return 1;
}

std::string indexName(Indexed indexed, int32_t index) {
    switch (indexed) {
        case Indexed::ByParameter: return "parameter " + std::to_string(index) + " ";
        case Indexed::ByProgram: return "program " + std::to_string(index) + " ";
        case Indexed::None: break;
    }
    return {};
}

void checkText(CheckContext& context, const TextRequest& request) {
    CheckInstance instance(context);
    instance.open();
    AEffect& effect = instance.effect();
    const int32_t count = indexCount(effect, request.indexed);
    // effGetProgramNameIndexed also takes a category; -1 means any.
    const intptr_t value = request.indexed == Indexed::ByProgram ? -1 : 0;
    for (int32_t i = 0; i < count; ++i) {
        context.step(std::string(request.name) + " " + std::to_string(i));
        const TextProbe probe = probeText(effect, request.opcode, i, value, request.limit);
        const std::string fault = textFault(probe, request.limit);
        if (!fault.empty()) {
            context.fail(indexName(request.indexed, i) + fault + ": " + quotedText(probe.text));
        }
    }
    if (request.indexed != Indexed::None) {
        context.remark(std::to_string(count) + (request.indexed == Indexed::ByParameter ? " parameters" : " programs"));
    }
}

}  // namespace

std::vector<CheckDef> textChecks() {
    std::vector<CheckDef> checks;
    for (const TextRequest& request : kTextRequests) {
        checks.push_back({std::string("text: ") + request.name + " sentinel",
                          [&request](CheckContext& context) { checkText(context, request); }});
    }
    return checks;
}

}  // namespace vsthost
