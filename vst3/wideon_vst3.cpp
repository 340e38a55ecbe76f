/*
 * Implements the plug-in object behind the VST3 faces: lifetime, state, audio blocks, parameter
 * answers and the link to the editor view. Two sets of values run side by side. `processed` feeds
 * the kernel from `process`, while `shown` answers the host's controller calls and the editor.
 * Restoring a state through `setState` writes both, but an edit or program choice on the
 * controller touches `shown` alone and reaches the kernel through the host's change queues.
 * `initialize` starts a timer and `terminate` ends it; its ticks carry the delayed restart request
 * that a program change leaves in `restartPending`.
 */
#include "vst3/wideon_vst3.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "engine/host_value.h"
#include "engine/parameter_model.h"
#include "engine/parameter_texts.h"
#include "engine/pin_names.h"
#include "vst3/component_state.h"
#include "vst3/editor_view.h"
#include "vst3/program_list.h"
#include "vst3/program_parameter.h"
#include "vst3/queued_changes.h"
#include "vst3/utf16_text.h"
#include "vst3/wideon_vst3_tables.h"

namespace vst3 {

namespace {

// Also the rough upper limit on how long the host waits to hear of a program change's values,
// since `onTimer` sends that notice on its next tick.
constexpr uint64_t kTimerMilliseconds = 50;
// With 2 the silence mask below is (1 << 2) - 1 = 3. `hasStereoBuffers` tests pointers 0 and 1 by
// hand, so a larger count here would need more tests there.
constexpr int32_t kChannels = 2;  // of each bus
// AudioBusBuffers' silence flags: a bit a channel, both of them set.
constexpr uint64_t kStereoSilence = (uint64_t{1} << kChannels) - 1;

// The bus calls share this test, so they agree on one input and one output bus, each at index 0;
// event buses are refused.
bool isMainAudioBus(int32_t type, int32_t dir, int32_t index) {
    return type == kAudio && (dir == kInput || dir == kOutput) && index == 0;
}

}  // namespace

WideonVst3* WideonVst3::create() { return new (std::nothrow) WideonVst3(); }

// Each face stores `this`, so the object must stay at the address it was built at. The kernel path
// is detected once here and then reused by every block.
WideonVst3::WideonVst3()
    : component{{&kComponentTable}, this},
      processor{{&kProcessorTable}, this},
      controller{{&kControllerTable}, this},
      contextRequirements{{&kContextRequirementsTable}, this},
      units{{&kUnitInfoTable}, this},
      timer{{&kTimerTable}, this},
      kernelPath(detectKernelPath()),
      processed(initialParameters()),
      shown(initialParameters()) {}

// A host may drop its last reference without calling `terminate`. The timers hold a pointer to a
// face inside this object, so they have to be off before its memory goes.
WideonVst3::~WideonVst3() { terminate(); }

// FUnknown gets the component face whichever face was asked, which keeps one identity for the
// object, as COM rules demand. `*obj` is nulled before the id is looked at, so a refusal leaves no
// stale pointer.
tresult WideonVst3::queryInterface(const void* iid, void** obj) {
    if (!obj) return kInvalidArgument;
    *obj = nullptr;
    if (!iid) return kInvalidArgument;
    if (sameTuid(kFUnknownIid, iid) || sameTuid(kIPluginBaseIid, iid) || sameTuid(kIComponentIid, iid))
        *obj = &component.iface;
    else if (sameTuid(kIAudioProcessorIid, iid))
        *obj = &processor.iface;
    else if (sameTuid(kIEditControllerIid, iid))
        *obj = &controller.iface;
    else if (sameTuid(kIProcessContextRequirementsIid, iid))
        *obj = &contextRequirements.iface;
    else if (sameTuid(kIUnitInfoIid, iid))
        *obj = &units.iface;
    else
        return kNoInterface;
    // This reference belongs to the caller, who must release it.
    addRef();
    return kResultOk;
}

// Relaxed order is enough: whoever adds a reference already holds one, and no other data is
// published by the count.
uint32_t WideonVst3::addRef() { return refs.fetch_add(1, std::memory_order_relaxed) + 1; }

uint32_t WideonVst3::release() {
    // Release order publishes this thread's writes, and acquire order lets the thread that reaches
    // zero see the others' writes before it deletes.
    const uint32_t left = refs.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (left == 0) delete this;
    // Returned from the local copy, because `refs` may be gone with the object by now.
    return left;
}

// Hosts initialise the component, and some the controller as well, though
// both are this one object: each call is taken, the first context's run
// loop kept. Without one (Windows hosts offer none) the timer runs on this
// thread's message loop where the platform has such a timer.
tresult WideonVst3::initialize(FUnknown* context) {
    void* obj = nullptr;
    // Testing `runLoop` first means a second `initialize` neither registers the timer twice nor
    // takes another reference. The reference gained by this query is kept until `terminate`.
    if (!runLoop && context && context->vtbl->queryInterface(context, kIRunLoopIid, &obj) == kResultOk && obj) {
        runLoop = static_cast<IRunLoop*>(obj);
        runLoop->vtbl->registerTimer(runLoop, &timer.iface, kTimerMilliseconds);
    }
    // The thread timer may be running from an earlier call whose context had no run loop; it stops
    // once a later one brings it, so that the two do not both tick.
    if (runLoop)
        threadTimer.stop();
    else
        threadTimer.start(&timer.iface, kTimerMilliseconds);
    return kResultOk;
}

tresult WideonVst3::terminate() {
    threadTimer.stop();
    // Unregister comes before release, which may give up the last reference to the loop. Nulling
    // the pointer lets the destructor call this again after the host has.
    if (runLoop) {
        runLoop->vtbl->unregisterTimer(runLoop, &timer.iface);
        runLoop->vtbl->release(runLoop);
        runLoop = nullptr;
    }
    return setComponentHandler(nullptr);
}

int32_t WideonVst3::busCount(int32_t type, int32_t dir) const {
    return type == kAudio && (dir == kInput || dir == kOutput) ? 1 : 0;
}

tresult WideonVst3::busInfo(int32_t type, int32_t dir, int32_t index, BusInfo& bus) const {
    if (!isMainAudioBus(type, dir, index)) return kInvalidArgument;
    bus.mediaType = kAudio;
    bus.direction = dir;
    bus.channelCount = kChannels;
    copyUtf16(bus.name, dir == kInput ? kInputBusName : kOutputBusName);
    bus.busType = kMain;
    bus.flags = kDefaultActive;
    return kResultOk;
}

// The requested state is not recorded: what a block does depends on the buffers it brings.
tresult WideonVst3::activateBus(int32_t type, int32_t dir, int32_t index, TBool) {
    return isMainAudioBus(type, dir, index) ? kResultOk : kInvalidArgument;
}

tresult WideonVst3::setActive(TBool state) {
    active = state != 0;
    return kResultOk;
}

// A state that names no program (one of another format's) leaves the
// program parameter as it was.
tresult WideonVst3::setState(IBStream* stream) {
    if (!stream) return kInvalidArgument;
    SavedState state;
    // The stream is read into a local first, so a failed read leaves both sets of values and the
    // program untouched.
    if (!readComponentState(stream, state)) return kResultFalse;
    applyParameters(processed, state.values);
    // The program number is stored without loading its factory values, as the saved values may
    // have been edited since it was chosen.
    if (state.program != kNoProgram) processedProgram.store(state.program, std::memory_order_relaxed);
    showState(state);
    return kResultOk;
}

tresult WideonVst3::getState(IBStream* stream) {
    if (!stream) return kInvalidArgument;
    SavedState state;
    state.program = processedProgram.load(std::memory_order_relaxed);
    // Saved from the processor's values, so an edit on the controller is included once the host
    // has delivered it through `process`.
    for (int32_t i = 0; i < kNumParams; ++i) state.values[i] = readParameter(processed, i);
    return writeComponentState(stream, state) ? kResultOk : kResultFalse;
}

tresult WideonVst3::setBusArrangements(const SpeakerArrangement* inputs, int32_t numIns,
                                       const SpeakerArrangement* outputs, int32_t numOuts) {
    // The counts and pointers are tested before element 0 of each array is read.
    const bool stereo =
        numIns == 1 && numOuts == 1 && inputs && outputs && inputs[0] == kStereo && outputs[0] == kStereo;
    return stereo ? kResultTrue : kResultFalse;
}

tresult WideonVst3::busArrangement(int32_t dir, int32_t index, SpeakerArrangement& arr) const {
    if (!isMainAudioBus(kAudio, dir, index)) return kInvalidArgument;
    arr = kStereo;
    return kResultOk;
}

// 32-bit samples only: the kernel's arithmetic is single precision.
tresult WideonVst3::canProcessSampleSize(int32_t size) const { return size == kSample32 ? kResultTrue : kResultFalse; }

tresult WideonVst3::setupProcessing(const ProcessSetup& setup) {
    return setup.symbolicSampleSize == kSample32 ? kResultOk : kResultFalse;
}

tresult WideonVst3::setProcessing(TBool state) {
    processing = state != 0;
    return kResultOk;
}

namespace {

// Frames to run, and the main buses' 32-bit channels, both of each there.
// Inline, so that process's common call makes each test a compare and a
// branch on values it loads for the kernel anyway.
[[gnu::always_inline]] inline bool hasStereoBuffers(const ProcessData& data) {
    // Counts and array pointers must pass before the references below are formed. A block of 0
    // frames fails here, yet its parameter changes are still handled by `processInFull`.
    if (data.numSamples <= 0 || data.numInputs < 1 || data.numOutputs < 1 || !data.inputs || !data.outputs)
        return false;
    const AudioBusBuffers& in = data.inputs[0];
    const AudioBusBuffers& out = data.outputs[0];
    // Wider buses pass too; their first two channels are the ones tested.
    return in.numChannels >= kChannels && out.numChannels >= kChannels && in.channelBuffers32 && out.channelBuffers32 &&
           in.channelBuffers32[0] && in.channelBuffers32[1] && out.channelBuffers32[0] && out.channelBuffers32[1];
}

// Both bits must be set: flags 1 give 1 & 3 = 1, not silent, while 7 & 3 = 3 is silent, as bits
// above the stereo pair are masked off.
bool isSilent(const AudioBusBuffers& bus) { return (bus.silenceFlags & kStereoSilence) == kStereoSilence; }

}  // namespace

tresult WideonVst3::process(ProcessData& data) {
    // The common call costs the kernel and a row of compares on what it
    // loads for the kernel anyway: no changes (none given, or an empty list),
    // 32-bit samples, the buffers as the buses declare them, input not
    // flagged silent. The host is asked first, so nothing loaded is kept
    // across its call.
    IParameterChanges* changes = data.inputParameterChanges;
    const bool changing = changes && changes->vtbl->getParameterCount(changes) != 0;
    // The order matters: `isSilent` reads `inputs[0]`, which `hasStereoBuffers` has to vouch for
    // first.
    const bool plain = data.symbolicSampleSize == kSample32 && hasStereoBuffers(data) && !isSilent(data.inputs[0]);
    if (changing || !plain) [[unlikely]]
        return processInFull(data);
    AudioBusBuffers& outBus = data.outputs[0];
    // A flag left set here could make the host treat the block's sound as silence.
    outBus.silenceFlags = 0;
    processStereo(processed, data.inputs[0].channelBuffers32, outBus.channelBuffers32, data.numSamples, kernelPath);
    return kResultOk;
}

tresult WideonVst3::processInFull(ProcessData& data) {
    // Refused before any queue is read, so a 64-bit block's parameter changes are not applied
    // either.
    if (data.symbolicSampleSize != kSample32) return kInvalidArgument;
    const float* const* in = nullptr;
    float* const* out = nullptr;
    AudioBusBuffers* outBus = nullptr;
    bool silent = false;
    // The pointers are set together or stay null together, and `silent` can be true only when they
    // are set; the silent branch relies on this to use `out` and `outBus` unchecked.
    if (hasStereoBuffers(data)) {
        in = data.inputs[0].channelBuffers32;
        outBus = &data.outputs[0];
        out = outBus->channelBuffers32;
        silent = isSilent(data.inputs[0]);
    }
    const ProcessorParameters target{processed, processedProgram};
    if (silent) {
        // Silence in gives silence out, whatever the values: the changes
        // alone, at their offsets, and zeros the host is told of.
        processWithChanges(target, data.inputParameterChanges, data.outputParameterChanges, nullptr, nullptr,
                           data.numSamples, kernelPath);
        // The flag is a hint to the host, so the samples themselves must be zero as well.
        for (int32_t c = 0; c < kChannels; ++c) std::fill_n(out[c], data.numSamples, 0.0f);
        outBus->silenceFlags = kStereoSilence;
        return kResultOk;
    }
    if (out) outBus->silenceFlags = 0;
    // Without usable buffers the length is 0: 512 frames with a mono input still get their changes
    // handled, but no audio is run.
    processWithChanges(target, data.inputParameterChanges, data.outputParameterChanges, in, out,
                       in ? data.numSamples : 0, kernelPath);
    return kResultOk;
}

tresult WideonVst3::setComponentState(IBStream* stream) {
    if (!stream) return kInvalidArgument;
    SavedState state;
    if (!readComponentState(stream, state)) return kResultFalse;
    // Only the controller's copy follows; the kernel's values stay as `setState` or the queues
    // left them.
    showState(state);
    return kResultOk;
}

void WideonVst3::showState(const SavedState& state) {
    applyParameters(shown, state.values);
    if (state.program != kNoProgram) shownProgram = state.program;
    showAllValues();
}

tresult WideonVst3::parameterInfo(int32_t index, ParameterInfo& info) const {
    if (index == kProgramInfoIndex) {
        // Hosts list the programs from this parameter's steps and texts.
        info.id = kProgramParam;
        copyUtf16(info.title, "Program");
        copyUtf16(info.shortTitle, "Program");
        copyUtf16(info.units, "");
        // VST3 counts steps between values, one fewer than the values: 8 programs would make 7
        // steps.
        info.stepCount = kNumPrograms - 1;
        info.defaultNormalizedValue = 0.0;
        info.unitId = kRootUnitId;  // the unit whose program list it selects in
        info.flags = kIsProgramChange | kIsList;
        return kResultOk;
    }
    if (!isParameterIndex(index)) return kInvalidArgument;
    char text[kParameterTextLen + 1] = {};
    info.id = parameterId(index);
    parameterName(index, text);
    copyUtf16(info.title, text);
    copyUtf16(info.shortTitle, text);
    parameterLabel(index, text);
    copyUtf16(info.units, text);
    // Zero steps marks a continuous parameter.
    info.stepCount = 0;
    info.defaultNormalizedValue = parameterDefault(index);
    info.unitId = kRootUnitId;
    info.flags = kCanAutomate;
    return kResultOk;
}

ParamValue WideonVst3::paramNormalized(ParamID id) const {
    if (id == kProgramParam) return valueOfProgram(shownProgram);
    const int32_t index = parameterOfId(id);
    // The return type has no room for an error, so an unknown id reads as 0.
    return index >= 0 ? readParameter(shown, index) : 0.0;
}

tresult WideonVst3::setParamNormalized(ParamID id, ParamValue value) {
    if (id == kProgramParam) {
        int32_t program = 0;
        // A value that names no program is ignored with an OK result, whereas an unknown id
        // further down is an error.
        if (!programFromHost(value, program)) return kResultOk;
        shownProgram = program;
        applyParameters(shown, kFactoryPrograms[program].values.values);
        // Several program changes between two ticks share this one flag and so lead to one
        // restart.
        restartPending.store(true, std::memory_order_relaxed);
        showAllValues();
        return kResultOk;
    }
    const int32_t index = parameterOfId(id);
    if (index < 0) return kInvalidArgument;
    float kept = 0.0f;
    if (!normalisedFromHost(index, value, kept)) return kResultOk;
    applyParameter(shown, index, kept);
    // The handler is not called: the value came from the host, and reporting it back would echo
    // it.
    if (view) view->showValue(index);
    return kResultOk;
}

tresult WideonVst3::setComponentHandler(IComponentHandler* newHandler) {
    // Adding before releasing keeps the handler alive when the host sets the same one again. Null
    // simply drops the current one, as `terminate` does.
    if (newHandler) newHandler->vtbl->addRef(newHandler);
    if (handler) handler->vtbl->release(handler);
    handler = newHandler;
    return kResultOk;
}

IPlugView* WideonVst3::createView(FIDString name) {
    if (!name || std::strcmp(name, kEditorViewType) != 0 || view) return nullptr;
    // Kept without a reference of its own, since the view already holds one on this object and a
    // second would form a cycle; `viewGone` clears the pointer.
    view = EditorView::create(*this);
    return view ? &view->view.iface : nullptr;
}

tresult WideonVst3::programName(ProgramListID list, int32_t program, TChar* name) const {
    // The qualifier is needed: a bare `programName` would find this member instead of the
    // namespace's function.
    return vst3::programName(list, program, name);
}

tresult WideonVst3::unitByBus(int32_t type, int32_t dir, int32_t index, int32_t channel, UnitID& unit) const {
    if (!isMainAudioBus(type, dir, index) || channel < 0 || channel >= kChannels) return kInvalidArgument;
    unit = kRootUnitId;
    return kResultOk;
}

float WideonVst3::shownValue(int32_t index) const {
    return isParameterIndex(index) ? readParameter(shown, index) : 0.0f;
}

// A gesture is this call, then any number of `editByUser` calls, then `endEdit`. The handler is
// given parameter ids, not indexes.
void WideonVst3::beginEdit(int32_t index) {
    if (handler && isParameterIndex(index)) handler->vtbl->beginEdit(handler, parameterId(index));
}

void WideonVst3::editByUser(int32_t index, float value) {
    if (!isParameterIndex(index)) return;
    // Stored even with no handler set, so the editor's own texts keep up with the user.
    applyParameter(shown, index, value);
    if (handler) handler->vtbl->performEdit(handler, parameterId(index), readParameter(shown, index));
}

void WideonVst3::endEdit(int32_t index) {
    if (handler && isParameterIndex(index)) handler->vtbl->endEdit(handler, parameterId(index));
}

void WideonVst3::viewGone(const EditorView& gone) {
    // A view other than the current one leaves the pointer alone.
    if (view == &gone) view = nullptr;
}

void WideonVst3::showAllValues() {
    if (!view) return;
    for (int32_t i = 0; i < kNumParams; ++i) view->showValue(i);
}

void WideonVst3::onTimer() {
    // The flag is cleared before the call, so a program change the host makes during the restart
    // raises it afresh for the next tick. The host can then reread the values through
    // `paramNormalized`.
    if (restartPending.exchange(false, std::memory_order_relaxed) && handler)
        handler->vtbl->restartComponent(handler, kParamValuesChanged);
}

}  // namespace vst3
