// The host's requests and the operations they reach, one line each. Requests
// not listed answer 0 ("don't know"), which hosts treat as not supported.
#include <cstring>

#include "vst/aeff_editor.h"
#include "vst/audio_effect_x.h"
#include "vst/text_requests.h"

namespace {

char* text(void* ptr) { return static_cast<char*>(ptr); }

// Requests whose pointer must be a buffer or record; a null one is ignored
// rather than written through. The texts the plug-in writes come from their
// table; these are the others: texts it reads and records.
bool needsPointer(int32_t opcode) {
    // The table of written texts is asked first, so a request listed there needs no case below.
    if (findTextRequest(opcode)) return true;
    switch (opcode) {
        case effSetProgramName:
        case effString2Parameter:
        case effEditGetRect:
        case effGetInputProperties:
        case effGetOutputProperties: return true;
        default: return false;
    }
}

}  // namespace

intptr_t AudioEffect::dispatcher(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt) {
    // Tested once ahead of the switch, so the text cases can pass ptr on unchecked. effEditOpen is
    // not among these requests, so an editor's open may receive a null parent.
    if (needsPointer(opcode) && !ptr) return 0;
    switch (opcode) {
        case effOpen: open(); return 0;
        case effClose:
            // close runs while callHost still reaches the host; setting closed afterwards cuts
            // that off, also for calls made during destruction.
            close();
            closed = true;
            // Deleting here requires an instance created with new. The return that follows must
            // not touch a member.
            if (editorRequests.load() == 0) delete this;
            return 1;
        case effSetProgram:
            // Compared at full width before narrowing: with 8 programs, 0 to 7 are selected, while
            // 8 or -1 leaves the current program as it is.
            if (value >= 0 && value < numPrograms) setProgram(static_cast<int32_t>(value));
            return 0;
        case effGetProgram: return getProgram();
        case effSetProgramName: setProgramName(text(ptr)); return 0;
        case effGetProgramName: getProgramName(text(ptr)); return 0;
        case effGetParamLabel: getParameterLabel(index, text(ptr)); return 0;
        case effGetParamDisplay: getParameterDisplay(index, text(ptr)); return 0;
        case effGetParamName: getParameterName(index, text(ptr)); return 0;
        case effSetSampleRate: setSampleRate(opt); return 0;
        case effSetBlockSize: setBlockSize(static_cast<int32_t>(value)); return 0;
        case effMainsChanged: value ? resume() : suspend(); return 0;
        case effGetChunk: return 0;
        case effSetChunk: return 0;
        case effCanBeAutomated: return 1;
        case effEditGetRect:
        case effEditOpen:
        case effEditClose:
        case effEditIdle:
        case effEditKeyDown:
        case effEditKeyUp:
        case effSetEditKnobMode: return dispatchEditor(opcode, index, value, ptr, opt);
        default: return 0;
    }
}

intptr_t AudioEffect::dispatchEditor(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt) {
    // Once closed is set, further editor requests are refused even while an outer one is still
    // running.
    if (!editor || closed) return 0;
    ++editorRequests;
    // Held in a local because the instance may be gone by the time the answer is returned.
    const intptr_t answer = editorRequest(opcode, index, value, ptr, opt);
    // Example: effEditIdle raises the count to 1, and a callback inside it brings effClose, which
    // sees 1 and only sets closed. Back here the count drops to 0 and the instance is deleted. A
    // nested request would leave the count at 1 and the deletion to the outer call.
    if (--editorRequests == 0 && closed) delete this;
    return answer;
}

intptr_t AudioEffect::editorRequest(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt) {
    // Key requests carry the virtual key in value and the modifier mask in opt.
    const bool maskInRange = opt >= 0.0f && opt < 256.0f;
    // opt is converted only when it fits a byte, since converting an out-of-range float is
    // undefined in C++: 9.0 becomes 9, while 256.0, -1.0 and NaN give 0. Of value only the low 8
    // bits are kept.
    VstKeyCode key{index, static_cast<uint8_t>(value), static_cast<uint8_t>(maskInRange ? opt : 0.0f)};
    switch (opcode) {
        case effEditGetRect: return editor->getRect(static_cast<ERect**>(ptr)) ? 1 : 0;
        case effEditOpen: return editor->open(ptr) ? 1 : 0;
        case effEditClose: editor->close(); return 0;
        case effEditIdle: editor->idle(); return 0;
        case effEditKeyDown: return editor->onKeyDown(key) ? 1 : 0;
        case effEditKeyUp: return editor->onKeyUp(key) ? 1 : 0;
        case effSetEditKnobMode: return editor->setKnobMode(static_cast<int32_t>(value)) ? 1 : 0;
        default: return 0;
    }
}

intptr_t AudioEffectX::dispatcher(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt) {
    // The same test as in the base, needed here because the cases below use ptr without ever
    // reaching the base dispatcher.
    if (needsPointer(opcode) && !ptr) return 0;
    switch (opcode) {
        case effString2Parameter: return string2parameter(index, text(ptr)) ? 1 : 0;
        case effGetProgramNameIndexed:
            // The program number travels in index but is the second argument: index 5 with value
            // -1 calls getProgramNameIndexed(-1, 5, ...).
            return getProgramNameIndexed(static_cast<int32_t>(value), index, text(ptr)) ? 1 : 0;
        case effGetInputProperties: return getInputProperties(index, static_cast<VstPinProperties*>(ptr)) ? 1 : 0;
        case effGetOutputProperties: return getOutputProperties(index, static_cast<VstPinProperties*>(ptr)) ? 1 : 0;
        case effGetPlugCategory: return 0;
        case effGetEffectName: return getEffectName(text(ptr)) ? 1 : 0;
        case effGetVendorString: return getVendorString(text(ptr)) ? 1 : 0;
        case effGetProductString: return getProductString(text(ptr)) ? 1 : 0;
        case effGetVendorVersion: return getVendorVersion();
        case effCanDo: return 0;
        case effGetTailSize: return 0;
        case effGetVstVersion: return 2400;
        // Lifetime and editor requests take this path. The base may delete the instance, so
        // nothing may use a member after this call.
        default: return AudioEffect::dispatcher(opcode, index, value, ptr, opt);
    }
}
