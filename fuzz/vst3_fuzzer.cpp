// libFuzzer target for the VST3 module: each input is one host's life with
// one instance, made through the module's factory, its three faces held
// until the end. The first byte of each step picks the host's call: set-up,
// activation and processing switched on and off, process with any
// parameter queues (any ids, points, offsets and values, the program
// parameter's included), the controller's values and texts both ways, the
// state saved through short and failing writes, the state and the
// controller's copy of it loaded from any bytes through any short reads,
// buses and arrangements. The calls keep the host contract's order
// (process only while processing, which only while active, after a set-up),
// so a fault found is the plug-in's.
//
// Every state the component saves must load again through its own setState: a
// host's values, whatever they are, never make a state it would refuse.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/parameter_ids.h"
#include "fuzz/fuzz_block.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/fuzz_stream.h"
#include "vst3/plugin_factory.h"
#include "vst3/vst3_interfaces.h"

using namespace vst3;

namespace {

constexpr int32_t kMaxBlock = 4096;
constexpr int32_t kMaxQueues = 24;
constexpr int32_t kMaxPoints = 24;

// Host objects live on the stack for one call: their counts are not kept.
template <class Interface>
tresult VST3_CALL noInterface(Interface*, const TUID&, void** obj) {
    *obj = nullptr;
    return kNoInterface;
}
template <class Interface>
uint32_t VST3_CALL one(Interface*) {
    return 1;
}

struct Stream {
    IBStream iface;
    FuzzStream data;
};

tresult failure(int64_t n) {
    return n == FuzzStream::kFailed ? kResultFalse : n == FuzzStream::kError ? kInternalError : kResultOk;
}

tresult VST3_CALL streamRead(IBStream* self, void* buffer, int32_t numBytes, int32_t* numBytesRead) {
    const int64_t n = reinterpret_cast<Stream*>(self)->data.read(buffer, numBytes);
    if (numBytesRead) *numBytesRead = n < 0 ? 0 : static_cast<int32_t>(n);
    return failure(n);
}

tresult VST3_CALL streamWrite(IBStream* self, void* buffer, int32_t numBytes, int32_t* numBytesWritten) {
    const int64_t n = reinterpret_cast<Stream*>(self)->data.write(buffer, numBytes);
    if (numBytesWritten) *numBytesWritten = n < 0 ? 0 : static_cast<int32_t>(n);
    return failure(n);
}

tresult VST3_CALL streamSeek(IBStream* self, int64_t pos, int32_t mode, int64_t* result) {
    FuzzStream& s = reinterpret_cast<Stream*>(self)->data;
    const int64_t base = mode == kSeekSet   ? 0
                         : mode == kSeekCur ? static_cast<int64_t>(s.position)
                                            : static_cast<int64_t>(s.bytes.size());
    const int64_t to = base + pos;
    if (to < 0) return kInvalidArgument;
    s.position = static_cast<std::size_t>(to);
    if (result) *result = to;
    return kResultOk;
}

tresult VST3_CALL streamTell(IBStream* self, int64_t* pos) {
    if (!pos) return kInvalidArgument;
    *pos = static_cast<int64_t>(reinterpret_cast<Stream*>(self)->data.position);
    return kResultOk;
}

constexpr IBStream::Vtbl kStreamVtbl = {noInterface<IBStream>, one<IBStream>, one<IBStream>, streamRead,
                                        streamWrite,           streamSeek,    streamTell};

// The host's queues: fixed room, as a host's preallocated lists; adding
// past it fails as theirs do.
struct Queue {
    IParamValueQueue iface;
    ParamID id = 0;
    int32_t count = 0;
    int32_t offsets[kMaxPoints] = {};
    ParamValue values[kMaxPoints] = {};
};

ParamID VST3_CALL queueId(IParamValueQueue* self) { return reinterpret_cast<Queue*>(self)->id; }
int32_t VST3_CALL queuePointCount(IParamValueQueue* self) { return reinterpret_cast<Queue*>(self)->count; }

tresult VST3_CALL queuePoint(IParamValueQueue* self, int32_t index, int32_t& offset, ParamValue& value) {
    Queue& q = *reinterpret_cast<Queue*>(self);
    if (index < 0 || index >= q.count) return kInvalidArgument;
    offset = q.offsets[index];
    value = q.values[index];
    return kResultOk;
}

tresult VST3_CALL queueAddPoint(IParamValueQueue* self, int32_t offset, ParamValue value, int32_t& index) {
    Queue& q = *reinterpret_cast<Queue*>(self);
    if (q.count == kMaxPoints) return kResultFalse;
    index = q.count++;
    q.offsets[index] = offset;
    q.values[index] = value;
    return kResultOk;
}

constexpr IParamValueQueue::Vtbl kQueueVtbl = {noInterface<IParamValueQueue>,
                                               one<IParamValueQueue>,
                                               one<IParamValueQueue>,
                                               queueId,
                                               queuePointCount,
                                               queuePoint,
                                               queueAddPoint};

struct Changes {
    IParameterChanges iface;
    int32_t count = 0;
    Queue queues[kMaxQueues];
    Changes() {
        iface.vtbl = &kVtbl;
        for (Queue& q : queues) q.iface.vtbl = &kQueueVtbl;
    }
    static int32_t VST3_CALL parameterCount(IParameterChanges* self) { return reinterpret_cast<Changes*>(self)->count; }
    static IParamValueQueue* VST3_CALL parameterData(IParameterChanges* self, int32_t index) {
        Changes& c = *reinterpret_cast<Changes*>(self);
        return index >= 0 && index < c.count ? &c.queues[index].iface : nullptr;
    }
    static IParamValueQueue* VST3_CALL addParameterData(IParameterChanges* self, const ParamID& id, int32_t& index) {
        Changes& c = *reinterpret_cast<Changes*>(self);
        for (int32_t i = 0; i < c.count; ++i) {
            if (c.queues[i].id == id) {
                index = i;
                return &c.queues[i].iface;
            }
        }
        if (c.count == kMaxQueues) return nullptr;
        index = c.count++;
        c.queues[index].id = id;
        c.queues[index].count = 0;
        return &c.queues[index].iface;
    }
    static constexpr IParameterChanges::Vtbl kVtbl = {noInterface<IParameterChanges>,
                                                      one<IParameterChanges>,
                                                      one<IParameterChanges>,
                                                      parameterCount,
                                                      parameterData,
                                                      addParameterData};
};

// The host's component handler: takes every edit and restart.
tresult VST3_CALL handlerEdit(IComponentHandler*, ParamID) { return kResultOk; }
tresult VST3_CALL handlerPerform(IComponentHandler*, ParamID, ParamValue) { return kResultOk; }
tresult VST3_CALL handlerRestart(IComponentHandler*, int32_t) { return kResultOk; }
constexpr IComponentHandler::Vtbl kHandlerVtbl = {noInterface<IComponentHandler>,
                                                  one<IComponentHandler>,
                                                  one<IComponentHandler>,
                                                  handlerEdit,
                                                  handlerPerform,
                                                  handlerEdit,
                                                  handlerRestart};
IComponentHandler gHandler{&kHandlerVtbl};

// Any parameter id, mostly ours and the program parameter.
ParamID paramId(FuzzInput& in) {
    const uint8_t choice = in.byte();
    return choice < 224 ? choice % (kNumParams + 2) : in.bits<uint32_t>();
}

// Any bit pattern, or a normalised value, which finds more of the texts.
ParamValue anyValue(FuzzInput& in) {
    const uint8_t choice = in.byte();
    if (choice < 64) return in.bits<double>();
    return -0.25 + 1.5 * (in.uint16() / 65535.0);
}

class Session {
public:
    explicit Session(FuzzInput& in) : in(in) {
        factory = acquireFactory();
        if (!factory) std::abort();
        PClassInfo info{};
        if (factory->vtbl->getClassInfo(factory, 0, &info) != kResultOk) std::abort();
        void* obj = nullptr;
        if (factory->vtbl->createInstance(factory, reinterpret_cast<const char*>(info.cid.bytes),
                                          reinterpret_cast<const char*>(kIComponentIid.bytes), &obj) != kResultOk)
            std::abort();
        component = static_cast<IComponent*>(obj);
        if (component->vtbl->queryInterface(component, kIAudioProcessorIid, &obj) != kResultOk) std::abort();
        processor = static_cast<IAudioProcessor*>(obj);
        if (component->vtbl->queryInterface(component, kIEditControllerIid, &obj) != kResultOk) std::abort();
        controller = static_cast<IEditController*>(obj);
        if (component->vtbl->initialize(component, nullptr) != kResultOk) std::abort();
    }

    ~Session() {
        if (processing) processor->vtbl->setProcessing(processor, 0);
        if (active) component->vtbl->setActive(component, 0);
        controller->vtbl->setComponentHandler(controller, nullptr);
        component->vtbl->terminate(component);
        controller->vtbl->release(controller);
        processor->vtbl->release(processor);
        // The last reference: the instance goes.
        if (component->vtbl->release(component) != 0) std::abort();
        factory->vtbl->release(factory);
    }

    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    void step() {
        switch (in.byte() % 16) {
            case 0: setup(); break;
            case 1: setActive(); break;
            case 2: setProcessing(); break;
            case 3:
            case 4:
            case 5: process(); break;
            case 6: controllerValues(); break;
            case 7: controllerTexts(); break;
            case 8: saveState(); break;
            case 9:
            case 10: loadState(); break;
            case 11: loadSaved(); break;
            case 12: buses(); break;
            case 13: parameterInfo(); break;
            case 14: controller->vtbl->setComponentHandler(controller, (in.byte() & 1) ? &gHandler : nullptr); break;
            default: queryAny(); break;
        }
    }

private:
    // Only while inactive, as hosts do.
    void setup() {
        if (active) return;
        ProcessSetup setup{};
        setup.processMode = in.byte() % 3;
        setup.symbolicSampleSize = (in.byte() & 7) == 7 ? kSample64 : kSample32;
        setup.maxSamplesPerBlock = in.uint16() % (kMaxBlock + 1);
        setup.sampleRate = 1.0 + in.uint16() % 384000;
        if (processor->vtbl->setupProcessing(processor, setup) == kResultOk) {
            maxBlock = setup.maxSamplesPerBlock;
            setUp = true;
        }
    }

    void setActive() {
        if (!active) {
            if (!setUp) return;
            active = component->vtbl->setActive(component, 1) == kResultOk;
            return;
        }
        if (processing) processor->vtbl->setProcessing(processor, 0), processing = false;
        component->vtbl->setActive(component, 0);
        active = false;
    }

    void setProcessing() {
        if (!active) return;
        processing = !processing;
        processor->vtbl->setProcessing(processor, processing ? 1 : 0);
    }

    // Up to kMaxQueues queues of up to kMaxPoints points, offsets in order
    // within each queue (they may pass the block's end), any ids and values.
    void fillChanges(Changes& changes) {
        changes.count = in.byte() % (kMaxQueues + 1);
        for (int32_t q = 0; q < changes.count; ++q) {
            Queue& queue = changes.queues[q];
            queue.id = paramId(in);
            queue.count = in.byte() % (kMaxPoints + 1);
            int32_t offset = 0;
            for (int32_t p = 0; p < queue.count; ++p) {
                const uint8_t step = in.byte();
                offset += step < 240 ? step % 16 : in.uint16();
                // Now and then a point out of order or before the block.
                queue.offsets[p] = step == 255 ? in.int32() : offset;
                queue.values[p] = anyValue(in);
            }
        }
    }

    void process() {
        if (!processing) return;
        const int32_t frames = in.uint16() % (maxBlock + 1);
        FuzzBlock block(in, static_cast<std::size_t>(frames));
        const uint8_t shape = block.shape;
        AudioBusBuffers inBus{};
        inBus.numChannels = 2;
        inBus.channelBuffers32 = block.inputs;
        AudioBusBuffers outBus{};
        outBus.numChannels = 2;
        outBus.channelBuffers32 = block.outputs;
        Changes changes;
        fillChanges(changes);
        Changes told;
        ProcessData data{};
        data.processMode = 0;
        data.symbolicSampleSize = kSample32;
        data.numSamples = frames;
        // Now and then a host that connects no buses (a parameter flush), or gives no lists.
        data.numInputs = data.numOutputs = (shape & 0x30) == 0x30 ? 0 : 1;
        data.inputs = data.numInputs ? &inBus : nullptr;
        data.outputs = data.numOutputs ? &outBus : nullptr;
        data.inputParameterChanges = (shape & 0xC0) == 0xC0 ? nullptr : &changes.iface;
        data.outputParameterChanges = (shape & 0x0C) == 0x0C ? nullptr : &told.iface;
        processor->vtbl->process(processor, data);
    }

    void controllerValues() {
        const ParamID id = paramId(in);
        const ParamValue value = anyValue(in);
        switch (in.byte() % 4) {
            case 0: controller->vtbl->setParamNormalized(controller, id, value); break;
            case 1: controller->vtbl->getParamNormalized(controller, id); break;
            case 2: controller->vtbl->normalizedParamToPlain(controller, id, value); break;
            default: controller->vtbl->plainParamToNormalized(controller, id, value); break;
        }
    }

    void controllerTexts() {
        const ParamID id = paramId(in);
        // The text stays within its 128 characters, terminated.
        String128 text;
        std::fill(std::begin(text), std::end(text), u'\x5555');
        if (controller->vtbl->getParamStringByValue(controller, id, anyValue(in), text) == kResultOk &&
            std::find(std::begin(text), std::end(text), u'\0') == std::end(text))
            std::abort();
        String128 typed{};
        const std::string bytes = in.text(127);
        for (std::size_t i = 0; i < bytes.size(); ++i)
            typed[i] = (in.byte() & 3) == 3 ? static_cast<TChar>(in.uint16() | 1) : static_cast<TChar>(bytes[i]);
        ParamValue value = 0.0;
        controller->vtbl->getParamValueByString(controller, id, typed, value);
    }

    Stream stream(FuzzInput* steps) {
        Stream s;
        s.iface.vtbl = &kStreamVtbl;
        s.data.steps = steps;
        return s;
    }

    void saveState() {
        Stream s = stream(&in);
        if (component->vtbl->getState(component, &s.iface) != kResultOk) return;
        saved = s.data.bytes;
        Stream back = stream(nullptr);
        back.data.bytes = saved;
        if (component->vtbl->setState(component, &back.iface) != kResultOk) std::abort();
    }

    void load(Stream& s) {
        if (in.byte() & 1)
            component->vtbl->setState(component, &s.iface);
        else
            controller->vtbl->setComponentState(controller, &s.iface);
    }

    // Any bytes, read in any pieces.
    void loadState() {
        Stream s = stream(&in);
        const std::size_t length = in.byte() % 48;
        for (std::size_t i = 0; i < length; ++i) s.data.bytes.push_back(in.byte());
        load(s);
    }

    // The last state saved, in any pieces.
    void loadSaved() {
        Stream s = stream(&in);
        s.data.bytes = saved;
        load(s);
    }

    void buses() {
        const int32_t type = in.byte() % 3, dir = in.byte() % 3, index = in.byte() % 3;
        component->vtbl->getBusCount(component, type, dir);
        BusInfo bus{};
        component->vtbl->getBusInfo(component, type, dir, index, bus);
        if (!active) component->vtbl->activateBus(component, type, dir, index, in.byte() & 1);
        SpeakerArrangement arrangements[2] = {in.byte() & 1 ? kStereo : in.bits<uint64_t>(),
                                              in.byte() & 1 ? kStereo : in.bits<uint64_t>()};
        if (!active) {
            processor->vtbl->setBusArrangements(processor, &arrangements[0], in.byte() % 3, &arrangements[1],
                                                in.byte() % 3);
        }
        SpeakerArrangement arrangement = 0;
        processor->vtbl->getBusArrangement(processor, dir, index, arrangement);
        processor->vtbl->canProcessSampleSize(processor, in.byte() % 3);
    }

    void parameterInfo() {
        ParameterInfo info{};
        const int32_t count = controller->vtbl->getParameterCount(controller);
        controller->vtbl->getParameterInfo(controller, static_cast<int32_t>(in.byte() % (count + 2)) - 1, info);
    }

    // Any interface id; what comes back is released at once, through the
    // component: the faces share one count, and a call through a table of
    // another type is one the sanitizer refuses.
    void queryAny() {
        const TUID known[] = {kFUnknownIid,        kIPluginBaseIid,      kIComponentIid,    kIAudioProcessorIid,
                              kIEditControllerIid, kIConnectionPointIid, kITimerHandlerIid, kIPlugViewIid};
        TUID iid = known[in.byte() % std::size(known)];
        if (in.byte() == 255) iid = in.bits<TUID>();
        void* obj = nullptr;
        if (component->vtbl->queryInterface(component, iid, &obj) == kResultOk && obj)
            component->vtbl->release(component);
    }

    FuzzInput& in;
    IPluginFactory2* factory = nullptr;
    IComponent* component = nullptr;
    IAudioProcessor* processor = nullptr;
    IEditController* controller = nullptr;
    bool setUp = false, active = false, processing = false;
    int32_t maxBlock = 0;
    std::vector<uint8_t> saved;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    FuzzInput in(data, size);
    Session session(in);
    while (!in.empty()) session.step();
    return 0;
}
