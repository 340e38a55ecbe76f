// Every text request, with sentinel bytes just past the buffer size hosts
// use: a plug-in that writes further corrupts the host's memory.
#include <string>

#include "host/check/checks.h"
#include "host/check/context.h"
#include "host/check/module.h"
#include "host/check/text_probe.h"
#include "vst/text_requests.h"

namespace vsthost {
namespace {

// Sets how many times checkText makes a request. The counts come from the plug-in's own record, so
// a count of 0 or below means the request is not made at all, while an unindexed request falls
// through to 1 and is made once with index 0.
int32_t indexCount(const AEffect& effect, TextIndex indexed) {
    switch (indexed) {
        case TextIndex::Parameter: return effect.numParams;
        case TextIndex::Program: return effect.numPrograms;
        case TextIndex::None: break;
    }
    return 1;
}

std::string indexName(TextIndex indexed, int32_t index) {
    switch (indexed) {
        case TextIndex::Parameter: return "parameter " + std::to_string(index) + " ";
        case TextIndex::Program: return "program " + std::to_string(index) + " ";
        case TextIndex::None: break;
    }
    return {};
}

// Reports a fault under two texts: the message names the index and the value, as in "parameter 3
// at 0 wrote 4 bytes past the 9-byte buffer", while the defect leaves both out, so the same fault
// at many indexes gives one defect text. Both indexName and where must end in a space or be empty,
// because the pieces are joined as they are.
void probeOne(CheckContext& context, AEffect& effect, const TextRequest& request, int32_t index,
              const std::string& where) {
    // effGetProgramNameIndexed also takes a category; -1 means any.
    const intptr_t value = request.indexedBy == TextIndex::Program ? -1 : 0;
    const TextProbe probe = probeText(effect, request.opcode, index, value, request.maxLength);
    const std::string fault = textFault(probe, request.maxLength);
    if (!fault.empty()) {
        context.fail(indexName(request.indexedBy, index) + where + fault + ": " + shownText(probe.text),
                     textDefect(std::string(request.name), probe, request.maxLength));
    }
}

// Each step is announced before the call it describes, so a crash inside the plug-in can be pinned
// to that call. The request name has to come first, since the supervisor's defectOf cuts the step
// at its first space.
void checkText(CheckContext& context, const TextRequest& request) {
    CheckInstance instance(context);
    instance.open();
    AEffect& effect = instance.effect();
    const int32_t count = indexCount(effect, request.indexedBy);
    for (int32_t i = 0; i < count; ++i) {
        context.step(std::string(request.name) + " " + std::to_string(i));
        probeOne(context, effect, request, i, "");
        // A value's text is often longest at one end of the range.
        if (request.opcode == effGetParamDisplay) {
            // Read before the ends are tried and set again afterwards, so the later parameters are
            // probed with this one back at the value it reported.
            const float start = effect.getParameter(&effect, i);
            for (const float end : {0.0f, 1.0f}) {
                context.step(std::string(request.name) + " " + std::to_string(i) + " at " + std::to_string(end));
                effect.setParameter(&effect, i, end);
                probeOne(context, effect, request, i, end == 0.0f ? "at 0 " : "at 1 ");
            }
            effect.setParameter(&effect, i, start);
        }
    }
    if (request.indexedBy != TextIndex::None) {
        context.remark(std::to_string(count) +
                       (request.indexedBy == TextIndex::Parameter ? " parameters" : " programs"));
    }
}

}  // namespace

// Builds one check per table entry. The lambda holds a reference to the entry, not a copy, so the
// table must outlive the checks.
std::vector<CheckDef> textChecks() {
    std::vector<CheckDef> checks;
    for (const TextRequest& request : kTextRequests) {
        checks.push_back({std::string("text: ") + request.name + " sentinel",
                          [&request](CheckContext& context) { checkText(context, request); }});
    }
    return checks;
}

}  // namespace vsthost
