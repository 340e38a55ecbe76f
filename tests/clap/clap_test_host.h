// A headless CLAP host for tests: loads wideon.clap as a host does,
// goes through its entry and factory, and keeps one plug-in instance with
// its extensions. Plus the host's side of events and state streams.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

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

// One instance made by the factory, initialised; destroyed with the object
// (deactivated first when active).
class ClapInstance {
public:
    explicit ClapInstance(const ClapModule& module);
    ~ClapInstance();
    ClapInstance(const ClapInstance&) = delete;
    ClapInstance& operator=(const ClapInstance&) = delete;

    const ClapPlugin* plugin = nullptr;
    const ClapPluginAudioPorts* ports = nullptr;
    const ClapPluginParams* params = nullptr;
    const ClapPluginState* state = nullptr;

    void activate();
    void deactivate();
    double value(ClapId id) const;
    std::string text(ClapId id, double value) const;

private:
    bool active = false;
};

// The host record the factory gets: this plug-in never reads it.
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

// Stereo audio of n frames through process, out of in (or in place).
struct StereoBlock {
    explicit StereoBlock(uint32_t n);
    std::vector<float> inL, inR, outL, outR;
    // [audio] One process call; in place writes the outputs over the inputs.
    int32_t process(const ClapInstance& instance, const EventList& events, bool inPlace = false);
};

// A state stream in memory that moves at most `chunk` bytes a call and can
// fail (-1) once `failAt` bytes have moved.
struct MemoryStream {
    std::vector<unsigned char> bytes;
    std::size_t chunk = SIZE_MAX;
    std::size_t failAt = SIZE_MAX;
    std::size_t position = 0;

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
