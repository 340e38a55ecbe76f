/*
 * Handles program selection and names. A selection reaches the fields and the editor through
 * setParameter, one parameter at a time.
 */
#include "plugin/wideon.h"
#include "engine/host_text.h"

void Wideon::setProgram(int32_t program) {
    if (program < 0 || program >= numPrograms) return;
    WideonProgram& record = programs[program];
    record.restoreFactory(program);
    // The previous program is still current here, so it takes these values too.
    for (int32_t index = 0; index < kNumParams; ++index) setParameter(index, record.value(index));
    // Going from program 1 to 2 leaves record 1 with the values of 2; selecting 1 again restores
    // its factory values.
    curProgram.store(program, std::memory_order_relaxed);
}

void Wideon::setProgramName(char* name) { currentRecord().setName(name); }

void Wideon::getProgramName(char* name) {
    char stored[kProgramNameSize];
    currentRecord().copyName(stored);
    copyHostText(name, stored, kVstMaxProgNameLen);
}

bool Wideon::getProgramNameIndexed(int32_t, int32_t index, char* text) {
    if (index < 0 || index >= numPrograms) return false;
    // The engine's name size and the host's limit are separate, hence the copy in between.
    char stored[kProgramNameSize];
    programs[index].copyName(stored);
    copyHostText(text, stored, kVstMaxProgNameLen);
    return true;
}
