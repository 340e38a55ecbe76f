/*
 * Plays the host's side of CLAP for the tests: it loads the plug-in's library, offers it a host
 * record and drives an instance through the plug-in's function tables. A ClapModule comes first
 * and has to outlive the instances made from it, since their code lives in its library. Calls
 * coming back from the plug-in reach static functions or captureless lambdas, which find their C++
 * object through a pointer stored in the record. What the plug-in asks for or sends is kept in the
 * host, the event log, the blocks and the streams, where a test reads it afterwards.
 */
#include "tests/clap/clap_test_host.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "clap/plugin_descriptor.h"

ClapModule::ClapModule() : library(WIDEON_CLAP_PATH) {
    // A data symbol, found by name as a function is.
    entryRecord = library.function<const ClapPluginEntry*>("clap_entry");
    if (!entryRecord->init(WIDEON_CLAP_PATH)) throw std::runtime_error("clap_entry.init failed");
}

// The body runs before the library member is destroyed, so the entry is still loaded when it is
// called.
ClapModule::~ClapModule() { entryRecord->deinit(); }

const ClapPluginFactory& ClapModule::factory() const {
    const void* factory = entryRecord->getFactory(kClapPluginFactoryId);
    if (!factory) throw std::runtime_error("no plug-in factory");
    return *static_cast<const ClapPluginFactory*>(factory);
}

// The record stores this object's address, so the host must stay where it was built for as long as
// a plug-in holds the record.
ClapTestHost::ClapTestHost(Offers offers) : offers(offers) {
    host.clapVersion = kClapVersion;
    host.hostData = this;
    host.name = "Wideon test host";
    host.vendor = "Tessel studio";
    host.url = "";
    host.version = "1";
    host.getExtension = extension;
    host.requestRestart = [](const ClapHost*) {};
    host.requestProcess = [](const ClapHost*) {};
    host.requestCallback = [](const ClapHost*) {};
    params.rescan = [](const ClapHost* h, uint32_t flags) { of(h).rescans.push_back(flags); };
    params.clear = [](const ClapHost*, ClapId, uint32_t) {};
    // An atomic count, because CLAP lets a flush be requested from any thread; the rescans above
    // go into a plain vector.
    params.requestFlush = [](const ClapHost* h) { of(h).flushRequests.fetch_add(1); };
    timerSupport.registerTimer = [](const ClapHost* h, uint32_t period, ClapId* id) {
        ClapTestHost& self = of(h);
        // Separate from offering the extension: a host can show timer support and still refuse
        // each timer, leaving the id unwritten.
        if (!self.offers.timerRegisters || !id) return false;
        *id = self.nextTimer++;
        self.timers[*id] = period;
        return true;
    };
    timerSupport.unregisterTimer = [](const ClapHost* h, ClapId id) {
        ClapTestHost& self = of(h);
        // An id not held, or given back a second time, is refused and leaves the count alone.
        if (self.timers.erase(id) == 0) return false;
        ++self.timersUnregistered;
        return true;
    };
    hostGui.requestResize = [](const ClapHost* h, uint32_t width, uint32_t height) {
        of(h).resizeRequests.emplace_back(width, height);
        return true;
    };
    presetLoad.onError = [](const ClapHost*, uint32_t, const char*, const char*, int32_t, const char*) {};
    presetLoad.loaded = [](const ClapHost* h, uint32_t kind, const char* location, const char* key) {
        of(h).presetsLoaded.push_back(std::to_string(kind) + " " + (location ? location : "(null)") + " " +
                                      (key ? key : "(null)"));
    };
}

// Ids are compared by their characters, as the plug-in's strings have other addresses than the
// host's. An extension not offered gives null, like an unknown id.
const void* ClapTestHost::extension(const ClapHost* host, const char* id) {
    const ClapTestHost& self = of(host);
    if (!id) return nullptr;
    if (self.offers.params && std::strcmp(id, kClapExtParams) == 0) return &self.params;
    if (self.offers.timers && std::strcmp(id, kClapExtTimerSupport) == 0) return &self.timerSupport;
    if (self.offers.presetLoad && std::strcmp(id, kClapExtPresetLoad) == 0) return &self.presetLoad;
    if (self.offers.gui && std::strcmp(id, kClapExtGui) == 0) return &self.hostGui;
    return nullptr;
}

// Calls each held timer once, whatever its period, so tests need not wait on a clock. A timer
// registered during the round has its first call in the next one.
void ClapTestHost::fireTimers(const ClapPlugin* plugin) const {
    const auto* support =
        static_cast<const ClapPluginTimerSupport*>(plugin->getExtension(plugin, kClapExtTimerSupport));
    if (!support) throw std::runtime_error("no timer support");
    // A copy: the plug-in may give a timer back from inside its call.
    const std::map<ClapId, uint32_t> held = timers;
    for (const auto& [id, period] : held) support->onTimer(plugin, id);
}

const ClapHost* testHostRecord() {
    static const ClapTestHost host;
    return host.record();
}

// The plug-in is initialised before its extensions are asked for, as CLAP requires. Ports,
// parameters and state must be there; gui and presetLoad may stay null, so a test using them
// checks first.
ClapInstance::ClapInstance(const ClapModule& module, ClapTestHost::Offers offers) : host(offers) {
    const ClapPluginFactory& factory = module.factory();
    plugin = factory.createPlugin(&factory, host.record(), kClapPluginId);
    if (!plugin) throw std::runtime_error("create_plugin failed");
    if (!plugin->init(plugin)) throw std::runtime_error("init failed");
    ports = static_cast<const ClapPluginAudioPorts*>(plugin->getExtension(plugin, kClapExtAudioPorts));
    params = static_cast<const ClapPluginParams*>(plugin->getExtension(plugin, kClapExtParams));
    state = static_cast<const ClapPluginState*>(plugin->getExtension(plugin, kClapExtState));
    gui = static_cast<const ClapPluginGui*>(plugin->getExtension(plugin, kClapExtGui));
    presetLoad = static_cast<const ClapPluginPresetLoad*>(plugin->getExtension(plugin, kClapExtPresetLoad));
    if (!ports || !params || !state) throw std::runtime_error("an extension is missing");
}

// CLAP wants a plug-in inactive before it is destroyed. The host member outlives this body, so its
// record still holds during these calls.
ClapInstance::~ClapInstance() {
    if (active) deactivate();
    plugin->destroy(plugin);
}

void ClapInstance::activate() {
    if (!plugin->activate(plugin, 48000.0, 1, 4096)) throw std::runtime_error("activate failed");
    if (!plugin->startProcessing(plugin)) throw std::runtime_error("start_processing failed");
    active = true;
}

void ClapInstance::deactivate() {
    plugin->stopProcessing(plugin);
    plugin->deactivate(plugin);
    active = false;
}

double ClapInstance::value(ClapId id) const {
    double v = -1.0;
    if (!params->getValue(plugin, id, &v)) throw std::runtime_error("get_value failed");
    return v;
}

std::string ClapInstance::text(ClapId id, double value) const {
    char text[256] = {};
    if (!params->valueToText(plugin, id, value, text, sizeof text)) return "(none)";
    return text;
}

// Events stay in the order they are added, with no sorting by time. The four -1 fields address the
// whole parameter rather than one note, port, channel or key.
void EventList::add(uint32_t time, ClapId id, double value) {
    ClapEventParamValue event{};
    event.header = {sizeof event, time, kClapCoreEventSpaceId, kClapEventParamValue, 0};
    event.paramId = id;
    event.noteId = event.portIndex = event.channel = event.key = -1;
    event.value = value;
    events.push_back(event);
}

uint32_t EventList::size(const ClapInputEvents* list) {
    return static_cast<uint32_t>(static_cast<const EventList*>(list->ctx)->events.size());
}

// The pointer goes into the vector, so it holds only until the next event is added.
const ClapEventHeader* EventList::get(const ClapInputEvents* list, uint32_t index) {
    const auto& events = static_cast<const EventList*>(list->ctx)->events;
    return index < events.size() ? &events[index].header : nullptr;
}

// Outputs start at -777 so that a frame left unwritten shows up.
StereoBlock::StereoBlock(uint32_t n) : inL(n), inR(n), outL(n, -777.0f), outR(n, -777.0f) {
    // Inputs on which the block and single-sample steps round apart.
    for (uint32_t i = 0; i < n; ++i) {
        // The left runs from 0.2 to 0.668 over 37 frames, the right from 1.0 down to 0.412 over
        // 29, so neither is ever silent and the pair repeats only after 1073 frames.
        inL[i] = 0.2f + 0.013f * static_cast<float>(i % 37);
        inR[i] = 1.0f - 0.021f * static_cast<float>(i % 29);
    }
}

bool OutputEvents::tryPush(const ClapOutputEvents* list, const ClapEventHeader* event) {
    auto& self = *static_cast<OutputEvents*>(list->ctx);
    char line[64];
    const auto* value = reinterpret_cast<const ClapEventParamValue*>(event);
    const auto* gesture = reinterpret_cast<const ClapEventParamGesture*>(event);
    // Type numbers mean something only within their space, so the space is tested first; a body is
    // read only once type and size both match.
    if (event->spaceId != kClapCoreEventSpaceId) {
        std::snprintf(line, sizeof line, "other");
    } else if (event->type == kClapEventParamValue && event->size == sizeof *value) {
        std::snprintf(line, sizeof line, "value %u %g", value->paramId, value->value);
    } else if (event->type == kClapEventParamGestureBegin && event->size == sizeof *gesture) {
        std::snprintf(line, sizeof line, "begin %u", gesture->paramId);
    } else if (event->type == kClapEventParamGestureEnd && event->size == sizeof *gesture) {
        std::snprintf(line, sizeof line, "end %u", gesture->paramId);
    } else {
        std::snprintf(line, sizeof line, "other");
    }
    std::string entry = line;
    // Frame 0 goes unmarked: setting parameter 4 to 60 logs "value 4 60", and at frame 5 "value 4
    // 60 @5".
    if (event->time != 0) entry += " @" + std::to_string(event->time);
    self.log.push_back(entry);
    return true;
}

int32_t StereoBlock::process(const ClapPlugin* plugin, const EventList& events, bool inPlace,
                             OutputEvents* outputEvents) {
    float* in[2] = {inL.data(), inR.data()};
    float* out[2] = {outL.data(), outR.data()};
    if (inPlace) {
        // The copy gives the plug-in the same samples in shared buffers, but replaces the -777
        // fill.
        outL = inL, outR = inR;
        in[0] = out[0], in[1] = out[1];
    }
    ClapAudioBuffer input{in, nullptr, 2, 0, 0};
    // All bits start set, so a plug-in that leaves the mask alone is told apart from one that
    // clears it.
    ClapAudioBuffer output{out, nullptr, 2, 0, ~0ull};
    const ClapOutputEvents outEvents{nullptr, [](const ClapOutputEvents*, const ClapEventHeader*) { return true; }};
    ClapProcess process{};
    process.steadyTime = -1;
    process.framesCount = static_cast<uint32_t>(inL.size());
    process.audioInputs = &input;
    process.audioOutputs = &output;
    process.audioInputsCount = 1;
    process.audioOutputsCount = 1;
    process.inEvents = events.list();
    process.outEvents = outputEvents ? outputEvents->list() : &outEvents;
    const int32_t result = plugin->process(plugin, &process);
    outputConstantMask = output.constantMask;
    return result;
}

// Takes as many bytes as the size, chunk and both limits allow. With chunk 2 and stallAt 5, a long
// write moves 2, 2 and 1 bytes, then 0. The cap on calls ends a saver that keeps retrying after 0.
int64_t MemoryStream::write(const ClapOutputStream* stream, const void* buffer, uint64_t size) {
    auto& s = *static_cast<MemoryStream*>(stream->ctx);
    if (++s.writes > MemoryStream::kMaxWrites || s.bytes.size() >= s.failAt) return -1;
    if (s.bytes.size() >= s.stallAt) return 0;
    // The returns above keep both subtractions from wrapping below zero.
    const std::size_t n = std::min<uint64_t>({size, s.chunk, s.failAt - s.bytes.size(), s.stallAt - s.bytes.size()});
    const auto* from = static_cast<const unsigned char*>(buffer);
    s.bytes.insert(s.bytes.end(), from, from + n);
    return static_cast<int64_t>(n);
}

// Reading goes on from the last position and gives 0 at the end. With failAt 20 and chunk 4, five
// reads succeed and the sixth gives -1; failAt equal to the size turns the end itself into an
// error.
int64_t MemoryStream::read(const ClapInputStream* stream, void* buffer, uint64_t size) {
    auto& s = *static_cast<MemoryStream*>(stream->ctx);
    if (s.position >= s.failAt) return -1;
    const std::size_t n = std::min<uint64_t>({size, s.chunk, s.failAt - s.position, s.bytes.size() - s.position});
    std::memcpy(buffer, s.bytes.data() + s.position, n);
    s.position += n;
    return static_cast<int64_t>(n);
}
