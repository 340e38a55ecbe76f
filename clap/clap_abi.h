// The CLAP binary interface as this plug-in uses it: our own declarations of
// the records a CLAP host and plug-in exchange, from the interface's published
// description (version 1.2). Each record's size is checked on x86-64, where
// hosts and this module must agree on every byte; on Windows every function
// is cdecl, which is the only calling convention of x86-64 there.
#pragma once

#include <cstddef>
#include <cstdint>

extern "C" {

using ClapId = uint32_t;

struct ClapVersion {
    uint32_t major;
    uint32_t minor;
    uint32_t revision;
};

// The version this module declares; hosts accept any major of 1 or more.
constexpr ClapVersion kClapVersion = {1, 2, 0};

constexpr ClapId kClapInvalidId = UINT32_MAX;

// The host's record. create_plugin only keeps it; the plug-in asks for the
// host's extensions from init on.
struct ClapHost {
    ClapVersion clapVersion;
    void* hostData;
    const char* name;
    const char* vendor;
    const char* url;
    const char* version;
    const void* (*getExtension)(const ClapHost* host, const char* extensionId);  // [thread-safe]
    void (*requestRestart)(const ClapHost* host);                                // [thread-safe]
    void (*requestProcess)(const ClapHost* host);                                // [thread-safe]
    void (*requestCallback)(const ClapHost* host);                               // [thread-safe]
};

struct ClapProcess;

struct ClapPluginDescriptor {
    ClapVersion clapVersion;
    const char* id;
    const char* name;
    const char* vendor;
    const char* url;
    const char* manualUrl;
    const char* supportUrl;
    const char* version;
    const char* description;
    const char* const* features;  // ends with a null pointer
};

struct ClapPlugin {
    const ClapPluginDescriptor* desc;
    void* pluginData;
    bool (*init)(const ClapPlugin* plugin);
    void (*destroy)(const ClapPlugin* plugin);
    bool (*activate)(const ClapPlugin* plugin, double sampleRate, uint32_t minFrames, uint32_t maxFrames);
    void (*deactivate)(const ClapPlugin* plugin);
    bool (*startProcessing)(const ClapPlugin* plugin);
    void (*stopProcessing)(const ClapPlugin* plugin);
    void (*reset)(const ClapPlugin* plugin);
    int32_t (*process)(const ClapPlugin* plugin, const ClapProcess* process);
    const void* (*getExtension)(const ClapPlugin* plugin, const char* id);
    void (*onMainThread)(const ClapPlugin* plugin);
};

struct ClapPluginFactory {
    uint32_t (*getPluginCount)(const ClapPluginFactory* factory);
    const ClapPluginDescriptor* (*getPluginDescriptor)(const ClapPluginFactory* factory, uint32_t index);
    const ClapPlugin* (*createPlugin)(const ClapPluginFactory* factory, const ClapHost* host, const char* pluginId);
};

struct ClapPluginEntry {
    ClapVersion clapVersion;
    bool (*init)(const char* pluginPath);
    void (*deinit)();
    const void* (*getFactory)(const char* factoryId);
};

constexpr const char* kClapPluginFactoryId = "clap.plugin-factory";

// process() results.
enum ClapProcessStatus : int32_t {
    kClapProcessError = 0,
    kClapProcessContinue = 1,
    kClapProcessContinueIfNotQuiet = 2,
    kClapProcessTail = 3,
    kClapProcessSleep = 4,
};

struct ClapEventHeader {
    uint32_t size;  // of the whole event
    uint32_t time;  // frame offset within the block
    uint16_t spaceId;
    uint16_t type;
    uint32_t flags;
};

constexpr uint16_t kClapCoreEventSpaceId = 0;
constexpr uint16_t kClapEventParamValue = 5;
constexpr uint16_t kClapEventParamGestureBegin = 7;
constexpr uint16_t kClapEventParamGestureEnd = 8;

struct ClapEventParamValue {
    ClapEventHeader header;
    ClapId paramId;
    void* cookie;
    int32_t noteId;
    int16_t portIndex;
    int16_t channel;
    int16_t key;
    double value;  // in the parameter's own range
};

struct ClapEventParamGesture {
    ClapEventHeader header;
    ClapId paramId;
};

struct ClapInputEvents {
    void* ctx;
    uint32_t (*size)(const ClapInputEvents* list);
    const ClapEventHeader* (*get)(const ClapInputEvents* list, uint32_t index);
};

struct ClapOutputEvents {
    void* ctx;
    bool (*tryPush)(const ClapOutputEvents* list, const ClapEventHeader* event);
};

struct ClapAudioBuffer {
    float** data32;
    double** data64;
    uint32_t channelCount;
    uint32_t latency;
    uint64_t constantMask;
};

struct ClapProcess {
    int64_t steadyTime;
    uint32_t framesCount;
    const void* transport;
    const ClapAudioBuffer* audioInputs;
    ClapAudioBuffer* audioOutputs;
    uint32_t audioInputsCount;
    uint32_t audioOutputsCount;
    const ClapInputEvents* inEvents;
    const ClapOutputEvents* outEvents;
};

// clap.audio-ports (main thread).
constexpr const char* kClapExtAudioPorts = "clap.audio-ports";
constexpr uint32_t kClapAudioPortIsMain = 1;
constexpr const char* kClapPortStereo = "stereo";
constexpr std::size_t kClapNameSize = 256;
constexpr std::size_t kClapPathSize = 1024;

struct ClapAudioPortInfo {
    ClapId id;
    char name[kClapNameSize];
    uint32_t flags;
    uint32_t channelCount;
    const char* portType;
    ClapId inPlacePair;
};

struct ClapPluginAudioPorts {
    uint32_t (*count)(const ClapPlugin* plugin, bool isInput);
    bool (*get)(const ClapPlugin* plugin, uint32_t index, bool isInput, ClapAudioPortInfo* info);
};

// clap.params: flush on the audio thread while active, else the main
// thread; the rest on the main thread.
constexpr const char* kClapExtParams = "clap.params";
constexpr uint32_t kClapParamIsAutomatable = 1u << 5;

struct ClapParamInfo {
    ClapId id;
    uint32_t flags;
    void* cookie;
    char name[kClapNameSize];
    char module[kClapPathSize];
    double minValue;
    double maxValue;
    double defaultValue;
};

struct ClapPluginParams {
    uint32_t (*count)(const ClapPlugin* plugin);
    bool (*getInfo)(const ClapPlugin* plugin, uint32_t paramIndex, ClapParamInfo* info);
    bool (*getValue)(const ClapPlugin* plugin, ClapId paramId, double* value);
    bool (*valueToText)(const ClapPlugin* plugin, ClapId paramId, double value, char* text, uint32_t size);
    bool (*textToValue)(const ClapPlugin* plugin, ClapId paramId, const char* text, double* value);
    void (*flush)(const ClapPlugin* plugin, const ClapInputEvents* in, const ClapOutputEvents* out);
};

// The host's side of clap.params. rescan and clear on the main thread;
// request_flush from any thread but the audio thread, after which the host
// calls process or the plug-in's flush.
constexpr uint32_t kClapParamRescanValues = 1u << 0;
constexpr uint32_t kClapParamRescanText = 1u << 1;
constexpr uint32_t kClapParamRescanInfo = 1u << 2;
constexpr uint32_t kClapParamRescanAll = 1u << 3;

struct ClapHostParams {
    void (*rescan)(const ClapHost* host, uint32_t flags);
    void (*clear)(const ClapHost* host, ClapId paramId, uint32_t flags);
    void (*requestFlush)(const ClapHost* host);
};

// clap.state (main thread). Streams may move fewer bytes than asked; they
// answer -1 on an error and a read answers 0 at the end.
constexpr const char* kClapExtState = "clap.state";

struct ClapOutputStream {
    void* ctx;
    int64_t (*write)(const ClapOutputStream* stream, const void* buffer, uint64_t size);
};

struct ClapInputStream {
    void* ctx;
    int64_t (*read)(const ClapInputStream* stream, void* buffer, uint64_t size);
};

struct ClapPluginState {
    bool (*save)(const ClapPlugin* plugin, const ClapOutputStream* stream);
    bool (*load)(const ClapPlugin* plugin, const ClapInputStream* stream);
};

}  // extern "C"

#if defined(__x86_64__) || defined(_M_X64)
static_assert(sizeof(ClapVersion) == 12);
static_assert(sizeof(ClapHost) == 88);
static_assert(offsetof(ClapHost, hostData) == 16);
static_assert(offsetof(ClapHost, getExtension) == 56);
static_assert(sizeof(ClapHostParams) == 24);
static_assert(sizeof(ClapPluginEntry) == 40);
static_assert(sizeof(ClapPluginFactory) == 24);
static_assert(sizeof(ClapPluginDescriptor) == 88);
static_assert(sizeof(ClapPlugin) == 96);
static_assert(sizeof(ClapProcess) == 64);
static_assert(sizeof(ClapAudioBuffer) == 32);
static_assert(sizeof(ClapInputEvents) == 24);
static_assert(sizeof(ClapOutputEvents) == 16);
static_assert(sizeof(ClapEventHeader) == 16);
static_assert(sizeof(ClapEventParamValue) == 56);
static_assert(offsetof(ClapEventParamValue, value) == 48);
static_assert(sizeof(ClapEventParamGesture) == 20);
static_assert(sizeof(ClapAudioPortInfo) == 288);
static_assert(sizeof(ClapPluginAudioPorts) == 16);
static_assert(sizeof(ClapParamInfo) == 1320);
static_assert(sizeof(ClapPluginParams) == 48);
static_assert(sizeof(ClapOutputStream) == 16);
static_assert(sizeof(ClapInputStream) == 16);
static_assert(sizeof(ClapPluginState) == 16);
#endif
