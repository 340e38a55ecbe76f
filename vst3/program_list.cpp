/*
 * Describes the factory programs to a host as one root unit with one program list. The unit's
 * programListId leads to that list, and its programCount bounds the indices programName accepts.
 */
#include "vst3/program_list.h"

#include "engine/parameter_model.h"
#include "vst3/utf16_text.h"

namespace vst3 {

tresult unitInfo(int32_t index, UnitInfo& info) {
    if (index != 0) return kInvalidArgument;
    info.id = kRootUnitId;
    info.parentUnitId = kNoParentUnitId;
    copyUtf16(info.name, "Root");
    info.programListId = kProgramListId;
    return kResultOk;
}

tresult programListInfo(int32_t index, ProgramListInfo& info) {
    if (index != 0) return kInvalidArgument;
    info.id = kProgramListId;
    copyUtf16(info.name, "Factory Programs");
    info.programCount = kNumPrograms;
    return kResultOk;
}

bool isListedProgram(ProgramListID list, int32_t program) {
    return list == kProgramListId && program >= 0 && program < kNumPrograms;
}

tresult programName(ProgramListID list, int32_t program, TChar* name) {
    // Checked before the table is read: another list's id, or an index of -1 or kNumPrograms, is
    // refused with name left unwritten.
    if (!name || !isListedProgram(list, program)) return kInvalidArgument;
    copyUtf16(name, kFactoryPrograms[program].name);
    return kResultOk;
}

}  // namespace vst3
