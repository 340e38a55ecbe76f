/*
 * Wraps a plug-in module of each of four formats behind one process call, so that a benchmark can
 * time them alike. Each constructor does the format's whole start-up in the order its standard
 * asks for, at 48 kHz, and throws when a step it checks fails. It also binds the caller's channels
 * and fills in whatever call structures the format needs, which leaves process to set little more
 * than the frame count. The plug-ins keep or are handed pointers into these objects, so an
 * instance has to stay where it was made, and the sample memory has to outlive its last call.
 */
#include "bench/format_modules.h"

#include <lv2/core/lv2.h>

#include <iterator>
#include <stdexcept>

#include "clap/clap_abi.h"
#include "tests/support/loaded_module.h"
#include "vst/plugin_abi.h"
#include "vst3/vst3_interfaces.h"

namespace {

using testsupport::LoadedModule;

// The module of one format, open for as long as its instance runs.
class OpenModule {
public:
    // Throws before a derived constructor's body runs, so those bodies can look up entry points
    // without asking again whether the module loaded.
    explicit OpenModule(const char* path) : module(path) {
        if (!module.loaded()) throw std::runtime_error(std::string("cannot load ") + path + ": " + module.error());
    }

protected:
    // Held in the base class, so it is destroyed after the derived class's members: the library's
    // code stays mapped while they go.
    LoadedModule module;
};

intptr_t vstHostCallback(AEffect*, int32_t opcode, int32_t, intptr_t, void*, float) {
    return opcode == audioMasterVersion ? 2400 : 0;
}

// The VST 2.4 contender. The channel pointers go along with each call, so nothing is bound
// beforehand.
class Vst2Module final : public FormatModule, OpenModule {
public:
    explicit Vst2Module(const StereoBuffers& buffers) : OpenModule(WIDEON_PLUGIN_PATH), buffers(buffers) {
        effect = module.function<AEffect* (*)(audioMasterCallback)>("VSTPluginMain")(vstHostCallback);
        if (!effect) throw std::runtime_error("VSTPluginMain gave no effect");
        // Open, then the rate, then mains on with value 1: the rate is set while the effect is
        // still suspended, and processing starts only after it is resumed.
        effect->dispatcher(effect, effOpen, 0, 0, nullptr, 0);
        effect->dispatcher(effect, effSetSampleRate, 0, 0, nullptr, 48000.0f);
        effect->dispatcher(effect, effMainsChanged, 0, 1, nullptr, 0);
    }
    void process(int32_t n) override { effect->processReplacing(effect, buffers.in, buffers.out, n); }

private:
    StereoBuffers buffers;
    AEffect* effect = nullptr;
};

// The LV2 contender. Its ports are connected once, so run needs nothing but the frame count.
class Lv2Module final : public FormatModule, OpenModule {
public:
    explicit Lv2Module(const StereoBuffers& buffers) : OpenModule(WIDEON_LV2_DSP_PATH) {
        descriptor = module.function<const LV2_Descriptor* (*)(uint32_t)>("lv2_descriptor")(0);
        // LV2 ends the feature list with a null pointer; this list holds only that end, so the
        // host offers no features.
        const LV2_Feature* none[] = {nullptr};
        instance = descriptor ? descriptor->instantiate(descriptor, 48000.0, "", none) : nullptr;
        if (!instance) throw std::runtime_error("the LV2 plug-in did not instantiate");
        // The plug-in gets the address of each control, not its value, so the array is a member
        // and lives as long as the instance.
        for (uint32_t i = 0; i < std::size(controls); ++i) descriptor->connect_port(instance, i, &controls[i]);
        // The audio ports follow the six controls: inputs at 6 and 7, outputs at 8 and 9.
        for (uint32_t k = 0; k < 2; ++k) {
            descriptor->connect_port(instance, static_cast<uint32_t>(std::size(controls)) + k, buffers.in[k]);
            descriptor->connect_port(instance, static_cast<uint32_t>(std::size(controls)) + 2 + k, buffers.out[k]);
        }
        descriptor->activate(instance);
    }
    void process(int32_t n) override { descriptor->run(instance, static_cast<uint32_t>(n)); }

private:
    const LV2_Descriptor* descriptor = nullptr;
    LV2_Handle instance = nullptr;
    // The ports' quantities, left as the host set them once.
    float controls[6] = {0.3f, 0.5f, 0.5f, 0.7f, 1.0f / 3.0f, 0.5f};
};

// The CLAP contender. The host record, the buffers and the event lists are members because the
// plug-in or the process record refers to them by address after the constructor returns.
class ClapModule final : public FormatModule, OpenModule {
public:
    ClapModule(const StereoBuffers& buffers, int32_t maxFrames) : OpenModule(WIDEON_CLAP_PATH), buffers(buffers) {
        const auto* entry = module.function<const ClapPluginEntry*>("clap_entry");
        if (!entry->init(WIDEON_CLAP_PATH)) throw std::runtime_error("clap_entry.init failed");
        const auto* factory = static_cast<const ClapPluginFactory*>(entry->getFactory(kClapPluginFactoryId));
        if (!factory) throw std::runtime_error("no CLAP plug-in factory");
        host.clapVersion = kClapVersion;
        host.name = host.vendor = host.url = host.version = "bench";
        // Answers every extension query with null, so the plug-in has to manage with the core
        // interface. The requests below are accepted and ignored.
        host.getExtension = [](const ClapHost*, const char*) -> const void* { return nullptr; };
        host.requestRestart = host.requestProcess = host.requestCallback = [](const ClapHost*) {};
        plugin = factory->createPlugin(factory, &host, factory->getPluginDescriptor(factory, 0)->id);
        if (!plugin || !plugin->init(plugin)) throw std::runtime_error("the CLAP plug-in did not initialise");
        // Activation fixes the block range at 1 to maxFrames, which later calls must keep to.
        // Processing may start only once activation has succeeded, and the || keeps that order.
        if (!plugin->activate(plugin, 48000.0, 1, static_cast<uint32_t>(maxFrames)) || !plugin->startProcessing(plugin))
            throw std::runtime_error("the CLAP plug-in did not start");
        // Through this->, since the parameter of the same name hides the member. The plug-in needs
        // the address of the pointer array, and the caller's record may be gone by the first call.
        input = {this->buffers.in, nullptr, 2, 0, 0};
        output = {this->buffers.out, nullptr, 2, 0, 0};
        events = {nullptr, [](const ClapInputEvents*) -> uint32_t { return 0; },
                  [](const ClapInputEvents*, uint32_t) -> const ClapEventHeader* { return nullptr; }};
        // Returns true, so the plug-in takes its event as delivered, although nothing stores it.
        outEvents = {nullptr, [](const ClapOutputEvents*, const ClapEventHeader*) { return true; }};
        // CLAP's value for a host that has no steady sample clock.
        call.steadyTime = -1;
        call.audioInputs = &input;
        call.audioOutputs = &output;
        call.audioInputsCount = call.audioOutputsCount = 1;
        call.inEvents = &events;
        call.outEvents = &outEvents;
    }
    void process(int32_t n) override {
        call.framesCount = static_cast<uint32_t>(n);
        plugin->process(plugin, &call);
    }

private:
    StereoBuffers buffers;
    ClapHost host{};
    const ClapPlugin* plugin = nullptr;
    ClapAudioBuffer input{}, output{};
    ClapInputEvents events{};
    ClapOutputEvents outEvents{};
    ClapProcess call{};
};

// A host's change list with nothing in it, as hosts hand one over for a
// block without changes.
const vst3::IParameterChanges::Vtbl kNoChangesTable = {
    [](vst3::IParameterChanges*, const vst3::TUID&, void** obj) -> vst3::tresult {
        *obj = nullptr;
        // The object pointer is nulled along with the refusal, as COM-style callers expect. The
        // two reference counts below stay at 1 because the lists belong to their Vst3Module and
        // are not freed by release.
        return vst3::kNoInterface;
    },
    [](vst3::IParameterChanges*) -> uint32_t { return 1; },
    [](vst3::IParameterChanges*) -> uint32_t { return 1; },
    [](vst3::IParameterChanges*) -> int32_t { return 0; },
    [](vst3::IParameterChanges*, int32_t) -> vst3::IParamValueQueue* { return nullptr; },
    [](vst3::IParameterChanges*, const vst3::ParamID&, int32_t&) -> vst3::IParamValueQueue* { return nullptr; },
};

// The VST3 contender. The component takes the life-cycle calls, while its processor interface
// takes the set-up and the audio.
class Vst3Module final : public FormatModule, OpenModule {
public:
    Vst3Module(const StereoBuffers& buffers, int32_t maxFrames) : OpenModule(WIDEON_VST3_PATH), buffers(buffers) {
        using namespace vst3;
        // The module's entry has to run before the factory is asked for, and it takes the
        // library's native handle.
        if (!module.function<bool (*)(void*)>("ModuleEntry")(module.native()))
            throw std::runtime_error("the VST3 module's entry refused");
        IPluginFactory2* factory = module.function<IPluginFactory2* (*)()>("GetPluginFactory")();
        PClassInfo info{};
        void* obj = nullptr;
        // Class 0 of the factory is taken as the component. The || chain stops at the first
        // failure, so info.cid is read only after getClassInfo has filled it.
        if (!factory || factory->vtbl->getClassInfo(factory, 0, &info) != kResultOk ||
            factory->vtbl->createInstance(factory, reinterpret_cast<const char*>(info.cid.bytes),
                                          reinterpret_cast<const char*>(kIComponentIid.bytes), &obj) != kResultOk)
            throw std::runtime_error("the VST3 factory made no component");
        auto* component = static_cast<IComponent*>(obj);
        component->vtbl->initialize(component, nullptr);
        if (component->vtbl->queryInterface(component, kIAudioProcessorIid, &obj) != kResultOk)
            throw std::runtime_error("the VST3 component is no processor");
        processor = static_cast<IAudioProcessor*>(obj);
        // Mode 0 is real-time processing. The set-up must come before setActive, and maxFrames is
        // the longest block process may then pass.
        ProcessSetup setup{0, kSample32, maxFrames, 48000.0};
        processor->vtbl->setupProcessing(processor, setup);
        component->vtbl->setActive(component, 1);
        processor->vtbl->setProcessing(processor, 1);
        // Two channels with no silence flag set, so the plug-in is not told that it may skip
        // either of them.
        inBus = {2, 0, {this->buffers.in}};
        outBus = {2, 0, {this->buffers.out}};
        data.symbolicSampleSize = kSample32;
        data.numInputs = data.numOutputs = 1;
        data.inputs = &inBus;
        data.outputs = &outBus;
        data.inputParameterChanges = &noChanges;
        data.outputParameterChanges = &told;
    }
    void process(int32_t n) override {
        data.numSamples = n;
        processor->vtbl->process(processor, data);
    }

private:
    StereoBuffers buffers;
    vst3::IAudioProcessor* processor = nullptr;
    vst3::AudioBusBuffers inBus{}, outBus{};
    // Both lists share the empty table: the input list reports no changes, and the output list
    // returns no queue, so values the plug-in wants to report go nowhere.
    vst3::IParameterChanges noChanges{&kNoChangesTable}, told{&kNoChangesTable};
    vst3::ProcessData data{};
};

}  // namespace

// The names are what the benchmark looks contenders up by and prints. Nothing is loaded until an
// entry's load is called; the first two formats take no block limit at start-up and ignore that
// argument.
std::vector<FormatEntry> formatEntries() {
    return {
        {"vst2", [](const StereoBuffers& b, int32_t) { return std::make_unique<Vst2Module>(b); }},
        {"lv2", [](const StereoBuffers& b, int32_t) { return std::make_unique<Lv2Module>(b); }},
        {"clap", [](const StereoBuffers& b, int32_t max) { return std::make_unique<ClapModule>(b, max); }},
        {"vst3", [](const StereoBuffers& b, int32_t max) { return std::make_unique<Vst3Module>(b, max); }},
    };
}
