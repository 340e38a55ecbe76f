// The VST3 binary interface as hosts are compiled against it: interface ids,
// result codes, records and each interface's table of entry points in slot
// order. Every interface object starts with a pointer to its table; the
// three FUnknown slots come first and there is no destructor slot. Nothing
// here knows the product.
#pragma once

#include <cstddef>
#include <cstdint>

#if defined(_WIN32)
// Table entries and the functions stored in them both carry this word, so that host and plug-in
// agree on who clears the arguments. 64-bit Windows has a single convention there and accepts the
// word without effect.
#define VST3_CALL __stdcall
#else
#define VST3_CALL
#endif

namespace vst3 {

using tresult = int32_t;
using TBool = uint8_t;
using TChar = char16_t;
using String128 = TChar[128];
using ParamID = uint32_t;
using ParamValue = double;
using SpeakerArrangement = uint64_t;
using FIDString = const char*;

// An interface or class id: 16 bytes.
struct TUID {
    // Bytes rather than words, so the struct needs no alignment and can be matched against 16
    // bytes at whatever address a host passes.
    unsigned char bytes[16];
};
static_assert(sizeof(TUID) == 16);

// An id written as four 32-bit words, laid out in the platform's byte order:
// on Windows the COM layout (the first word and each half of the second word
// least significant byte first), elsewhere every word most significant first.
constexpr TUID makeTuid(uint32_t w0, uint32_t w1, uint32_t w2, uint32_t w3) {
    TUID t{};
    // Byte b of a word is shifted down by 24 - 8 * b, so 0x01020304 is first laid out as 01 02 03
    // 04 on every platform. The Windows branch then reorders the first eight bytes.
    const uint32_t words[4] = {w0, w1, w2, w3};
    for (int w = 0; w < 4; ++w)
        for (int b = 0; b < 4; ++b) t.bytes[4 * w + b] = static_cast<unsigned char>(words[w] >> (24 - 8 * b));
#if defined(_WIN32)
    // The eight bytes are copied out first, because the assignments below overwrite places they
    // would still have to read from.
    const unsigned char c[8] = {t.bytes[0], t.bytes[1], t.bytes[2], t.bytes[3],
                                t.bytes[4], t.bytes[5], t.bytes[6], t.bytes[7]};
    // The first word is reversed whole: 01 02 03 04 becomes 04 03 02 01.
    t.bytes[0] = c[3], t.bytes[1] = c[2], t.bytes[2] = c[1], t.bytes[3] = c[0];
    // The second word is two 16-bit halves, each reversed in its own place: 05 06 07 08 becomes 06
    // 05 08 07. The last eight bytes keep their order.
    t.bytes[4] = c[5], t.bytes[5] = c[4], t.bytes[6] = c[7], t.bytes[7] = c[6];
#endif
    return t;
}

// The four words of an id, read back by the same platform rule: how hosts
// write an id as text (32 hex digits), on every platform alike.
struct TuidWords {
    uint32_t words[4];
};
constexpr TuidWords tuidWords(const TUID& t) {
    // Off Windows this copy is already in reading order; on Windows its first eight bytes are put
    // back in order below, and the caller's id is left as it was.
    TUID linear = t;
#if defined(_WIN32)
    const unsigned char* c = t.bytes;
    // The same exchange as in makeTuid. Doing it twice restores the start, so the two functions
    // must be changed together or the words no longer come back as written.
    linear.bytes[0] = c[3], linear.bytes[1] = c[2], linear.bytes[2] = c[1], linear.bytes[3] = c[0];
    linear.bytes[4] = c[5], linear.bytes[5] = c[4], linear.bytes[6] = c[7], linear.bytes[7] = c[6];
#endif
    TuidWords out{};
    // Each byte pushes the earlier ones up by eight bits: 01, 0102, 010203, 01020304. The words
    // must start at zero for this.
    for (int w = 0; w < 4; ++w)
        for (int b = 0; b < 4; ++b) out.words[w] = (out.words[w] << 8) | linear.bytes[4 * w + b];
    return out;
}

// The second id is untyped because createInstance receives its ids as FIDString, although they
// point at 16 raw bytes. The pointer must not be null and must have 16 readable bytes behind it.
constexpr bool sameTuid(const TUID& a, const void* b) {
    const auto* other = static_cast<const unsigned char*>(b);
    // A fixed count, not a string comparison: an id may hold zero bytes, as FUnknown's does, and
    // would seem to end early.
    for (int i = 0; i < 16; ++i)
        if (a.bytes[i] != other[i]) return false;
    return true;
}

// Result codes.
#if defined(_WIN32)
constexpr tresult kNoInterface = static_cast<tresult>(0x80004002u);
// The Windows values are COM's HRESULTs. Failures have the top bit set and so are negative as
// tresult, which is why they are written unsigned and cast.
constexpr tresult kResultOk = 0;
// The same number as kResultOk, so a switch cannot have a case for both.
constexpr tresult kResultTrue = 0;
// Positive, so a sign test would take it for success. Compare with kResultOk by name instead, as
// the stream and run loop code does.
constexpr tresult kResultFalse = 1;
constexpr tresult kInvalidArgument = static_cast<tresult>(0x80070057u);
constexpr tresult kNotImplemented = static_cast<tresult>(0x80004001u);
constexpr tresult kInternalError = static_cast<tresult>(0x80004005u);
constexpr tresult kNotInitialized = static_cast<tresult>(0x8000FFFFu);
constexpr tresult kOutOfMemory = static_cast<tresult>(0x8007000Eu);
#else
// Off Windows this is the one negative code and the other failures count up from 2, so neither the
// sign nor the number of a result means the same on both platforms.
constexpr tresult kNoInterface = -1;
constexpr tresult kResultOk = 0;
constexpr tresult kResultTrue = 0;
constexpr tresult kResultFalse = 1;
constexpr tresult kInvalidArgument = 2;
constexpr tresult kNotImplemented = 3;
constexpr tresult kInternalError = 4;
constexpr tresult kNotInitialized = 5;
constexpr tresult kOutOfMemory = 6;
#endif

// Interface ids.
constexpr TUID kFUnknownIid = makeTuid(0x00000000, 0x00000000, 0xC0000000, 0x00000046);
// Hosts ask for interfaces by these exact bytes. A wrong digit still compiles, and the query then
// simply fails to match.
constexpr TUID kIPluginFactoryIid = makeTuid(0x7A4D811C, 0x52114A1F, 0xAED9D2EE, 0x0B43BF9F);
// The table of IPluginFactory2 starts with all the slots of IPluginFactory, so one object and one
// table can answer to both ids.
constexpr TUID kIPluginFactory2Iid = makeTuid(0x0007B650, 0xF24B4C0B, 0xA464EDB9, 0xF00B2ABB);
// IPluginBase has no struct here: its two entries, initialize and terminate, sit directly after
// the FUnknown slots in both IComponent and IEditController.
constexpr TUID kIPluginBaseIid = makeTuid(0x22888DDB, 0x156E45AE, 0x8358B348, 0x08190625);
constexpr TUID kIComponentIid = makeTuid(0xE831FF31, 0xF2D54301, 0x928EBBEE, 0x25697802);
constexpr TUID kIAudioProcessorIid = makeTuid(0x42043F99, 0xB7DA453C, 0xA569E79D, 0x9AAEC33D);
constexpr TUID kIEditControllerIid = makeTuid(0xDCD7BBE3, 0x7742448D, 0xA874AACC, 0x979C759E);
constexpr TUID kIConnectionPointIid = makeTuid(0x70A4156F, 0x6E6E4026, 0x989148BF, 0xAA60D8D1);
constexpr TUID kIBStreamIid = makeTuid(0xC3BF6EA2, 0x30994752, 0x9B6BF990, 0x1EE33E9B);
constexpr TUID kIPlugViewIid = makeTuid(0x5BC32507, 0xD06049EA, 0xA6151B52, 0x2B755B29);
constexpr TUID kIPlugFrameIid = makeTuid(0x367FAF01, 0xAFA94693, 0x8D4DA2A0, 0xED0882A3);
constexpr TUID kIComponentHandlerIid = makeTuid(0x93A0BEA3, 0x0BD045DB, 0x8E890B0C, 0xC1E46AC6);
constexpr TUID kIParameterChangesIid = makeTuid(0xA4779663, 0x0BB64A56, 0xB44384A8, 0x466FEB9D);
constexpr TUID kIParamValueQueueIid = makeTuid(0x01263A18, 0xED074F6F, 0x98C9D356, 0x4686F9BA);
// The Linux view driver asks the view's frame for this id, and hands the loop it gets objects that
// answer to the two handler ids below.
constexpr TUID kIRunLoopIid = makeTuid(0x18C35366, 0x97764F1A, 0x9C5B8385, 0x7A871389);
constexpr TUID kIEventHandlerIid = makeTuid(0x561E65C9, 0x13A0496F, 0x813A2C35, 0x654D7983);
constexpr TUID kITimerHandlerIid = makeTuid(0x10BDD94F, 0x41424774, 0x821FAD8F, 0xECA72CA9);
constexpr TUID kIProcessContextRequirementsIid = makeTuid(0x2A654303, 0xEF764E3D, 0x95B5FE83, 0x730EF6D0);
constexpr TUID kIUnitInfoIid = makeTuid(0x3D4BD6B5, 0x913A4FD2, 0xA886E768, 0xA5EB92C1);

// Media types, bus directions and types, bus flags.
constexpr int32_t kAudio = 0;
// Media types and directions share the numbers 0 and 1 and are both int32_t, so the compiler does
// not notice a call with type and dir exchanged.
constexpr int32_t kEvent = 1;
constexpr int32_t kInput = 0;
constexpr int32_t kOutput = 1;
constexpr int32_t kMain = 0;
constexpr uint32_t kDefaultActive = 1u << 0;

// One bit for each speaker, so the number of bits set is the number of channels: 0x3 has two.
constexpr SpeakerArrangement kStereo = 0x3;  // left | right

constexpr int32_t kSample32 = 0;
// The sample size also tells which member of the union in AudioBusBuffers holds the channel
// pointers.
constexpr int32_t kSample64 = 1;

// Factory flags, class cardinality, parameter flags, restart flags.
constexpr int32_t kFactoryUnicode = 1 << 4;
constexpr int32_t kManyInstances = 0x7FFFFFFF;
// Parameter flags are single bits to be combined in ParameterInfo::flags: a list that changes
// programs and can be automated is 1 + 8 + 0x8000 = 0x8009.
constexpr int32_t kCanAutomate = 1 << 0;
constexpr int32_t kIsList = 1 << 3;
constexpr int32_t kIsProgramChange = 1 << 15;
// A flag for restartComponent, not for ParameterInfo::flags; the two sets are numbered
// independently and both are int32_t.
constexpr int32_t kParamValuesChanged = 1 << 2;

// Units and program lists: the root unit has no parent, a unit without
// programs names no list.
using UnitID = int32_t;
using ProgramListID = int32_t;
constexpr UnitID kRootUnitId = 0;
// Zero is the root's own id, so "no parent" needs a value outside the ids in use.
constexpr UnitID kNoParentUnitId = -1;
constexpr ProgramListID kNoProgramListId = -1;

// Stream seek modes.
constexpr int32_t kSeekSet = 0;
// The modes say what the position passed to IBStream::seek counts from: the start, the current
// place or the end.
constexpr int32_t kSeekCur = 1;
constexpr int32_t kSeekEnd = 2;

// Records.
struct PFactoryInfo {
    char vendor[64];
    char url[256];
    char email[128];
    int32_t flags;
};
// 64 + 256 + 128 characters and a 4-byte number make 452, with no padding. Hosts read the record
// by offset, so a field that moves or changes size breaks them.
static_assert(sizeof(PFactoryInfo) == 452);

struct PClassInfo {
    TUID cid;
    int32_t cardinality;
    char category[32];
    char name[64];
};
// 16 + 4 + 32 + 64 = 116.
static_assert(sizeof(PClassInfo) == 116);

// Begins with the same four fields as PClassInfo, in the same order, and appends the rest.
struct PClassInfo2 {
    TUID cid;
    int32_t cardinality;
    char category[32];
    char name[64];
    uint32_t classFlags;
    char subCategories[128];
    char vendor[64];
    char version[64];
    char sdkVersion[64];
};
// The first 116 bytes as in PClassInfo, then 4 + 128 + 3 * 64, make 440.
static_assert(sizeof(PClassInfo2) == 440);

struct BusInfo {
    int32_t mediaType;
    int32_t direction;
    int32_t channelCount;
    // 128 two-byte characters, 256 bytes, held in the record itself rather than pointed to; 12 +
    // 256 + 8 gives the 276 asserted below.
    String128 name;
    int32_t busType;
    uint32_t flags;
};
static_assert(sizeof(BusInfo) == 276);

struct RoutingInfo {
    int32_t mediaType;
    int32_t busIndex;
    int32_t channel;
};
static_assert(sizeof(RoutingInfo) == 12);

struct ParameterInfo {
    ParamID id;
    String128 title;
    String128 shortTitle;
    String128 units;
    // The number of steps, one less than the number of values: a parameter choosing among four
    // programs has 3, matching its normalised values k / 3. Zero stands for a continuous
    // parameter.
    int32_t stepCount;
    ParamValue defaultNormalizedValue;
    int32_t unitId;
    int32_t flags;
};
static_assert(offsetof(ParameterInfo, stepCount) == 772);
// The id and three texts take 4 + 3 * 256 = 772 bytes and stepCount ends at 776, a multiple of 8,
// so the double follows without a gap.
static_assert(offsetof(ParameterInfo, defaultNormalizedValue) == 776);
static_assert(sizeof(ParameterInfo) == 792);

struct UnitInfo {
    UnitID id;
    // For the root unit this is kNoParentUnitId, since 0 would name the root as its own parent.
    UnitID parentUnitId;
    String128 name;
    ProgramListID programListId;
};
// These offsets pin the text between the ids: 8 + 256 = 264, and the list id ends the record at
// 268.
static_assert(offsetof(UnitInfo, name) == 8);
static_assert(offsetof(UnitInfo, programListId) == 264);
static_assert(sizeof(UnitInfo) == 268);

struct ProgramListInfo {
    ProgramListID id;
    String128 name;
    int32_t programCount;
};
static_assert(offsetof(ProgramListInfo, name) == 4);
static_assert(offsetof(ProgramListInfo, programCount) == 260);
static_assert(sizeof(ProgramListInfo) == 264);

struct ProcessSetup {
    int32_t processMode;
    int32_t symbolicSampleSize;
    int32_t maxSamplesPerBlock;
    double sampleRate;
};
// Three 4-byte numbers end at 12, the double must start at 16, and so four bytes of padding count
// towards the 24.
static_assert(sizeof(ProcessSetup) == 24);

struct AudioBusBuffers {
    int32_t numChannels;
    // One bit a channel, the lowest for channel 0; a set bit marks that channel as silent.
    uint64_t silenceFlags;
    // Both members are the same pointer-sized slot. Read the one that the block's
    // symbolicSampleSize names, as nothing in this record tells them apart.
    union {
        float** channelBuffers32;
        double** channelBuffers64;
    };
};
static_assert(sizeof(AudioBusBuffers) == 24);

// Declared ahead because ProcessData holds pointers to it, while its table is defined further
// down.
struct IParameterChanges;
struct ProcessData {
    int32_t processMode;
    int32_t symbolicSampleSize;
    // May be 0 when a host sends parameter changes without audio; processWithChanges then applies
    // the points and runs no kernel.
    int32_t numSamples;
    int32_t numInputs;
    int32_t numOutputs;
    AudioBusBuffers* inputs;
    AudioBusBuffers* outputs;
    // May be null, which processWithChanges takes as a block without changes; it likewise tells
    // the host nothing when the output changes are null.
    IParameterChanges* inputParameterChanges;
    IParameterChanges* outputParameterChanges;
    // The event lists and the context stay untyped, as no interface or record for them is declared
    // here; they still take their places in the layout.
    void* inputEvents;
    void* outputEvents;
    void* processContext;
};
static_assert(offsetof(ProcessData, inputs) == 24);
// Five numbers take 20 bytes, padding brings the first pointer to 24, and seven 8-byte pointers
// end at 80. With 4-byte pointers this assert fails, so the header compiles for 64-bit targets
// alone.
static_assert(sizeof(ProcessData) == 80);

// Interfaces: a pointer to the table, then whatever the object keeps.
#define VST3_FUNKNOWN_SLOTS(Self)                                                 \
    tresult(VST3_CALL* queryInterface)(Self * self, const TUID& iid, void** obj); \
    uint32_t(VST3_CALL* addRef)(Self * self);                                     \
    uint32_t(VST3_CALL* release)(Self * self)

// What the interfaces have in common. As their tables open with the same three slots, an object of
// another interface can be queried, held and released through this type.
struct FUnknown {
    struct Vtbl {
        VST3_FUNKNOWN_SLOTS(FUnknown);
    };
    // Must stay the first member: the caller reads the table's address from the start of the
    // object. The table is const and can be shared by all objects of a kind.
    const Vtbl* vtbl;
};

struct IBStream {
    struct Vtbl {
        VST3_FUNKNOWN_SLOTS(IBStream);
        // A good result does not promise the whole count. The caller has to look at numBytesRead
        // and ask again for the remainder, as readStream does.
        tresult(VST3_CALL* read)(IBStream* self, void* buffer, int32_t numBytes, int32_t* numBytesRead);
        // The buffer is not const in the binary interface, which is why writeStream casts const
        // away before passing its bytes.
        tresult(VST3_CALL* write)(IBStream* self, void* buffer, int32_t numBytes, int32_t* numBytesWritten);
        tresult(VST3_CALL* seek)(IBStream* self, int64_t pos, int32_t mode, int64_t* result);
        tresult(VST3_CALL* tell)(IBStream* self, int64_t* pos);
    };
    const Vtbl* vtbl;
};

// The points of one parameter within one block, each a sample offset and a normalised value.
struct IParamValueQueue {
    struct Vtbl {
        VST3_FUNKNOWN_SLOTS(IParamValueQueue);
        ParamID(VST3_CALL* getParameterId)(IParamValueQueue* self);
        int32_t(VST3_CALL* getPointCount)(IParamValueQueue* self);
        // Offset and value come back through references, which are passed as addresses. loadPoint
        // uses them only when the result is kResultOk and clamps the offset itself.
        tresult(VST3_CALL* getPoint)(IParamValueQueue* self, int32_t index, int32_t& sampleOffset, ParamValue& value);
        tresult(VST3_CALL* addPoint)(IParamValueQueue* self, int32_t sampleOffset, ParamValue value, int32_t& index);
    };
    const Vtbl* vtbl;
};

struct IParameterChanges {
    struct Vtbl {
        VST3_FUNKNOWN_SLOTS(IParameterChanges);
        int32_t(VST3_CALL* getParameterCount)(IParameterChanges* self);
        // The queue is lent, with no reference for the caller to release. processWithChanges skips
        // a null one.
        IParamValueQueue*(VST3_CALL* getParameterData)(IParameterChanges* self, int32_t index);
        // Unlike getParameterId, which returns the id by value, this takes it by reference, so the
        // host receives an address. It can return null, in which case there is no queue to add a
        // point to.
        IParamValueQueue*(VST3_CALL* addParameterData)(IParameterChanges* self, const ParamID& id, int32_t& index);
    };
    const Vtbl* vtbl;
};

// The controller's way to report a user's edits: beginEdit, then performEdit for each new value,
// then endEdit, all with the same parameter id, so that the host can record them as one gesture.
struct IComponentHandler {
    struct Vtbl {
        VST3_FUNKNOWN_SLOTS(IComponentHandler);
        tresult(VST3_CALL* beginEdit)(IComponentHandler* self, ParamID id);
        tresult(VST3_CALL* performEdit)(IComponentHandler* self, ParamID id, ParamValue valueNormalized);
        tresult(VST3_CALL* endEdit)(IComponentHandler* self, ParamID id);
        tresult(VST3_CALL* restartComponent)(IComponentHandler* self, int32_t flags);
    };
    const Vtbl* vtbl;
};

// Serves as IPluginFactory too, so the entries of the older interface must keep their places and
// getClassInfo2 has to come after them.
struct IPluginFactory2 {
    struct Vtbl {
        VST3_FUNKNOWN_SLOTS(IPluginFactory2);
        // IPluginFactory
        tresult(VST3_CALL* getFactoryInfo)(IPluginFactory2* self, PFactoryInfo* info);
        int32_t(VST3_CALL* countClasses)(IPluginFactory2* self);
        tresult(VST3_CALL* getClassInfo)(IPluginFactory2* self, int32_t index, PClassInfo* info);
        // Both ids are typed as text but are 16 raw bytes without a terminator; compare them with
        // sameTuid, not as strings. By COM's rule the object handed out carries a reference for
        // the caller.
        tresult(VST3_CALL* createInstance)(IPluginFactory2* self, FIDString cid, FIDString iid, void** obj);
        // IPluginFactory2
        tresult(VST3_CALL* getClassInfo2)(IPluginFactory2* self, int32_t index, PClassInfo2* info);
    };
    const Vtbl* vtbl;
};

// IComponent, after FUnknown and IPluginBase.
struct IComponent {
    // Slots are found by position, and no assert guards this table's order. An entry inserted,
    // dropped or moved makes the host call the wrong function.
    struct Vtbl {
        VST3_FUNKNOWN_SLOTS(IComponent);
        // IPluginBase
        tresult(VST3_CALL* initialize)(IComponent* self, FUnknown* context);
        tresult(VST3_CALL* terminate)(IComponent* self);
        // IComponent
        tresult(VST3_CALL* getControllerClassId)(IComponent* self, TUID* classId);
        tresult(VST3_CALL* setIoMode)(IComponent* self, int32_t mode);
        int32_t(VST3_CALL* getBusCount)(IComponent* self, int32_t type, int32_t dir);
        tresult(VST3_CALL* getBusInfo)(IComponent* self, int32_t type, int32_t dir, int32_t index, BusInfo& bus);
        tresult(VST3_CALL* getRoutingInfo)(IComponent* self, RoutingInfo& inInfo, RoutingInfo& outInfo);
        tresult(VST3_CALL* activateBus)(IComponent* self, int32_t type, int32_t dir, int32_t index, TBool state);
        tresult(VST3_CALL* setActive)(IComponent* self, TBool state);
        // setState and getState have the same signature, so exchanging them, here or in a table's
        // initialiser, compiles without a word.
        tresult(VST3_CALL* setState)(IComponent* self, IBStream* state);
        tresult(VST3_CALL* getState)(IComponent* self, IBStream* state);
    };
    const Vtbl* vtbl;
};

struct IAudioProcessor {
    struct Vtbl {
        VST3_FUNKNOWN_SLOTS(IAudioProcessor);
        // Each array has as many entries as the count after it, one arrangement for each bus.
        tresult(VST3_CALL* setBusArrangements)(IAudioProcessor* self, SpeakerArrangement* inputs, int32_t numIns,
                                               SpeakerArrangement* outputs, int32_t numOuts);
        tresult(VST3_CALL* getBusArrangement)(IAudioProcessor* self, int32_t dir, int32_t index,
                                              SpeakerArrangement& arr);
        tresult(VST3_CALL* canProcessSampleSize)(IAudioProcessor* self, int32_t symbolicSampleSize);
        // A count of samples and not a tresult, so no error can be reported through it; the same
        // goes for getTailSamples.
        uint32_t(VST3_CALL* getLatencySamples)(IAudioProcessor* self);
        // Comes before processing starts; the maxSamplesPerBlock it gives is the upper limit for
        // numSamples in later blocks.
        tresult(VST3_CALL* setupProcessing)(IAudioProcessor* self, ProcessSetup& setup);
        tresult(VST3_CALL* setProcessing)(IAudioProcessor* self, TBool state);
        tresult(VST3_CALL* process)(IAudioProcessor* self, ProcessData& data);
        uint32_t(VST3_CALL* getTailSamples)(IAudioProcessor* self);
    };
    const Vtbl* vtbl;
};

// IEditController, after FUnknown and IPluginBase.
struct IEditController {
    struct Vtbl {
        VST3_FUNKNOWN_SLOTS(IEditController);
        // IPluginBase
        tresult(VST3_CALL* initialize)(IEditController* self, FUnknown* context);
        tresult(VST3_CALL* terminate)(IEditController* self);
        // IEditController
        tresult(VST3_CALL* setComponentState)(IEditController* self, IBStream* state);
        // The controller's own state, separate from the processor's, which arrives through
        // setComponentState. All three entries take the same arguments, so their order is not
        // checked by types.
        tresult(VST3_CALL* setState)(IEditController* self, IBStream* state);
        tresult(VST3_CALL* getState)(IEditController* self, IBStream* state);
        int32_t(VST3_CALL* getParameterCount)(IEditController* self);
        tresult(VST3_CALL* getParameterInfo)(IEditController* self, int32_t paramIndex, ParameterInfo& info);
        // The text goes into the host's buffer of 128 characters, the size copyUtf16 fills
        // completely.
        tresult(VST3_CALL* getParamStringByValue)(IEditController* self, ParamID id, ParamValue valueNormalized,
                                                  TChar* string);
        tresult(VST3_CALL* getParamValueByString)(IEditController* self, ParamID id, TChar* string,
                                                  ParamValue& valueNormalized);
        // Returns the converted value directly, as the next two entries do, and therefore has no
        // result code for an unknown id.
        ParamValue(VST3_CALL* normalizedParamToPlain)(IEditController* self, ParamID id, ParamValue valueNormalized);
        ParamValue(VST3_CALL* plainParamToNormalized)(IEditController* self, ParamID id, ParamValue plainValue);
        ParamValue(VST3_CALL* getParamNormalized)(IEditController* self, ParamID id);
        tresult(VST3_CALL* setParamNormalized)(IEditController* self, ParamID id, ParamValue value);
        tresult(VST3_CALL* setComponentHandler)(IEditController* self, IComponentHandler* handler);
        // Returns the view as an untyped pointer, with its reference passing to the caller, or
        // null when there is no view.
        void*(VST3_CALL* createView)(IEditController* self, FIDString name);
    };
    const Vtbl* vtbl;
};

// What process reads of ProcessData's context, as a bit set (none: 0).
struct IProcessContextRequirements {
    struct Vtbl {
        VST3_FUNKNOWN_SLOTS(IProcessContextRequirements);
        uint32_t(VST3_CALL* getProcessContextRequirements)(IProcessContextRequirements* self);
    };
    const Vtbl* vtbl;
};
// Three FUnknown slots and one more.
static_assert(sizeof(IProcessContextRequirements::Vtbl) == 4 * sizeof(void*));

// The controller's units and their program lists. String128 arguments are
// the host's buffers of 128 characters.
struct IUnitInfo {
    struct Vtbl {
        VST3_FUNKNOWN_SLOTS(IUnitInfo);
        int32_t(VST3_CALL* getUnitCount)(IUnitInfo* self);
        // Units and lists are enumerated by index from 0, but the program entries below take a
        // list's id. With the one list here these differ: index 0, id 1.
        tresult(VST3_CALL* getUnitInfo)(IUnitInfo* self, int32_t unitIndex, UnitInfo& info);
        int32_t(VST3_CALL* getProgramListCount)(IUnitInfo* self);
        tresult(VST3_CALL* getProgramListInfo)(IUnitInfo* self, int32_t listIndex, ProgramListInfo& info);
        tresult(VST3_CALL* getProgramName)(IUnitInfo* self, ProgramListID listId, int32_t programIndex, TChar* name);
        tresult(VST3_CALL* getProgramInfo)(IUnitInfo* self, ProgramListID listId, int32_t programIndex,
                                           const char* attributeId, TChar* attributeValue);
        tresult(VST3_CALL* hasProgramPitchNames)(IUnitInfo* self, ProgramListID listId, int32_t programIndex);
        tresult(VST3_CALL* getProgramPitchName)(IUnitInfo* self, ProgramListID listId, int32_t programIndex,
                                                int16_t midiPitch, TChar* name);
        // Returns a unit id itself, not a result code; 0 is the root unit and says nothing about
        // success.
        UnitID(VST3_CALL* getSelectedUnit)(IUnitInfo* self);
        tresult(VST3_CALL* selectUnit)(IUnitInfo* self, UnitID unitId);
        tresult(VST3_CALL* getUnitByBus)(IUnitInfo* self, int32_t type, int32_t dir, int32_t busIndex, int32_t channel,
                                         UnitID& unitId);
        tresult(VST3_CALL* setUnitProgramData)(IUnitInfo* self, int32_t listOrUnitId, int32_t programIndex,
                                               IBStream* data);
    };
    const Vtbl* vtbl;
};
// These asserts pin places along the table, counting from 0 with the FUnknown slots at 0 to 2. An
// entry added or lost before one of them stops the build, but two neighbours exchanged between
// them would pass.
static_assert(offsetof(IUnitInfo::Vtbl, getUnitCount) == 3 * sizeof(void*));
static_assert(offsetof(IUnitInfo::Vtbl, getProgramName) == 7 * sizeof(void*));
static_assert(offsetof(IUnitInfo::Vtbl, getSelectedUnit) == 11 * sizeof(void*));
static_assert(offsetof(IUnitInfo::Vtbl, setUnitProgramData) == 14 * sizeof(void*));
static_assert(sizeof(IUnitInfo::Vtbl) == 15 * sizeof(void*));

// The host's run loop on Linux, where a plug-in's timers and descriptors
// are served on the host's UI thread.
struct ITimerHandler {
    struct Vtbl {
        VST3_FUNKNOWN_SLOTS(ITimerHandler);
        // Carries nothing but the handler, so an implementation has to find its own state from
        // that address, as the Linux driver does with the owner stored behind the interface.
        void(VST3_CALL* onTimer)(ITimerHandler* self);
    };
    const Vtbl* vtbl;
};

struct IEventHandler {
    struct Vtbl {
        VST3_FUNKNOWN_SLOTS(IEventHandler);
        // Gets the descriptor that became ready. The Linux driver ignores it, having registered
        // just one.
        void(VST3_CALL* onFDIsSet)(IEventHandler* self, int fd);
    };
    const Vtbl* vtbl;
};

// Got from the frame through queryInterface, with a reference to release after both handlers have
// been unregistered.
struct IRunLoop {
    struct Vtbl {
        VST3_FUNKNOWN_SLOTS(IRunLoop);
        tresult(VST3_CALL* registerEventHandler)(IRunLoop* self, IEventHandler* handler, int fd);
        // Identifies the registration by the handler's address, so the pointer must be the one
        // that was registered and must live until then.
        tresult(VST3_CALL* unregisterEventHandler)(IRunLoop* self, IEventHandler* handler);
        // A result other than kResultOk means no timer was set; the Linux driver then takes back
        // the event handler it registered just before.
        tresult(VST3_CALL* registerTimer)(IRunLoop* self, ITimerHandler* handler, uint64_t milliseconds);
        tresult(VST3_CALL* unregisterTimer)(IRunLoop* self, ITimerHandler* handler);
    };
    const Vtbl* vtbl;
};

}  // namespace vst3
