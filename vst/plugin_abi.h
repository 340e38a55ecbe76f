// The binary interface between a VST 2.4 host and a plug-in: the record the
// host receives, the callback signatures and the numbers hosts are compiled
// against. Layout and values are fixed by existing hosts; nothing here may move.
#pragma once

#include <cstddef>
#include <cstdint>

#if defined(_WIN32)
// Host and plug-in must agree on who clears the stack. This matters in 32-bit Windows builds;
// 64-bit ones have a single default convention and ignore the keyword.
#define VST_CALLBACK __cdecl
#else
#define VST_CALLBACK
#endif

// Declared ahead because the signatures below take a pointer to the record, while the record
// itself holds pointers of those types.
struct AEffect;

using audioMasterCallback = intptr_t(VST_CALLBACK*)(AEffect* effect, int32_t opcode, int32_t index, intptr_t value,
                                                    void* ptr, float opt);
using AEffectDispatcherProc = intptr_t(VST_CALLBACK*)(AEffect* effect, int32_t opcode, int32_t index, intptr_t value,
                                                      void* ptr, float opt);
using AEffectProcessProc = void(VST_CALLBACK*)(AEffect* effect, float** inputs, float** outputs, int32_t sampleFrames);
using AEffectProcessDoubleProc = void(VST_CALLBACK*)(AEffect* effect, double** inputs, double** outputs,
                                                     int32_t sampleFrames);
using AEffectSetParameterProc = void(VST_CALLBACK*)(AEffect* effect, int32_t index, float value);
using AEffectGetParameterProc = float(VST_CALLBACK*)(AEffect* effect, int32_t index);

// Four-character codes carry the first character in the most significant byte.
constexpr int32_t fourCharCode(char a, char b, char c, char d) {
    // Going through unsigned char keeps a negative char from spreading sign bits over the higher
    // bytes, and shifting as uint32_t avoids signed overflow.
    return static_cast<int32_t>((static_cast<uint32_t>(static_cast<unsigned char>(a)) << 24) |
                                (static_cast<uint32_t>(static_cast<unsigned char>(b)) << 16) |
                                (static_cast<uint32_t>(static_cast<unsigned char>(c)) << 8) |
                                static_cast<uint32_t>(static_cast<unsigned char>(d)));
}

// 'V', 's', 't', 'P' are 0x56, 0x73, 0x74, 0x50, which gives 0x56737450.
constexpr int32_t kEffectMagic = fourCharCode('V', 's', 't', 'P');

// Hosts read these fields by offset, so order and types are part of the contract. The record is a
// member of AudioEffect, so the host's pointer is valid only as long as the instance lives.
struct AEffect {
    // On 64-bit targets 4 bytes of padding follow, because the next field is an 8-byte pointer.
    int32_t magic;
    AEffectDispatcherProc dispatcher;
    AEffectProcessProc process;  // deprecated accumulating form
    AEffectSetParameterProc setParameter;
    AEffectGetParameterProc getParameter;
    int32_t numPrograms;
    int32_t numParams;
    int32_t numInputs;
    int32_t numOutputs;
    // A set of VstAEffectFlags bits. On 64-bit targets it ends at 60, and padding moves resvd1 to
    // 64.
    int32_t flags;
    intptr_t resvd1;
    intptr_t resvd2;
    int32_t initialDelay;
    int32_t realQualities;  // deprecated
    int32_t offQualities;   // deprecated
    float ioRatio;
    void* object;  // the plug-in's own instance
    void* user;    // the host's; never touched by the plug-in
    int32_t uniqueID;
    int32_t version;
    AEffectProcessProc processReplacing;
    // Filled with an empty function although the matching flag stays clear, so the pointer is not
    // null.
    AEffectProcessDoubleProc processDoubleReplacing;
    // Brings the record to its full size: 136 + 56 = 192 bytes on 64-bit targets.
    char future[56];
};

#if INTPTR_MAX == INT64_MAX
// These offsets hold only where pointers and intptr_t take 8 bytes; with 4-byte ones the padding
// goes and later fields move down. A changed field type or order stops the build here instead of
// failing in a host.
static_assert(offsetof(AEffect, dispatcher) == 8);
static_assert(offsetof(AEffect, process) == 16);
static_assert(offsetof(AEffect, setParameter) == 24);
static_assert(offsetof(AEffect, getParameter) == 32);
static_assert(offsetof(AEffect, numPrograms) == 40);
static_assert(offsetof(AEffect, numParams) == 44);
static_assert(offsetof(AEffect, numInputs) == 48);
static_assert(offsetof(AEffect, numOutputs) == 52);
static_assert(offsetof(AEffect, flags) == 56);
static_assert(offsetof(AEffect, resvd1) == 64);
static_assert(offsetof(AEffect, resvd2) == 72);
static_assert(offsetof(AEffect, initialDelay) == 80);
static_assert(offsetof(AEffect, realQualities) == 84);
static_assert(offsetof(AEffect, offQualities) == 88);
static_assert(offsetof(AEffect, ioRatio) == 92);
static_assert(offsetof(AEffect, object) == 96);
static_assert(offsetof(AEffect, user) == 104);
static_assert(offsetof(AEffect, uniqueID) == 112);
static_assert(offsetof(AEffect, version) == 116);
static_assert(offsetof(AEffect, processReplacing) == 120);
static_assert(offsetof(AEffect, processDoubleReplacing) == 128);
static_assert(offsetof(AEffect, future) == 136);
static_assert(sizeof(AEffect) == 192);
#endif

// Single bits joined with OR: an effect with an editor and processReplacing has 1 + 16 = 17. The
// gaps between the bits are part of the interface and must stay.
enum VstAEffectFlags : int32_t {
    effFlagsHasEditor = 1 << 0,
    effFlagsCanReplacing = 1 << 4,
    effFlagsProgramChunks = 1 << 5,
    effFlagsIsSynth = 1 << 8,
    effFlagsNoSoundInStop = 1 << 9,
    effFlagsCanDoubleReplacing = 1 << 12,
};

// Host to plug-in requests (the dispatcher's opcode).
enum AEffectOpcodes : int32_t {
    // Numbers are written out because the sequence has gaps, for example from 8 to 10 and from 16
    // to 19; letting the compiler count would shift the later requests.
    effOpen = 0,
    effClose = 1,
    effSetProgram = 2,
    effGetProgram = 3,
    effSetProgramName = 4,
    effGetProgramName = 5,
    effGetParamLabel = 6,
    effGetParamDisplay = 7,
    effGetParamName = 8,
    effSetSampleRate = 10,
    effSetBlockSize = 11,
    effMainsChanged = 12,
    effEditGetRect = 13,
    effEditOpen = 14,
    effEditClose = 15,
    effEditIdle = 19,
    effGetChunk = 23,
    effSetChunk = 24,
    // Neither dispatcher has a case for this request, so it ends in the default answer 0 unless a
    // derived effect overrides dispatcher. The same goes for the requests from effBeginSetProgram
    // to the end of the list.
    effProcessEvents = 25,
    effCanBeAutomated = 26,
    effString2Parameter = 27,
    effGetProgramNameIndexed = 29,
    effGetInputProperties = 33,
    effGetOutputProperties = 34,
    effGetPlugCategory = 35,
    effSetSpeakerArrangement = 42,
    effSetBypass = 44,
    effGetEffectName = 45,
    effGetVendorString = 47,
    effGetProductString = 48,
    effGetVendorVersion = 49,
    effVendorSpecific = 50,
    effCanDo = 51,
    effGetTailSize = 52,
    effGetParameterProperties = 56,
    effGetVstVersion = 58,
    // The key arrives spread over the arguments: character in index, virtual key in value,
    // modifier mask in opt. editorRequest gathers them into a VstKeyCode.
    effEditKeyDown = 59,
    effEditKeyUp = 60,
    effSetEditKnobMode = 61,
    effBeginSetProgram = 67,
    effEndSetProgram = 68,
    effGetSpeakerArrangement = 69,
    effShellGetNextPlugin = 70,
    effStartProcess = 71,
    effStopProcess = 72,
    effSetTotalSampleToProcess = 73,
    effSetPanLaw = 74,
    effBeginLoadBank = 75,
    effBeginLoadProgram = 76,
    effSetProcessPrecision = 77,
    effGetNumMidiInputChannels = 78,
    effGetNumMidiOutputChannels = 79,
};

// Plug-in to host requests (the callback's opcode).
enum AudioMasterOpcodes : int32_t {
    // Sent by setParameterAutomated with the parameter number in index and the new value in opt;
    // value and ptr stay 0 and null.
    audioMasterAutomate = 0,
    audioMasterVersion = 1,
    audioMasterCurrentId = 2,
    audioMasterIdle = 3,
    audioMasterWantMidi = 6,
    audioMasterGetTime = 7,
    audioMasterProcessEvents = 8,
    audioMasterIOChanged = 13,
    audioMasterSizeWindow = 15,
    audioMasterGetSampleRate = 16,
    audioMasterGetBlockSize = 17,
    audioMasterGetCurrentProcessLevel = 23,
    audioMasterGetAutomationState = 24,
    audioMasterGetVendorString = 32,
    audioMasterGetProductString = 33,
    audioMasterGetVendorVersion = 34,
    audioMasterCanDo = 37,
    audioMasterGetLanguage = 38,
    audioMasterUpdateDisplay = 42,
    // This and audioMasterEndEdit carry only the parameter index, and beginEdit and endEdit report
    // a non-zero answer as true.
    audioMasterBeginEdit = 43,
    audioMasterEndEdit = 44,
};

// Text limits; every receiving buffer holds the limit plus one byte.
enum VstStringConstants : int32_t {
    // With the terminator, a program name needs a buffer of 25 bytes.
    kVstMaxProgNameLen = 24,
    kVstMaxParamStrLen = 8,
    kVstMaxVendorStrLen = 64,
    kVstMaxProductStrLen = 64,
    kVstMaxEffectNameLen = 32,
};

// The host receives a pointer to this rectangle, not a copy, so an editor must keep it in storage
// that outlives getRect. Coordinates are 16-bit, so none can exceed 32767.
struct ERect {
    int16_t top;
    int16_t left;
    int16_t bottom;
    int16_t right;
};
static_assert(sizeof(ERect) == 8);

// Built on the stack for each editor request and passed by reference, so an editor that needs the
// key later must copy it.
struct VstKeyCode {
    int32_t character;
    uint8_t virt;
    uint8_t modifier;
};

enum VstVirtualKey : uint8_t {
    // Counting starts at 1, which leaves 0 free for a key without a virtual code. Each following
    // name takes the next number, so an insertion or removal would renumber all the names after
    // it.
    VKEY_BACK = 1,
    VKEY_TAB,
    VKEY_CLEAR,
    VKEY_RETURN,
    VKEY_PAUSE,
    VKEY_ESCAPE,
    VKEY_SPACE,
    VKEY_NEXT,
    VKEY_END,
    VKEY_HOME,
    VKEY_LEFT,
    VKEY_UP,
    VKEY_RIGHT,
    VKEY_DOWN,
    VKEY_PAGEUP,
    VKEY_PAGEDOWN,
    VKEY_SELECT,
    VKEY_PRINT,
    VKEY_ENTER,
    VKEY_SNAPSHOT,
    VKEY_INSERT,
    VKEY_DELETE,
    VKEY_HELP,
    VKEY_NUMPAD0,
    VKEY_NUMPAD1,
    VKEY_NUMPAD2,
    VKEY_NUMPAD3,
    VKEY_NUMPAD4,
    VKEY_NUMPAD5,
    VKEY_NUMPAD6,
    VKEY_NUMPAD7,
    VKEY_NUMPAD8,
    VKEY_NUMPAD9,
    VKEY_MULTIPLY,
    VKEY_ADD,
    VKEY_SEPARATOR,
    VKEY_SUBTRACT,
    VKEY_DECIMAL,
    VKEY_DIVIDE,
    VKEY_F1,
    VKEY_F2,
    VKEY_F3,
    VKEY_F4,
    VKEY_F5,
    VKEY_F6,
    VKEY_F7,
    VKEY_F8,
    VKEY_F9,
    VKEY_F10,
    VKEY_F11,
    VKEY_F12,
    VKEY_NUMLOCK,
    VKEY_SCROLL,
    VKEY_SHIFT,
    VKEY_CONTROL,
    VKEY_ALT,
    VKEY_EQUALS,
};
// Fixed points along the counted list: an entry added between VKEY_DOWN and VKEY_NUMPAD0 would
// make the latter 25 and stop the build. Two names swapped between these points would still pass.
static_assert(VKEY_DOWN == 14 && VKEY_NUMPAD0 == 24 && VKEY_F1 == 40 && VKEY_EQUALS == 57);

// Bits of a mask that hosts send as a float: Shift with MODIFIER_CONTROL is 1 + 8 = 9 and arrives
// as 9.0.
enum VstModifierKey : uint8_t {
    MODIFIER_SHIFT = 1 << 0,
    MODIFIER_ALTERNATE = 1 << 1,
    MODIFIER_COMMAND = 1 << 2,  // Ctrl on Windows and Linux
    MODIFIER_CONTROL = 1 << 3,
};

// The host supplies the record and the effect fills it in. The sizes add up without padding: 64 +
// 4 + 4 + 8 + 48 = 128.
struct VstPinProperties {
    char label[64];
    int32_t flags;
    int32_t arrangementType;
    char shortLabel[8];
    char future[48];
};
static_assert(sizeof(VstPinProperties) == 128);

// Combined in the flags field of VstPinProperties: an active pin that starts a stereo pair has 1 +
// 2 = 3.
enum VstPinPropertiesFlags : int32_t {
    kVstPinIsActive = 1 << 0,
    kVstPinIsStereo = 1 << 1,
    kVstPinUseSpeaker = 1 << 2,
};

constexpr int32_t kSpeakerArrStereo = 1;
