// A small stereo gain effect that keeps every rule a host relies on, or,
// built with FAKE_FAULT naming one, breaks exactly that one. It sends
// audioMasterAutomate from setParameter, so a host echoing automation
// really re-enters it.
#include <dlfcn.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <cstring>
#include <limits>
#include <mutex>
#include <string>
#include <thread>

#include "tests/support/fake_stereo_record.h"
#include "vst/plugin_abi.h"

namespace {

enum class Fault {
    clean,
    crash,
    frame_overrun,
    text_overrun,
    nan_output,
    hang_open,
    deadlock_reentry,
    // effSetSampleRate 0 corrupts the process unseen; the next instance
    // opened in it crashes.
    corrupt_later,
    // Has an editor whose effEditClose crashes once, at the 25th call
    // counted across processes in a file beside the module (NAME.so.count):
    // the second run of a check of 20 cycles meets it.
    flaky_editor_close,
    // Crashes when the module is unloaded: every run of the unload check.
    crash_unload,
};
// FAKE_FAULT has to expand to one of the enumerators, so a misspelt fault fails to compile. Being
// constexpr, the choice is fixed for the whole module.
constexpr Fault kFault = Fault::FAKE_FAULT;

constexpr int32_t kParamCount = 2;
constexpr const char* kParamNames[kParamCount] = {"Gain", "Trim"};
constexpr const char* kProgramNames[] = {"Unity", "Quiet"};
constexpr int32_t kProgramCount = 2;

// The effect record lives inside the instance, so both share one lifetime: VSTPluginMain allocates
// them and effClose deletes them. Parameters start at 0.5, which is unity gain because
// processReplacing doubles the value.
struct Instance {
    AEffect effect{};
    audioMasterCallback master = nullptr;
    float params[kParamCount] = {0.5f, 0.5f};
    int32_t program = 0;
    char programNames[kProgramCount][kVstMaxProgNameLen + 1] = {};
    std::mutex lock;
};

Instance& self(AEffect* effect) { return *static_cast<Instance*>(effect->object); }

// The limit leaves out the terminator, so the buffer behind ptr must hold limit + 1 bytes. Longer
// text is cut to limit characters and still terminated.
void text(void* ptr, const char* value, int32_t limit) {
    std::snprintf(static_cast<char*>(ptr), static_cast<std::size_t>(limit) + 1, "%s", value);
}

bool validParam(int32_t index) { return index >= 0 && index < kParamCount; }

void parameterName(int32_t index, void* ptr) {
    if (!validParam(index)) return;
    if (kFault == Fault::text_overrun && index == 1) {
        std::strcpy(static_cast<char*>(ptr), "Trim Amount");  // 12 bytes into 9
        return;
    }
    text(ptr, kParamNames[index], kVstMaxParamStrLen);
}

// Kept outside Instance so that it outlives the effClose of the instance that set it and reaches
// the next one opened in the same process.
bool gCorrupted = false;

constexpr int kCrashingClose = 25;

void crash();

// Counts the call in the file; true for the one that crashes.
bool countedCloseCrashes() {
    // The address of this very function leads dladdr to the path of the loaded module. If the
    // lookup fails, nothing is counted and no crash follows.
    Dl_info module{};
    if (dladdr(reinterpret_cast<void*>(&countedCloseCrashes), &module) == 0) return false;
    const std::string file = std::string(module.dli_fname) + ".count";
    int count = 0;
    // A missing file leaves count at 0, so the first call stores 1.
    std::ifstream(file) >> count;
    ++count;
    // The temporary stream is closed at the end of this statement, so the new count is written
    // before the caller crashes. The next process then reads 25, goes on to 26 and does not crash
    // again.
    std::ofstream(file, std::ios::trunc) << count;
    return count == kCrashingClose;
}

// Sleeps instead of spinning, so a hung child uses hardly any processor time. It never returns:
// the process has to be ended from outside.
void hangForever() {
    for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
}

// Top, left, bottom, right: 50 high and 100 wide. It is static because effEditGetRect hands out
// its address, which the host reads after the call.
ERect kEditorRect{0, 0, 50, 100};

intptr_t dispatch(AEffect* effect, int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt) {
    Instance& instance = self(effect);
    switch (opcode) {
        case effOpen:
            if (kFault == Fault::hang_open) hangForever();
            if (gCorrupted) crash();
            return 0;
        case effSetSampleRate:
            if (kFault == Fault::corrupt_later && opt == 0.0f) gCorrupted = true;
            return 0;
        case effEditGetRect:
            if (kFault != Fault::flaky_editor_close) return 0;
            *static_cast<ERect**>(ptr) = &kEditorRect;
            return 1;
        case effEditOpen: return kFault == Fault::flaky_editor_close ? 1 : 0;
        case effEditClose:
            if (kFault == Fault::flaky_editor_close && countedCloseCrashes()) crash();
            return 0;
        // The effect record goes with the instance, so the host's AEffect pointer is dangling once
        // this returns.
        case effClose: delete &instance; return 1;
        case effSetProgram:
            // An index out of range is ignored, which keeps program a valid index into
            // programNames for the name opcodes below.
            if (value >= 0 && value < kProgramCount) instance.program = static_cast<int32_t>(value);
            return 0;
        case effGetProgram: return instance.program;
        case effSetProgramName:
            text(instance.programNames[instance.program], static_cast<char*>(ptr), kVstMaxProgNameLen);
            return 0;
        case effGetProgramName: text(ptr, instance.programNames[instance.program], kVstMaxProgNameLen); return 0;
        case effGetProgramNameIndexed:
            // Unlike the current program, this index comes straight from the host, so it is
            // checked before use; 0 tells the host there is no such program.
            if (index < 0 || index >= kProgramCount) return 0;
            text(ptr, instance.programNames[index], kVstMaxProgNameLen);
            return 1;
        case effGetParamName: parameterName(index, ptr); return 0;
        case effGetParamLabel:
            if (validParam(index)) text(ptr, "x", kVstMaxParamStrLen);
            return 0;
        case effGetParamDisplay:
            if (validParam(index)) {
                // Shows the doubled value, so the default 0.5 reads "1.000", the factor
                // processReplacing applies for parameter 0.
                std::snprintf(static_cast<char*>(ptr), kVstMaxParamStrLen + 1, "%.3f", 2.0 * instance.params[index]);
            }
            return 0;
        case effGetEffectName: text(ptr, "Fake Faulty", kVstMaxEffectNameLen); return 1;
        case effGetVendorString: text(ptr, "Wideon tests", kVstMaxVendorStrLen); return 1;
        case effGetProductString: text(ptr, "fake-faulty", kVstMaxProductStrLen); return 1;
        case effGetVstVersion: return 2400;
        default: return 0;
    }
}

// The host may call setParameter again before this returns, so callers store the new value first.
void automate(Instance& instance, int32_t index, float value) {
    instance.master(&instance.effect, audioMasterAutomate, index, 0, nullptr, value);
}

void setParameter(AEffect* effect, int32_t index, float value) {
    if (!validParam(index)) return;
    Instance& instance = self(effect);
    // If the host echoes the change, the nested setParameter waits on a mutex its own thread
    // already holds, and neither call returns. The other builds take no lock here.
    if (kFault == Fault::deadlock_reentry) {
        // Holding a plain mutex across the call back into the host.
        const std::lock_guard<std::mutex> hold(instance.lock);
        instance.params[index] = value;
        automate(instance, index, value);
        return;
    }
    instance.params[index] = value;
    automate(instance, index, value);
}

float getParameter(AEffect* effect, int32_t index) { return validParam(index) ? self(effect).params[index] : 0.0f; }

void crash() {
    // Both the pointer and what it points to are volatile, so the compiler can neither assume the
    // null value nor drop the store that raises the signal.
    volatile int* volatile nowhere = nullptr;
    *nowhere = 1;
}

void processReplacing(AEffect* effect, float** inputs, float** outputs, int32_t frames) {
    // A block of 0 frames passes unharmed; the first block with a frame in it crashes.
    if (kFault == Fault::crash && frames > 0) crash();
    const Instance& instance = self(effect);
    const float gain = 2.0f * instance.params[0];
    // One frame too many is written on each channel: a block of 0 frames still writes index 0, one
    // of 64 would write index 64.
    const int32_t end = kFault == Fault::frame_overrun ? frames + 1 : frames;
    for (int32_t c = 0; c < 2; ++c) {
        for (int32_t i = 0; i < end; ++i) outputs[c][i] = inputs[c][i] * gain;
    }
    if (kFault == Fault::nan_output && frames > 0) {
        // Only the last frame of the second channel is spoiled; in a block of 1 frame that is
        // output 1, frame 0.
        outputs[1][frames - 1] = std::numeric_limits<float>::quiet_NaN();
    }
}

// Runs at dlclose; vsthost's checking children leave without unloading.
__attribute__((destructor)) void unloaded() {
    if (kFault == Fault::crash_unload) crash();
}

}  // namespace

extern "C" __attribute__((visibility("default"))) AEffect* VSTPluginMain(audioMasterCallback master) {
    // Refuses a host without a callback or one answering version 0, before anything is allocated.
    if (master == nullptr || master(nullptr, audioMasterVersion, 0, 0, nullptr, 0.0f) == 0) return nullptr;
    auto* instance = new Instance;
    instance->master = master;
    // Copied into the instance because effSetProgramName overwrites them; a rename stays with its
    // own instance.
    for (int32_t k = 0; k < kProgramCount; ++k) text(instance->programNames[k], kProgramNames[k], kVstMaxProgNameLen);
    AEffect& effect = instance->effect;
    // The instance is passed along because self() later fetches it from effect->object.
    fillStereoRecord(effect, {dispatch, setParameter, getParameter, processReplacing}, instance);
    effect.numPrograms = kProgramCount;
    effect.numParams = kParamCount;
    effect.uniqueID = fourCharCode('F', 'k', 'F', 't');
    effect.version = 1;
    // Or-ed in so that flags already in the record stay set.
    if (kFault == Fault::flaky_editor_close) effect.flags |= effFlagsHasEditor;
    return &effect;
}
