#include "tests/clap/clap_test_host.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "clap/plugin_descriptor.h"

ClapModule::ClapModule() : library(WIDEON_CLAP_PATH) {
    // A data symbol, found by name as a function is.
    entryRecord = library.function<const ClapPluginEntry*>("clap_entry");
    if (!entryRecord->init(WIDEON_CLAP_PATH)) throw std::runtime_error("clap_entry.init failed");
}

ClapModule::~ClapModule() { entryRecord->deinit(); }

const ClapPluginFactory& ClapModule::factory() const {
    const void* factory = entryRecord->getFactory(kClapPluginFactoryId);
    if (!factory) throw std::runtime_error("no plug-in factory");
    return *static_cast<const ClapPluginFactory*>(factory);
}

const ClapHost* testHostRecord() {
    // Any address will do: the plug-in keeps it and never reads it.
    static const char record[256] = {};
    return reinterpret_cast<const ClapHost*>(record);
}

ClapInstance::ClapInstance(const ClapModule& module) {
    const ClapPluginFactory& factory = module.factory();
    plugin = factory.createPlugin(&factory, testHostRecord(), kClapPluginId);
    if (!plugin) throw std::runtime_error("create_plugin failed");
    if (!plugin->init(plugin)) throw std::runtime_error("init failed");
    ports = static_cast<const ClapPluginAudioPorts*>(plugin->getExtension(plugin, kClapExtAudioPorts));
    params = static_cast<const ClapPluginParams*>(plugin->getExtension(plugin, kClapExtParams));
    state = static_cast<const ClapPluginState*>(plugin->getExtension(plugin, kClapExtState));
    if (!ports || !params || !state) throw std::runtime_error("an extension is missing");
}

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

const ClapEventHeader* EventList::get(const ClapInputEvents* list, uint32_t index) {
    const auto& events = static_cast<const EventList*>(list->ctx)->events;
    return index < events.size() ? &events[index].header : nullptr;
}

StereoBlock::StereoBlock(uint32_t n) : inL(n), inR(n), outL(n, -777.0f), outR(n, -777.0f) {
    // Inputs on which the block and single-sample steps round apart.
    for (uint32_t i = 0; i < n; ++i) {
        inL[i] = 0.2f + 0.013f * static_cast<float>(i % 37);
        inR[i] = 1.0f - 0.021f * static_cast<float>(i % 29);
    }
}

int32_t StereoBlock::process(const ClapInstance& instance, const EventList& events, bool inPlace) {
    float* in[2] = {inL.data(), inR.data()};
    float* out[2] = {outL.data(), outR.data()};
    if (inPlace) {
        outL = inL, outR = inR;
        in[0] = out[0], in[1] = out[1];
    }
    ClapAudioBuffer input{in, nullptr, 2, 0, 0};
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
    process.outEvents = &outEvents;
    return instance.plugin->process(instance.plugin, &process);
}

int64_t MemoryStream::write(const ClapOutputStream* stream, const void* buffer, uint64_t size) {
    auto& s = *static_cast<MemoryStream*>(stream->ctx);
    if (s.bytes.size() >= s.failAt) return -1;
    const std::size_t n = std::min<uint64_t>({size, s.chunk, s.failAt - s.bytes.size()});
    const auto* from = static_cast<const unsigned char*>(buffer);
    s.bytes.insert(s.bytes.end(), from, from + n);
    return static_cast<int64_t>(n);
}

int64_t MemoryStream::read(const ClapInputStream* stream, void* buffer, uint64_t size) {
    auto& s = *static_cast<MemoryStream*>(stream->ctx);
    if (s.position >= s.failAt) return -1;
    const std::size_t n = std::min<uint64_t>({size, s.chunk, s.failAt - s.position, s.bytes.size() - s.position});
    std::memcpy(buffer, s.bytes.data() + s.position, n);
    s.position += n;
    return static_cast<int64_t>(n);
}
