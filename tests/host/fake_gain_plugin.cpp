// A stereo gain effect that also polices its host: when the host breaks a
// rule a plug-in relies on, the output turns to NaN, which no test expects.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "tests/fake_stereo_record.h"
#include "vst/plugin_abi.h"

namespace {

// Multiplies the left input by a gain and the right input by the same gain or its negative, but
// fills the block with NaN if the host has broken the order of calls. VSTPluginMain asks the host
// for its sample rate and block size, dispatch records what the host then sets, and
// hostKeepsTheRules compares the two on each processing call. A host therefore has to open the
// effect, set the rate and block size it announced, and switch the mains on before it processes.
// All of this state lives in one Instance per effect, deleted on effClose.
enum Param : int32_t {
    kGain,
    kInvert,
    kParamCount
};

struct Program {
    const char* name;
    float gain;
    float invert;
};
// Gains are stored as half the real factor, so 0.5 means unchanged and 0.25 means half volume. The
// first row has to match the initial params in Instance, because a new instance starts at program
// 0 without selecting it.
constexpr Program kPrograms[] = {{"Unity", 0.5f, 0.0f}, {"Half", 0.25f, 0.0f}, {"Flip", 0.5f, 1.0f}};
constexpr int32_t kProgramCount = 3;

struct Instance {
    AEffect effect{};
    float params[kParamCount] = {0.5f, 0.0f};
    int32_t program = 0;
    int32_t programAtOpen = 0;
    bool open = false;
    // Stays true once the mains have been on, even after they go off again, so close can tell a
    // host that processed from one that only looked.
    bool everOn = false;
    bool mainsOn = false;
    bool inProgramChange = false;
    // Nothing clears this flag, so a single bad program change turns every later block to NaN.
    bool broken = false;
    float sampleRate = 0.0f;
    intptr_t blockSize = 0;
    // What the host answered while the effect was being created.
    intptr_t hostVersion = 0;
    intptr_t hostRate = 0;
    intptr_t hostBlock = 0;
};

Instance& self(AEffect* effect) { return *static_cast<Instance*>(effect->object); }

void copyText(void* ptr, const char* text) { std::strcpy(static_cast<char*>(ptr), text); }

// Accepts a program only between effBeginSetProgram and effEndSetProgram and within the table.
// Anything else leaves the current program and parameters alone and marks the instance as broken,
// which shows up at the next processing call.
void selectProgram(Instance& instance, int32_t index) {
    if (!instance.inProgramChange || index < 0 || index >= kProgramCount) {
        instance.broken = true;
        return;
    }
    instance.program = index;
    instance.params[kGain] = kPrograms[index].gain;
    instance.params[kInvert] = kPrograms[index].invert;
}

void display(const Instance& instance, int32_t index, void* ptr) {
    if (index == kGain) {
        // The limit of 9 leaves eight characters and the terminator. The text shows the real
        // factor, so a stored 0.25 reads "0.500".
        std::snprintf(static_cast<char*>(ptr), 9, "%.3f", 2.0 * instance.params[kGain]);
    } else {
        copyText(ptr, instance.params[kInvert] >= 0.5f ? "On" : "Off");
    }
}

// A host that only looked (never processed) must leave the program it found;
// saying so on stderr makes any test that expects a quiet run fail.
void close(Instance& instance) {
    if (!instance.everOn && instance.program != instance.programAtOpen) {
        std::fprintf(stderr, "fake-gain: program left at %d, found at %d\n", instance.program, instance.programAtOpen);
    }
    delete &instance;
}

intptr_t dispatch(AEffect* effect, int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt) {
    Instance& instance = self(effect);
    const bool validParam = index >= 0 && index < kParamCount;
    switch (opcode) {
        case effOpen:
            instance.open = true;
            instance.programAtOpen = instance.program;
            return 0;
        case effClose: close(instance); return 0;
        case effSetSampleRate: instance.sampleRate = opt; return 0;
        case effSetBlockSize: instance.blockSize = value; return 0;
        case effMainsChanged:
            instance.mainsOn = value != 0;
            instance.everOn = instance.everOn || instance.mainsOn;
            return 0;
        case effBeginSetProgram: instance.inProgramChange = true; return 0;
        case effEndSetProgram: instance.inProgramChange = false; return 0;
        case effSetProgram: selectProgram(instance, static_cast<int32_t>(value)); return 0;
        case effGetProgram: return instance.program;
        case effGetProgramName: copyText(ptr, kPrograms[instance.program].name); return 0;
        case effGetProgramNameIndexed:
            // Returning 0 outside the table and 1 for a name that was written lets a host tell the
            // two apart. The index is checked before it is used because it comes from the host.
            if (index < 0 || index >= kProgramCount) return 0;
            copyText(ptr, kPrograms[index].name);
            return 1;
        case effGetParamName:
            if (validParam) copyText(ptr, index == kGain ? "Gain" : "Invert");
            return 0;
        case effGetParamLabel:
            if (validParam) copyText(ptr, index == kGain ? "x" : "");
            return 0;
        case effGetParamDisplay:
            if (validParam) display(instance, index, ptr);
            return 0;
        case effGetEffectName: copyText(ptr, "Fake Gain"); return 1;
        case effGetProductString: copyText(ptr, "fake-gain"); return 1;
        case effGetVendorString:
            // Puts the host's own answers into a string that a host may print, so a test can check
            // what was said during creation without any other channel.
            std::snprintf(static_cast<char*>(ptr), 65, "host %ld at %ld Hz block %ld",
                          static_cast<long>(instance.hostVersion), static_cast<long>(instance.hostRate),
                          static_cast<long>(instance.hostBlock));
            return 1;
        case effGetVendorVersion: return 7;
        case effGetVstVersion: return 2400;
        case effGetPlugCategory: return 1;
        default: return 0;
    }
}

void setParameter(AEffect* effect, int32_t index, float value) {
    if (index >= 0 && index < kParamCount) self(effect).params[index] = value;
}

float getParameter(AEffect* effect, int32_t index) {
    return index >= 0 && index < kParamCount ? self(effect).params[index] : 0.0f;
}

// Compares what the host announced with what it did. With an announced block size of 512,
// effSetBlockSize must also have said 512, while a call may carry from 1 to 512 frames, which
// allows a short last block. The sample rate loses its fraction before it is compared, since the
// host's answer is an integer.
bool hostKeepsTheRules(const Instance& instance, float** inputs, float** outputs, int32_t frames) {
    // The six comparisons cover every pair among the four buffers, so processing in place also
    // counts as a broken rule, even though the arithmetic here would survive it.
    const bool buffersApart = inputs[0] != inputs[1] && outputs[0] != outputs[1] && inputs[0] != outputs[0] &&
                              inputs[1] != outputs[1] && inputs[0] != outputs[1] && inputs[1] != outputs[0];
    return !instance.broken && instance.open && instance.mainsOn && frames > 0 && frames <= instance.blockSize &&
           instance.blockSize == instance.hostBlock &&
           static_cast<intptr_t>(instance.sampleRate) == instance.hostRate && buffersApart;
}

void processReplacing(AEffect* effect, float** inputs, float** outputs, int32_t frames) {
    const Instance& instance = self(effect);
    const bool fine = hostKeepsTheRules(instance, inputs, outputs, frames);
    const float gain = 2.0f * instance.params[kGain];
    // With a stored gain of 0.25 and invert on, the left factor is 0.5 and the right one -0.5.
    const float rightGain = instance.params[kInvert] >= 0.5f ? -gain : gain;
    for (int32_t i = 0; i < frames; ++i) {
        outputs[0][i] = fine ? inputs[0][i] * gain : std::numeric_limits<float>::quiet_NaN();
        outputs[1][i] = fine ? inputs[1][i] * rightGain : std::numeric_limits<float>::quiet_NaN();
    }
}

}  // namespace

extern "C" __attribute__((visibility("default"))) AEffect* VSTPluginMain(audioMasterCallback master) {
    auto* instance = new Instance;
    // These questions are asked before the host has received any record, hence the null effect.
    // The host must be able to answer them while VSTPluginMain is still running.
    instance->hostVersion = master(nullptr, audioMasterVersion, 0, 0, nullptr, 0.0f);
    instance->hostRate = master(nullptr, audioMasterGetSampleRate, 0, 0, nullptr, 0.0f);
    instance->hostBlock = master(nullptr, audioMasterGetBlockSize, 0, 0, nullptr, 0.0f);
    AEffect& effect = instance->effect;
    fillStereoRecord(effect, {dispatch, setParameter, getParameter, processReplacing}, instance);
    effect.numPrograms = kProgramCount;
    effect.numParams = kParamCount;
    effect.initialDelay = 5;
    effect.uniqueID = fourCharCode('F', 'g', 'A', 'n');
    effect.version = 3;
    return &effect;
}
