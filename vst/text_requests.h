// The requests that have the plug-in write a text into the host's buffer:
// which opcodes, how many characters each buffer holds, and what the index
// counts. The dispatcher's pointer check, the fuzzer's and the validator's
// limits all read this one table.
#pragma once

#include <cstdint>

#include "vst/plugin_abi.h"

// What a text request's index selects.
enum class TextIndex {
    None,       // one text
    Parameter,  // 0 <= index < numParams
    Program,    // 0 <= index < numPrograms
};

struct TextRequest {
    int32_t opcode;
    const char* name;   // the opcode's name, for reports
    int32_t maxLength;  // characters; the buffer holds one more for the terminator
    TextIndex indexedBy;
};

inline constexpr TextRequest kTextRequests[] = {
    {effGetParamName, "effGetParamName", kVstMaxParamStrLen, TextIndex::Parameter},
    {effGetParamLabel, "effGetParamLabel", kVstMaxParamStrLen, TextIndex::Parameter},
    {effGetParamDisplay, "effGetParamDisplay", kVstMaxParamStrLen, TextIndex::Parameter},
    {effGetProgramName, "effGetProgramName", kVstMaxProgNameLen, TextIndex::None},
    {effGetProgramNameIndexed, "effGetProgramNameIndexed", kVstMaxProgNameLen, TextIndex::Program},
    {effGetEffectName, "effGetEffectName", kVstMaxEffectNameLen, TextIndex::None},
    {effGetVendorString, "effGetVendorString", kVstMaxVendorStrLen, TextIndex::None},
    {effGetProductString, "effGetProductString", kVstMaxProductStrLen, TextIndex::None},
};

// [any] The entry for opcode; null when the opcode writes no text.
constexpr const TextRequest* findTextRequest(int32_t opcode) {
    for (const TextRequest& request : kTextRequests) {
        if (request.opcode == opcode) return &request;
    }
    return nullptr;
}
