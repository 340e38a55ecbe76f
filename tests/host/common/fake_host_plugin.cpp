// tests/host/common's fake plug-ins, one source built once for each kind
// (FAKE_KIND_<kind>): each breaks, or polices, one thing a host relies on.

#include <unistd.h>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "tests/support/fake_stereo_record.h"
#include "vst/plugin_abi.h"

#if defined(FAKE_KIND_null)

// A library whose entry point gives up and returns no effect, after talking to
// the host with a null effect as real plug-ins do while they are created.

extern "C" __attribute__((visibility("default"))) AEffect* VSTPluginMain(audioMasterCallback master) {
    master(nullptr, audioMasterVersion, 0, 0, nullptr, 0.0f);
    master(nullptr, audioMasterCurrentId, 0, 0, nullptr, 0.0f);
    master(nullptr, audioMasterGetSampleRate, 0, 0, nullptr, 0.0f);
    master(nullptr, audioMasterGetBlockSize, 0, 0, nullptr, 0.0f);
    master(nullptr, audioMasterCanDo, 0, 0, const_cast<char*>("sendVstEvents"), 0.0f);
    return nullptr;
}

#elif defined(FAKE_KIND_bad_magic)

// A library whose record does not carry the VST magic; its dispatcher must
// never be called, so it has none.

namespace {
AEffect record{};
}

extern "C" __attribute__((visibility("default"))) AEffect* VSTPluginMain(audioMasterCallback) {
    record.magic = fourCharCode('N', 'o', 'p', 'e');
    record.numInputs = 2;
    record.numOutputs = 2;
    return &record;
}

#elif defined(FAKE_KIND_mono)

// A one-in, one-out effect that exports its entry point only as "main", as
// plug-ins built for older hosts do.

namespace {

intptr_t dispatch(AEffect*, int32_t opcode, int32_t, intptr_t, void* ptr, float) {
    if (opcode == effGetEffectName) {
        std::strcpy(static_cast<char*>(ptr), "Fake Mono");
        return 1;
    }
    return 0;
}

void process(AEffect*, float** inputs, float** outputs, int32_t frames) {
    std::memcpy(outputs[0], inputs[0], sizeof(float) * static_cast<std::size_t>(frames));
}

float getParameter(AEffect*, int32_t) { return 0.0f; }
void setParameter(AEffect*, int32_t, float) {}

AEffect record{};

}  // namespace

// A C++ function may not be called main, so the symbol name is given directly.
extern "C" __attribute__((visibility("default"))) AEffect* legacyEntry(audioMasterCallback) __asm__("main");

AEffect* legacyEntry(audioMasterCallback) {
    record.magic = kEffectMagic;
    record.dispatcher = dispatch;
    record.setParameter = setParameter;
    record.getParameter = getParameter;
    record.numInputs = 1;
    record.numOutputs = 1;
    record.flags = effFlagsCanReplacing;
    record.uniqueID = fourCharCode('F', 'm', 'o', 'n');
    record.processReplacing = process;
    return &record;
}

#elif defined(FAKE_KIND_gain)

// A stereo gain effect that also polices its host: when the host breaks a
// rule a plug-in relies on, the output turns to NaN, which no test expects.

namespace {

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
constexpr Program kPrograms[] = {{"Unity", 0.5f, 0.0f}, {"Half", 0.25f, 0.0f}, {"Flip", 0.5f, 1.0f}};
constexpr int32_t kProgramCount = 3;

struct Instance {
    AEffect effect{};
    float params[kParamCount] = {0.5f, 0.0f};
    int32_t program = 0;
    int32_t programAtOpen = 0;
    bool open = false;
    bool everOn = false;
    bool mainsOn = false;
    bool inProgramChange = false;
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

bool hostKeepsTheRules(const Instance& instance, float** inputs, float** outputs, int32_t frames) {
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
    const float rightGain = instance.params[kInvert] >= 0.5f ? -gain : gain;
    for (int32_t i = 0; i < frames; ++i) {
        outputs[0][i] = fine ? inputs[0][i] * gain : std::numeric_limits<float>::quiet_NaN();
        outputs[1][i] = fine ? inputs[1][i] * rightGain : std::numeric_limits<float>::quiet_NaN();
    }
}

}  // namespace

extern "C" __attribute__((visibility("default"))) AEffect* VSTPluginMain(audioMasterCallback master) {
    auto* instance = new Instance;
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

#elif defined(FAKE_KIND_crash_entry)

// A library whose entry point crashes, as a broken plug-in's does.

extern "C" __attribute__((visibility("default"))) AEffect* VSTPluginMain(audioMasterCallback) {
    std::raise(SIGSEGV);
    return nullptr;
}

#elif defined(FAKE_KIND_crash_process)

// A stereo effect that loads and opens cleanly, then crashes in processReplacing,
// after vsthost has started writing its output.

namespace {

intptr_t dispatch(AEffect*, int32_t opcode, int32_t, intptr_t, void* ptr, float) {
    if (opcode == effGetEffectName && ptr) std::strcpy(static_cast<char*>(ptr), "Crash");
    return 0;
}
void process(AEffect*, float**, float**, int32_t) { std::raise(SIGSEGV); }
void setParameter(AEffect*, int32_t, float) {}
float getParameter(AEffect*, int32_t) { return 0.0f; }

AEffect effect;

}  // namespace

extern "C" __attribute__((visibility("default"))) AEffect* VSTPluginMain(audioMasterCallback) {
    fillStereoRecord(effect, {dispatch, setParameter, getParameter, process}, nullptr);
    effect.process = process;
    return &effect;
}

#elif defined(FAKE_KIND_hang)

// A stereo effect that never returns from effOpen, as a plug-in waiting on a
// licence server or a lost lock would.

namespace {

intptr_t dispatch(AEffect*, int32_t opcode, int32_t, intptr_t, void*, float) {
    if (opcode == effOpen) {
        for (;;) pause();
    }
    return 0;
}
void process(AEffect*, float**, float**, int32_t) {}
void setParameter(AEffect*, int32_t, float) {}
float getParameter(AEffect*, int32_t) { return 0.0f; }

AEffect effect;

}  // namespace

extern "C" __attribute__((visibility("default"))) AEffect* VSTPluginMain(audioMasterCallback) {
    fillStereoRecord(effect, {dispatch, setParameter, getParameter, process}, nullptr);
    return &effect;
}

#elif defined(FAKE_KIND_huge_counts) || defined(FAKE_KIND_hostile_texts)

// A plug-in that says too much, built once for each way: as huge_counts
// it announces 2^31-1 parameters and programs, and ends the
// process once a host has asked for more texts than reading the first of
// them could need; as hostile_texts its names hold terminal escape
// sequences, controls, quotes and bytes that are no UTF-8.

namespace {

enum class Kind {
    huge_counts,
    hostile_texts
};
#if defined(FAKE_KIND_huge_counts)
constexpr Kind kKind = Kind::huge_counts;
#else
constexpr Kind kKind = Kind::hostile_texts;
#endif

// Far above what a bounded host asks, far below 2^31 parameters' worth.
constexpr long kMostTexts = 2'000'000;
long gTexts = 0;

struct Instance {
    AEffect effect{};
    int32_t program = 0;
};

// ESC [ 2 J clears a terminal; ESC ] 0 ; ... BEL retitles its window; the
// C1 byte 0x9b (Latin-1) and U+009B (UTF-8) are CSI on terminals that take them.
constexpr const char* kHostileEffectName = "Evil\x1b[2J\x1b]0;pwned\x07";
constexpr const char* kHostileParamName =
    "A\tB\x9b"
    "1m";
constexpr const char* kHostileLabel = "\"q\\\x7f";
constexpr const char* kHostileDisplay =
    "\xc2\x9b"
    "5m\r";
constexpr const char* kHostileProgramName = "P\x1b[5m\n\xc2\x9b";

void put(void* ptr, const char* text) { std::snprintf(static_cast<char*>(ptr), 24, "%s", text); }

void putNumbered(void* ptr, const char* stem, int32_t index) {
    std::snprintf(static_cast<char*>(ptr), 24, "%s%d", stem, index);
}

bool textAsked() {
    if (kKind == Kind::huge_counts && ++gTexts > kMostTexts) {
        std::fprintf(stderr, "fake: asked for more than %ld texts\n", kMostTexts);
        std::_Exit(3);
    }
    return true;
}

intptr_t dispatch(AEffect* effect, int32_t opcode, int32_t index, intptr_t value, void* ptr, float) {
    auto& instance = *static_cast<Instance*>(effect->object);
    const bool hostile = kKind == Kind::hostile_texts;
    switch (opcode) {
        case effClose: delete &instance; return 1;
        case effSetProgram: instance.program = static_cast<int32_t>(value); return 0;
        case effGetProgram: return instance.program;
        case effGetProgramNameIndexed:
            textAsked();
            hostile ? put(ptr, kHostileProgramName) : putNumbered(ptr, "Program ", index);
            return 1;
        case effGetParamName:
            textAsked();
            hostile ? put(ptr, kHostileParamName) : putNumbered(ptr, "P", index);
            return 0;
        case effGetParamLabel:
            textAsked();
            put(ptr, hostile ? kHostileLabel : "x");
            return 0;
        case effGetParamDisplay:
            textAsked();
            hostile ? put(ptr, kHostileDisplay) : putNumbered(ptr, "", instance.program);
            return 0;
        case effGetEffectName: put(ptr, hostile ? kHostileEffectName : "Fake Huge"); return 1;
        case effGetVendorString: put(ptr, hostile ? "\xe9t\xe9" : "Wideon tests"); return 1;
        case effGetProductString: put(ptr, "fake-info"); return 1;
        case effGetVstVersion: return 2400;
        default: return 0;
    }
}

void setParameter(AEffect*, int32_t, float) {}
float getParameter(AEffect*, int32_t) { return 0.5f; }
void processReplacing(AEffect*, float**, float**, int32_t) {}

}  // namespace

extern "C" __attribute__((visibility("default"))) AEffect* VSTPluginMain(audioMasterCallback master) {
    if (master == nullptr || master(nullptr, audioMasterVersion, 0, 0, nullptr, 0.0f) == 0) return nullptr;
    auto* instance = new Instance;
    AEffect& effect = instance->effect;
    fillStereoRecord(effect, {dispatch, setParameter, getParameter, processReplacing}, instance);
    const int32_t count = kKind == Kind::huge_counts ? std::numeric_limits<int32_t>::max() : 1;
    effect.numParams = count;
    effect.numPrograms = count;
    effect.uniqueID = fourCharCode('F', 'k', 'I', 'n');
    return &effect;
}

#else
#error "FAKE_KIND_<kind> names no fake of tests/host/common"
#endif
