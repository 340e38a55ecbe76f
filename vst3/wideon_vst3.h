// One instance as a VST3 host sees it: a component that is its own audio
// processor and edit controller, faces of one object with one reference
// count (with the processor's context requirements and the controller's
// units beside the three). The processor's values are the ones the kernel uses,
// changed by the host's queues in process and by setState; the controller
// keeps its own copy, as the host tells it, for its texts and answers.
#pragma once

#include <atomic>
#include <cstdint>

#include "engine/product_names.h"
#include "engine/state_codec.h"
#include "engine/stereo_kernel.h"
#include "engine/stereo_parameters.h"
#include "vst3/plug_view_interfaces.h"
#include "vst3/thread_timer.h"
#include "vst3/vst3_interfaces.h"

namespace vst3 {

class EditorView;
class WideonVst3;

// An interface with the instance it belongs to: the host's pointer is the
// face's first member, so each entry recovers the instance from it.
template <class Interface>
struct Face {
    Interface iface;
    WideonVst3* owner;
};

class WideonVst3 {
public:
    // [any] A new instance holding one reference, with the Init values; null
    // when memory runs out.
    static WideonVst3* create();

    // [any] FUnknown, shared by every face.
    tresult queryInterface(const void* iid, void** obj);
    uint32_t addRef();
    uint32_t release();

    // [ui] IPluginBase.
    tresult initialize(FUnknown* context);
    tresult terminate();

    // [ui] IComponent.
    int32_t busCount(int32_t type, int32_t dir) const;
    tresult busInfo(int32_t type, int32_t dir, int32_t index, BusInfo& bus) const;
    tresult activateBus(int32_t type, int32_t dir, int32_t index, TBool state);
    tresult setActive(TBool state);
    tresult setState(IBStream* stream);
    tresult getState(IBStream* stream);

    // IAudioProcessor; [ui] but process.
    tresult setBusArrangements(const SpeakerArrangement* inputs, int32_t numIns, const SpeakerArrangement* outputs,
                               int32_t numOuts);
    tresult busArrangement(int32_t dir, int32_t index, SpeakerArrangement& arr) const;
    tresult canProcessSampleSize(int32_t size) const;
    tresult setupProcessing(const ProcessSetup& setup);
    tresult setProcessing(TBool state);
    // [audio] The block with its changes; two input channels the host flags
    // silent give zeros flagged silent (the kernel does not run), any other
    // block clears the output's flags.
    tresult process(ProcessData& data);

    // [ui] IEditController.
    tresult setComponentState(IBStream* stream);
    tresult parameterInfo(int32_t index, ParameterInfo& info) const;
    ParamValue paramNormalized(ParamID id) const;
    tresult setParamNormalized(ParamID id, ParamValue value);
    tresult setComponentHandler(IComponentHandler* handler);
    // The editor view, for the name "editor" alone, and one at a time: null
    // while another lives, or when none can be made.
    IPlugView* createView(FIDString name);

    // [ui] IUnitInfo, what depends on the instance: the factory programs'
    // names and the unit of the audio buses' channels (the root).
    tresult programName(ProgramListID list, int32_t program, TChar* name) const;
    tresult unitByBus(int32_t type, int32_t dir, int32_t index, int32_t channel, UnitID& unit) const;

    // [ui] What the editor view asks of the controller: the value a row
    // shows, and the user's gestures, which go to the host's component
    // handler (the values as the controller then holds them).
    float shownValue(int32_t index) const;
    void beginEdit(int32_t index);
    void editByUser(int32_t index, float value);
    void endEdit(int32_t index);
    // [ui] The view is going: no more values are shown on it.
    void viewGone(const EditorView& view);

    // [ui] The run loop's timer (the host context's, the thread timer in its
    // stead, and the view's idle work while a view is attached, for hosts
    // that offer their run loop through the view's frame alone): tells the
    // host of values a program change set, later than the host's own set of
    // the program parameter (a host may hold a lock there that its restart
    // takes again).
    void onTimer();

    Face<IComponent> component;
    Face<IAudioProcessor> processor;
    Face<IEditController> controller;
    Face<IProcessContextRequirements> contextRequirements;
    Face<IUnitInfo> units;
    Face<ITimerHandler> timer;

private:
    WideonVst3();
    ~WideonVst3();

    // [ui] The controller's values changed: the open view's rows show them.
    void showAllValues();
    // [ui] What a state read sets on the controller.
    void showState(const SavedState& state);
    // [audio] A call with something to do beyond the kernel: changes, no
    // audio, silence flagged, buffers to check. Out of line, so that
    // process's common call stays short.
    [[gnu::noinline]] tresult processInFull(ProcessData& data);

    std::atomic<uint32_t> refs{1};
    KernelPath kernelPath;
    StereoParameters processed;  // the kernel's
    StereoParameters shown;      // the controller's
    std::atomic<int32_t> processedProgram{0};
    int32_t shownProgram = 0;
    IComponentHandler* handler = nullptr;
    IRunLoop* runLoop = nullptr;  // the host's, when its context offers one
    ThreadTimer threadTimer;      // in its stead, when it offers none
    EditorView* view = nullptr;   // the live view; it holds a reference on this
    std::atomic<bool> restartPending{false};
    bool active = false;
    bool processing = false;
};

}  // namespace vst3
