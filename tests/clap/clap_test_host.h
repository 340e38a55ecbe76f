// A headless CLAP host for tests: loads wideon.clap as a host does,
// goes through its entry and factory, and keeps one plug-in instance with
// its extensions. Plus the host's side of events and state streams.
// The host's record offers timers, parameter flushes and rescans and preset
// loads, and writes down what the plug-in asked of them.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "clap/clap_gui_abi.h"
#include "clap/clap_preset_abi.h"
#include "clap/clap_abi.h"
#include "tests/support/loaded_module.h"

// The loaded module (dlopen, or LoadLibrary on Windows); its entry is
// initialised for the object's life.
class ClapModule {
public:
    ClapModule();
    ~ClapModule();
    ClapModule(const ClapModule&) = delete;
    ClapModule& operator=(const ClapModule&) = delete;

    const ClapPluginEntry& entry() const { return *entryRecord; }
    const ClapPluginFactory& factory() const;

private:
    testsupport::LoadedModule library;  // closed after the entry's deinit
    const ClapPluginEntry* entryRecord = nullptr;
};

// The host's record and the extensions it offers, each of which a test may
// leave out, and what the plug-in asked of it. Its timers fire when the test
// says, on the test's thread: the host's main thread.
class ClapTestHost {
public:
    struct Offers {
        bool timers = true;
        bool params = true;
        bool presetLoad = true;
        bool gui = true;
        bool timerRegisters = true;  // false: register_timer answers false
    };
    explicit ClapTestHost(Offers offers);
    ClapTestHost() : ClapTestHost(Offers{}) {}
    ClapTestHost(const ClapTestHost&) = delete;
    ClapTestHost& operator=(const ClapTestHost&) = delete;

    const ClapHost* record() const { return &host; }
    // [main] Calls the plug-in's on_timer once for every timer it holds.
    void fireTimers(const ClapPlugin* plugin) const;

    std::atomic<int> flushRequests{0};
    std::vector<uint32_t> rescans;                              // the flags of each rescan
    std::vector<std::string> presetsLoaded;                     // "kind location key" of each loaded()
    std::map<ClapId, uint32_t> timers;                          // registered and not yet given back: their periods
    std::vector<std::pair<uint32_t, uint32_t>> resizeRequests;  // width and height of each request_resize
    int timersUnregistered = 0;

private:
    static const void* extension(const ClapHost* host, const char* id);
    static ClapTestHost& of(const ClapHost* host) { return *static_cast<ClapTestHost*>(host->hostData); }

    Offers offers;
    ClapHost host{};
    ClapHostParams params{};
    ClapHostTimerSupport timerSupport{};
    ClapHostPresetLoad presetLoad{};
    ClapHostGui hostGui{};
    ClapId nextTimer = 41;
};

// One instance made by the factory, initialised; destroyed with the object
// (deactivated first when active).
class ClapInstance {
public:
    explicit ClapInstance(const ClapModule& module, ClapTestHost::Offers offers = {});
    ~ClapInstance();
    ClapInstance(const ClapInstance&) = delete;
    ClapInstance& operator=(const ClapInstance&) = delete;

    ClapTestHost host;
    const ClapPlugin* plugin = nullptr;
    const ClapPluginAudioPorts* ports = nullptr;
    const ClapPluginParams* params = nullptr;
    const ClapPluginState* state = nullptr;
    const ClapPluginGui* gui = nullptr;
    const ClapPluginPresetLoad* presetLoad = nullptr;

    void activate();
    void deactivate();
    double value(ClapId id) const;
    std::string text(ClapId id, double value) const;

private:
    bool active = false;
};

// A host record for instances a test makes itself: one of ClapTestHost's
// with everything offered.
const ClapHost* testHostRecord();

// Events of one block, sorted by the test, as the host's input list.
class EventList {
public:
    void add(uint32_t time, ClapId id, double value);
    // Any event, in the storage of a value change (at most its 56 bytes).
    void addRaw(const ClapEventParamValue& event) { events.push_back(event); }
    // The record for this object where it lies now (it may have moved).
    const ClapInputEvents* list() const {
        record = {const_cast<EventList*>(this), size, get};
        return &record;
    }

private:
    static uint32_t size(const ClapInputEvents* list);
    static const ClapEventHeader* get(const ClapInputEvents* list, uint32_t index);
    std::vector<ClapEventParamValue> events;
    mutable ClapInputEvents record{};
};

// The plug-in's output events, as the host's list that takes them, each
// written down as "begin 2", "value 2 0.4" (at a time other than 0: "... @t")
// or "end 2"; "other" for anything else.
class OutputEvents {
public:
    const ClapOutputEvents* list() {
        record = {this, tryPush};
        return &record;
    }
    std::vector<std::string> log;

private:
    static bool tryPush(const ClapOutputEvents* list, const ClapEventHeader* event);
    ClapOutputEvents record{};
};

// Stereo audio of n frames through process, out of in (or in place).
struct StereoBlock {
    explicit StereoBlock(uint32_t n);
    std::vector<float> inL, inR, outL, outR;
    // The output's constant mask as the last process left it; the host sets
    // every bit before the call.
    uint64_t outputConstantMask = 0;
    // [audio] One process call; in place writes the outputs over the inputs.
    // Output events go to out, or are taken and dropped without it.
    int32_t process(const ClapInstance& instance, const EventList& events, bool inPlace = false,
                    OutputEvents* out = nullptr) {
        return process(instance.plugin, events, inPlace, out);
    }
    int32_t process(const ClapPlugin* plugin, const EventList& events, bool inPlace = false,
                    OutputEvents* out = nullptr);
};

// A state stream in memory that moves at most `chunk` bytes a call and can
// fail (-1) once `failAt` bytes have moved. A write takes nothing (0) once
// `stallAt` bytes are written, and counts its calls; past kMaxWrites calls
// it fails, so a writer that asks for ever still ends.
struct MemoryStream {
    std::vector<unsigned char> bytes;
    std::size_t chunk = SIZE_MAX;
    std::size_t failAt = SIZE_MAX;
    std::size_t stallAt = SIZE_MAX;
    std::size_t position = 0;
    std::size_t writes = 0;
    static constexpr std::size_t kMaxWrites = 1000;

    const ClapOutputStream* output() {
        outRecord = {this, write};
        return &outRecord;
    }
    const ClapInputStream* input() {
        position = 0;
        inRecord = {this, read};
        return &inRecord;
    }

private:
    static int64_t write(const ClapOutputStream* stream, const void* buffer, uint64_t size);
    static int64_t read(const ClapInputStream* stream, void* buffer, uint64_t size);
    ClapOutputStream outRecord{};
    ClapInputStream inRecord{};
};
