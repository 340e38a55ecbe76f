// A plug-in that says too much, built once for each way: with FAKE_INFO
// huge_counts it announces 2^31-1 parameters and programs, and ends the
// process once a host has asked for more texts than reading the first of
// them could need; with hostile_texts its names hold terminal escape
// sequences, controls, quotes and bytes that are no UTF-8.
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "tests/fake_stereo_record.h"
#include "vst/plugin_abi.h"

namespace {

enum class Kind {
    huge_counts,
    hostile_texts
};
constexpr Kind kKind = Kind::FAKE_INFO;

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
