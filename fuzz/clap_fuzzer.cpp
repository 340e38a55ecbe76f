// libFuzzer target for the CLAP module: each input is one host's life with
// one instance, made through clap_entry's factory. The first byte of each
// step picks the host's call: activation and processing switched on and
// off, process with any parameter events (any ids, times, values, sizes and
// types), flush, the parameters' values and texts, a state saved through
// short and failing writes, a state loaded from any bytes through any short
// reads, a preset loaded by any key, the editor made, sized, timed and
// destroyed (all but its window, which needs a display). The calls keep the
// host contract's order (process only while processing, which only while
// active), so a fault found is the plug-in's.
//
// Every state the plug-in saves must load again through its own load: a
// host's values, whatever they are, never make a state it would refuse.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "clap/clap_abi.h"
#include "clap/clap_gui_abi.h"
#include "clap/clap_preset_abi.h"
#include "clap/plugin_descriptor.h"
#include "engine/parameter_ids.h"
#include "fuzz/fuzz_block.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/fuzz_stream.h"

extern "C" const ClapPluginEntry clap_entry;

namespace {

constexpr uint32_t kMaxFrames = 4096;
constexpr std::size_t kTextBuffer = 256;

// The host: it offers clap.params, clap.preset-load and timers, and counts
// what it is asked.
struct Host {
    ClapHost record{};
    ClapHostParams params{};
    ClapHostPresetLoad presets{};
    ClapHostTimerSupport timers{};
    int flushRequests = 0;
    std::vector<ClapId> timerIds;  // registered and not given back
    ClapId nextTimer = 7;
};

const void* hostExtension(const ClapHost* host, const char* id) {
    Host& self = *static_cast<Host*>(host->hostData);
    if (!id) return nullptr;
    if (std::strcmp(id, kClapExtParams) == 0) return &self.params;
    if (std::strcmp(id, kClapExtPresetLoad) == 0) return &self.presets;
    if (std::strcmp(id, kClapExtTimerSupport) == 0) return &self.timers;
    return nullptr;
}

// The state streams: a failure of either kind is a false from the call.
struct ReadStream {
    ClapInputStream record{};
    FuzzStream data;
};

int64_t readSome(const ClapInputStream* stream, void* buffer, uint64_t size) {
    const int64_t n = static_cast<ReadStream*>(stream->ctx)->data.read(buffer, static_cast<int64_t>(size));
    return n < 0 ? -1 : n;
}

struct WriteStream {
    ClapOutputStream record{};
    FuzzStream data;
};

int64_t writeSome(const ClapOutputStream* stream, const void* buffer, uint64_t size) {
    const int64_t n = static_cast<WriteStream*>(stream->ctx)->data.write(buffer, static_cast<int64_t>(size));
    return n < 0 ? -1 : n;
}

struct EventList {
    ClapInputEvents record{};
    std::vector<ClapEventParamValue> events;  // the largest kind: every event is readable whole
};

uint32_t eventCount(const ClapInputEvents* list) {
    return static_cast<uint32_t>(static_cast<EventList*>(list->ctx)->events.size());
}

const ClapEventHeader* eventAt(const ClapInputEvents* list, uint32_t index) {
    EventList& self = *static_cast<EventList*>(list->ctx);
    return index < self.events.size() ? &self.events[index].header : nullptr;
}

struct OutputList {
    ClapOutputEvents record{};
    FuzzInput* steps;
    int taken = 0;
};

bool pushEvent(const ClapOutputEvents* list, const ClapEventHeader* event) {
    OutputList& self = *static_cast<OutputList*>(list->ctx);
    // An event is whole: the sanitizer sees a read past it.
    std::vector<uint8_t> copy(event->size);
    std::memcpy(copy.data(), event, event->size);
    if ((self.steps->byte() & 7) == 0) return false;  // the host's list is full
    ++self.taken;
    return true;
}

// Any parameter id, mostly ours.
ClapId paramId(FuzzInput& in) {
    const uint8_t choice = in.byte();
    return choice < 224 ? choice % (kNumParams + 1) : in.bits<uint32_t>();
}

// Any bit pattern, or a value inside the parameters' ranges (-100 to 200 in
// the units), which finds more of the texts.
double anyValue(FuzzInput& in) {
    const uint8_t choice = in.byte();
    if (choice < 64) return in.bits<double>();
    return -100.0 + 300.0 * (in.uint16() / 65535.0);
}

class Session {
public:
    explicit Session(FuzzInput& in) : in(in) {
        host.record.clapVersion = kClapVersion;
        host.record.hostData = &host;
        host.record.name = "fuzz";
        host.record.vendor = host.record.url = host.record.version = "";
        host.record.getExtension = hostExtension;
        host.record.requestRestart = host.record.requestProcess = host.record.requestCallback = [](const ClapHost*) {};
        host.params.rescan = [](const ClapHost*, uint32_t) {};
        host.params.clear = [](const ClapHost*, ClapId, uint32_t) {};
        host.params.requestFlush = [](const ClapHost* h) { ++static_cast<Host*>(h->hostData)->flushRequests; };
        host.presets.onError = [](const ClapHost*, uint32_t, const char*, const char*, int32_t, const char*) {};
        host.presets.loaded = [](const ClapHost*, uint32_t, const char*, const char*) {};
        host.timers.registerTimer = [](const ClapHost* h, uint32_t, ClapId* id) {
            Host& self = *static_cast<Host*>(h->hostData);
            *id = self.nextTimer++;
            self.timerIds.push_back(*id);
            return true;
        };
        host.timers.unregisterTimer = [](const ClapHost* h, ClapId id) {
            Host& self = *static_cast<Host*>(h->hostData);
            const auto found = std::find(self.timerIds.begin(), self.timerIds.end(), id);
            if (found == self.timerIds.end()) std::abort();  // not ours, or given back twice
            self.timerIds.erase(found);
            return true;
        };
        if (!clap_entry.init("/fuzz/wideon.clap")) std::abort();
        const auto* factory = static_cast<const ClapPluginFactory*>(clap_entry.getFactory(kClapPluginFactoryId));
        if (!factory) std::abort();
        plugin = factory->createPlugin(factory, &host.record, kClapPluginId);
        if (!plugin || !plugin->init(plugin)) std::abort();
        params = static_cast<const ClapPluginParams*>(plugin->getExtension(plugin, kClapExtParams));
        state = static_cast<const ClapPluginState*>(plugin->getExtension(plugin, kClapExtState));
        presetLoad = static_cast<const ClapPluginPresetLoad*>(plugin->getExtension(plugin, kClapExtPresetLoad));
        ports = static_cast<const ClapPluginAudioPorts*>(plugin->getExtension(plugin, kClapExtAudioPorts));
        gui = static_cast<const ClapPluginGui*>(plugin->getExtension(plugin, kClapExtGui));
        timer = static_cast<const ClapPluginTimerSupport*>(plugin->getExtension(plugin, kClapExtTimerSupport));
        if (!params || !state || !presetLoad || !ports || !gui || !timer) std::abort();
    }

    ~Session() {
        stopProcessing();
        deactivate();
        plugin->destroy(plugin);
        // Every timer the editor took is given back.
        if (!host.timerIds.empty()) std::abort();
        clap_entry.deinit();
    }

    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    void step() {
        switch (in.byte() % 16) {
            case 0: activate(); break;
            case 1: deactivate(); break;
            case 2: startProcessing(); break;
            case 3: stopProcessing(); break;
            case 4:
            case 5:
            case 6: process(); break;
            case 7: flush(); break;
            case 8: texts(); break;
            case 9: infos(); break;
            case 10: save(); break;
            case 11:
            case 12: load(); break;
            case 13: loadSaved(); break;
            case 14: preset(); break;
            default: (in.byte() & 1) ? editor() : plugin->reset(plugin); break;
        }
    }

private:
    void activate() {
        if (active) return;
        const double rate = 1.0 + in.uint16() % 384000;
        minFrames = in.uint16() % (kMaxFrames + 1);
        maxFrames = minFrames + in.uint16() % (kMaxFrames + 1 - minFrames);
        active = plugin->activate(plugin, rate, minFrames, maxFrames);
    }

    void deactivate() {
        if (!active) return;
        stopProcessing();
        plugin->deactivate(plugin);
        active = false;
    }

    void startProcessing() {
        if (active && !processing) processing = plugin->startProcessing(plugin);
    }

    void stopProcessing() {
        if (processing) plugin->stopProcessing(plugin);
        processing = false;
    }

    // Up to 16 events, in time order as the host sends them (times may pass
    // the block's end), of our kinds and others.
    void fillEvents(EventList& list) {
        const uint8_t count = in.byte() % 17;
        uint32_t time = 0;
        for (uint8_t e = 0; e < count && !in.empty(); ++e) {
            ClapEventParamValue event{};
            const uint8_t kind = in.byte();
            time += in.byte() % 8 == 0 ? in.uint16() : in.byte() % 4;
            const uint16_t types[] = {kClapEventParamValue, kClapEventParamGestureBegin, kClapEventParamGestureEnd};
            const uint16_t type = kind < 200 ? types[kind % 3] : in.uint16();
            uint32_t size = type == kClapEventParamValue ? sizeof(ClapEventParamValue) : sizeof(ClapEventParamGesture);
            if (kind % 16 == 15) size = in.byte() % (sizeof(ClapEventParamValue) + 1);
            event.header = {size, time, kind % 32 == 31 ? in.uint16() : kClapCoreEventSpaceId, type, in.byte() % 4u};
            event.paramId = paramId(in);
            event.noteId = event.portIndex = event.channel = event.key = -1;
            event.value = anyValue(in);
            list.events.push_back(event);
        }
    }

    void process() {
        if (!processing) return;
        const uint32_t frames = in.uint16() % (maxFrames + 1);
        FuzzBlock block(in, frames);
        const uint8_t shape = block.shape;
        ClapAudioBuffer inBuffer{block.inputs, nullptr, 2, 0, 0};
        ClapAudioBuffer outBuffer{block.outputs, nullptr, 2, 0, 0};
        EventList events;
        events.record = {&events, eventCount, eventAt};
        fillEvents(events);
        OutputList out;
        out.record = {&out, pushEvent};
        out.steps = &in;
        ClapProcess call{};
        call.steadyTime = -1;
        call.framesCount = frames;
        call.audioInputs = &inBuffer;
        call.audioOutputs = &outBuffer;
        // Now and then a host with no audio ports connected, or a block with no events list.
        call.audioInputsCount = call.audioOutputsCount = (shape & 0x30) == 0x30 ? 0 : 1;
        call.inEvents = (shape & 0xC0) == 0xC0 ? nullptr : &events.record;
        call.outEvents = (shape & 0x0C) == 0x0C ? nullptr : &out.record;
        plugin->process(plugin, &call);
    }

    void flush() {
        if (processing && (in.byte() & 1)) return;  // a host processing calls process instead
        EventList events;
        events.record = {&events, eventCount, eventAt};
        fillEvents(events);
        OutputList out;
        out.record = {&out, pushEvent};
        out.steps = &in;
        params->flush(plugin, &events.record, &out.record);
    }

    void texts() {
        const ClapId id = paramId(in);
        double value = 0.0;
        params->getValue(plugin, id, &value);
        // The text stays within the size given, terminated; the rest of the buffer untouched.
        char text[kTextBuffer];
        std::memset(text, 0x55, sizeof text);
        const uint32_t size = in.byte() % (kTextBuffer + 1);
        if (params->valueToText(plugin, id, anyValue(in), text, size)) {
            if (size == 0 || std::memchr(text, 0, size) == nullptr) std::abort();
        }
        for (std::size_t i = size; i < sizeof text; ++i)
            if (text[i] != 0x55) std::abort();
        const std::string typed = in.text(kTextBuffer - 1);
        params->textToValue(plugin, id, typed.c_str(), &value);
    }

    void infos() {
        ClapParamInfo info;
        params->getInfo(plugin, in.byte() % (kNumParams + 2), &info);
        ClapAudioPortInfo port;
        const bool input = (in.byte() & 1) != 0;
        if (ports->count(plugin, input) != 1) std::abort();
        ports->get(plugin, in.byte() % 3, input, &port);
    }

    void save() {
        WriteStream stream;
        stream.record = {&stream, writeSome};
        stream.data.steps = &in;
        if (!state->save(plugin, &stream.record)) return;
        saved = stream.data.bytes;
        ReadStream back;
        back.record = {&back, readSome};
        back.data.bytes = saved;
        if (!state->load(plugin, &back.record)) std::abort();
    }

    // Any bytes, read in any pieces.
    void load() {
        ReadStream stream;
        stream.record = {&stream, readSome};
        stream.data.steps = &in;
        const std::size_t length = in.byte() % 48;
        for (std::size_t i = 0; i < length; ++i) stream.data.bytes.push_back(in.byte());
        state->load(plugin, &stream.record);
    }

    // The last state saved, in any pieces.
    void loadSaved() {
        ReadStream stream;
        stream.record = {&stream, readSome};
        stream.data.steps = &in;
        stream.data.bytes = saved;
        state->load(plugin, &stream.record);
    }

    void preset() {
        const uint32_t kind = in.byte() % 3;
        const std::string location = in.text(16);
        const std::string key = in.text(8);
        presetLoad->fromLocation(plugin, kind, (in.byte() & 1) ? location.c_str() : nullptr,
                                 (in.byte() & 1) ? key.c_str() : nullptr);
    }

    // The editor's calls that need no window system: it is made and
    // destroyed, asked its size, its timers fired, but never given a parent.
    void editor() {
        const char* apis[] = {"x11", "win32", "cocoa", "wayland", nullptr};
        const char* api = apis[in.byte() % std::size(apis)];
        const bool floating = (in.byte() & 3) == 3;
        uint32_t width = in.uint16(), height = in.uint16();
        switch (in.byte() % 8) {
            case 0: gui->create(plugin, api, floating); break;
            case 1: gui->destroy(plugin); break;
            case 2: gui->isApiSupported(plugin, api, floating); break;
            case 3: {
                const char* preferred = nullptr;
                bool isFloating = false;
                gui->getPreferredApi(plugin, &preferred, &isFloating);
                break;
            }
            case 4: gui->getSize(plugin, &width, &height); break;
            case 5: gui->adjustSize(plugin, &width, &height); break;
            case 6: gui->setSize(plugin, width, height); break;
            default: {
                // Ours, or any id.
                const ClapId id = !host.timerIds.empty() && (in.byte() & 1) ? host.timerIds.back() : in.bits<ClapId>();
                timer->onTimer(plugin, id);
                break;
            }
        }
        ClapGuiResizeHints hints{};
        gui->canResize(plugin);
        gui->getResizeHints(plugin, &hints);
        gui->setScale(plugin, in.bits<double>());
        gui->hide(plugin);
    }

    FuzzInput& in;
    Host host;
    const ClapPlugin* plugin = nullptr;
    const ClapPluginParams* params = nullptr;
    const ClapPluginState* state = nullptr;
    const ClapPluginPresetLoad* presetLoad = nullptr;
    const ClapPluginAudioPorts* ports = nullptr;
    const ClapPluginGui* gui = nullptr;
    const ClapPluginTimerSupport* timer = nullptr;
    bool active = false;
    bool processing = false;
    uint32_t minFrames = 0, maxFrames = 0;
    std::vector<uint8_t> saved;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    FuzzInput in(data, size);
    Session session(in);
    while (!in.empty()) session.step();
    return 0;
}
