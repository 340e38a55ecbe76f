/*
 * Lets a host call one plug-in instance through six separate interfaces, laid out by hand as
 * tables of function pointers. A call enters through a table slot with the interface pointer as
 * its first argument, self() turns that pointer into the owning instance, and the instance's
 * method does the work. Questions whose answer is the same for every instance, such as counts,
 * unit and program list details and value conversion, are answered here from constants or free
 * functions without touching the instance. The functions hold no state of their own; whatever
 * changes lives in the owner shared by the faces.
 */
#include "vst3/wideon_vst3_tables.h"

#include "engine/parameter_ids.h"
#include "vst3/program_parameter.h"
#include "vst3/parameter_text.h"
#include "vst3/program_list.h"
#include "vst3/wideon_vst3.h"

namespace vst3 {

namespace {

// The host's pointer is the first member of its face.
template <class Interface>
WideonVst3& self(Interface* iface) {
    // The cast holds only while the interface stays at offset zero of Face and the pointer really
    // came from a Face of this same Interface. With another member in front, owner would be read
    // from the wrong place.
    return *reinterpret_cast<Face<Interface>*>(iface)->owner;
}

template <class Interface>
tresult VST3_CALL queryInterface(Interface* iface, const TUID& iid, void** obj) {
    return self(iface).queryInterface(&iid, obj);
}
template <class Interface>
uint32_t VST3_CALL addRef(Interface* iface) {
    // The count belongs to the instance, not to the face: a reference taken through one interface
    // may be given back through another.
    return self(iface).addRef();
}
template <class Interface>
uint32_t VST3_CALL release(Interface* iface) {
    // The last release may end the instance, so nothing may use iface or its owner after this
    // call.
    return self(iface).release();
}
template <class Interface>
tresult VST3_CALL initialize(Interface* iface, FUnknown* context) {
    // Both the component and the controller table have this slot, so a host that sets up each role
    // in turn reaches the same owner's method through either face. The same goes for terminate.
    return self(iface).initialize(context);
}
template <class Interface>
tresult VST3_CALL terminate(Interface* iface) {
    return self(iface).terminate();
}

// IComponent
tresult VST3_CALL getControllerClassId(IComponent*, TUID*) { return kNotImplemented; }  // it is its own
tresult VST3_CALL setIoMode(IComponent*, int32_t) { return kResultOk; }
int32_t VST3_CALL getBusCount(IComponent* c, int32_t type, int32_t dir) { return self(c).busCount(type, dir); }
tresult VST3_CALL getBusInfo(IComponent* c, int32_t type, int32_t dir, int32_t index, BusInfo& bus) {
    return self(c).busInfo(type, dir, index, bus);
}
// Neither routing structure is written, so the caller must go by the result alone.
tresult VST3_CALL getRoutingInfo(IComponent*, RoutingInfo&, RoutingInfo&) { return kNotImplemented; }
tresult VST3_CALL activateBus(IComponent* c, int32_t type, int32_t dir, int32_t index, TBool state) {
    return self(c).activateBus(type, dir, index, state);
}
tresult VST3_CALL setActive(IComponent* c, TBool state) { return self(c).setActive(state); }
// The controller face's setComponentState reaches the same owner, so a host restoring a session
// may hand one instance the component's state by both ways.
tresult VST3_CALL setState(IComponent* c, IBStream* state) { return self(c).setState(state); }
tresult VST3_CALL getState(IComponent* c, IBStream* state) { return self(c).getState(state); }

// IAudioProcessor
tresult VST3_CALL setBusArrangements(IAudioProcessor* p, SpeakerArrangement* inputs, int32_t numIns,
                                     SpeakerArrangement* outputs, int32_t numOuts) {
    return self(p).setBusArrangements(inputs, numIns, outputs, numOuts);
}
tresult VST3_CALL getBusArrangement(IAudioProcessor* p, int32_t dir, int32_t index, SpeakerArrangement& arr) {
    return self(p).busArrangement(dir, index, arr);
}
tresult VST3_CALL canProcessSampleSize(IAudioProcessor* p, int32_t size) { return self(p).canProcessSampleSize(size); }
uint32_t VST3_CALL getLatencySamples(IAudioProcessor*) { return 0; }
tresult VST3_CALL setupProcessing(IAudioProcessor* p, ProcessSetup& setup) { return self(p).setupProcessing(setup); }
tresult VST3_CALL setProcessing(IAudioProcessor* p, TBool state) { return self(p).setProcessing(state); }
tresult VST3_CALL process(IAudioProcessor* p, ProcessData& data) { return self(p).process(data); }
uint32_t VST3_CALL getTailSamples(IAudioProcessor*) { return 0; }  // no history, no tail

// IEditController
tresult VST3_CALL setComponentState(IEditController* e, IBStream* state) { return self(e).setComponentState(state); }
// The controller keeps nothing of its own: its state is empty.
tresult VST3_CALL setControllerState(IEditController*, IBStream* state) { return state ? kResultOk : kInvalidArgument; }
// Success with nothing written to the stream; only a null stream is refused.
tresult VST3_CALL getControllerState(IEditController*, IBStream* state) { return state ? kResultOk : kInvalidArgument; }
int32_t VST3_CALL getParameterCount(IEditController*) { return kParameterCount; }
// This one takes a position in the list, while the functions below take a ParamID; the two must
// not be mixed.
tresult VST3_CALL getParameterInfo(IEditController* e, int32_t index, ParameterInfo& info) {
    return self(e).parameterInfo(index, info);
}
tresult VST3_CALL getParamStringByValue(IEditController*, ParamID id, ParamValue value, TChar* string) {
    if (!string) return kInvalidArgument;
    return textOfValue(id, value, string) ? kResultOk : kInvalidArgument;
}
tresult VST3_CALL getParamValueByString(IEditController*, ParamID id, TChar* string, ParamValue& value) {
    // Text that gives no value answers kResultFalse, whereas a value that gives no text answers
    // kInvalidArgument above.
    return valueOfText(id, string, value) ? kResultOk : kResultFalse;
}
// The plain values are the normalised ones, as VST 2.4 hosts have them; the
// program parameter's is the program's index.
ParamValue VST3_CALL normalizedParamToPlain(IEditController*, ParamID id, ParamValue value) {
    return id == kProgramParam ? programOfValue(value) : value;
}
ParamValue VST3_CALL plainParamToNormalized(IEditController*, ParamID id, ParamValue value) {
    // The plain index is first scaled to the normalised range, then passed through programOfValue
    // so that the result is a value belonging to an actual program. With 5 programs, plain 2 would
    // become 2 / 4 = 0.5 before the program is picked. The division needs kNumPrograms to be above
    // 1.
    return id == kProgramParam ? valueOfProgram(programOfValue(value / (kNumPrograms - 1))) : value;
}
ParamValue VST3_CALL getParamNormalized(IEditController* e, ParamID id) { return self(e).paramNormalized(id); }
tresult VST3_CALL setParamNormalized(IEditController* e, ParamID id, ParamValue value) {
    return self(e).setParamNormalized(id, value);
}
tresult VST3_CALL setComponentHandler(IEditController* e, IComponentHandler* handler) {
    return self(e).setComponentHandler(handler);
}
void* VST3_CALL createView(IEditController* e, FIDString name) { return self(e).createView(name); }

// IProcessContextRequirements: process reads nothing of the context (no
// tempo, no transport, no time), as the effect keeps no time of its own.
uint32_t VST3_CALL getProcessContextRequirements(IProcessContextRequirements*) { return 0; }

// IUnitInfo
int32_t VST3_CALL getUnitCount(IUnitInfo*) { return kUnitCount; }
tresult VST3_CALL getUnitInfo(IUnitInfo*, int32_t index, UnitInfo& info) { return unitInfo(index, info); }
int32_t VST3_CALL getProgramListCount(IUnitInfo*) { return kProgramListCount; }
tresult VST3_CALL getProgramListInfo(IUnitInfo*, int32_t index, ProgramListInfo& info) {
    return programListInfo(index, info);
}
// Unlike the list's own details, a program's name is asked of the instance.
tresult VST3_CALL getProgramName(IUnitInfo* u, ProgramListID list, int32_t program, TChar* name) {
    return self(u).programName(list, program, name);
}
// The programs carry no attributes and no pitch names (the effect takes no notes).
tresult VST3_CALL getProgramInfo(IUnitInfo*, ProgramListID list, int32_t program, const char* attribute, TChar* value) {
    // A listed program with both pointers given gets kResultFalse, meaning there is nothing to
    // tell, and value is left unwritten; a null pointer or an unlisted program is an error
    // instead.
    return attribute && value && isListedProgram(list, program) ? kResultFalse : kInvalidArgument;
}
tresult VST3_CALL hasProgramPitchNames(IUnitInfo*, ProgramListID list, int32_t program) {
    return isListedProgram(list, program) ? kResultFalse : kInvalidArgument;
}
tresult VST3_CALL getProgramPitchName(IUnitInfo*, ProgramListID list, int32_t program, int16_t, TChar* name) {
    return name && isListedProgram(list, program) ? kResultFalse : kInvalidArgument;
}
UnitID VST3_CALL getSelectedUnit(IUnitInfo*) { return kRootUnitId; }
// Agrees with getSelectedUnit: the root is the only unit that can be selected, so there is no
// selection to store.
tresult VST3_CALL selectUnit(IUnitInfo*, UnitID unit) { return unit == kRootUnitId ? kResultOk : kInvalidArgument; }
tresult VST3_CALL getUnitByBus(IUnitInfo* u, int32_t type, int32_t dir, int32_t index, int32_t channel, UnitID& unit) {
    return self(u).unitByBus(type, dir, index, channel, unit);
}
// A program is its values alone, selected by the program parameter: no
// program has data of its own to load.
tresult VST3_CALL setUnitProgramData(IUnitInfo*, int32_t, int32_t, IBStream*) { return kNotImplemented; }

// ITimerHandler
tresult VST3_CALL queryTimer(ITimerHandler* t, const TUID& iid, void** obj) {
    // This face answers for its own interface by handing itself out; other ids, and a null obj, go
    // on to the instance.
    if (obj && sameTuid(kITimerHandlerIid, &iid)) {
        *obj = t;
        // The pointer handed out carries a reference that the caller must release.
        self(t).addRef();
        return kResultOk;
    }
    return self(t).queryInterface(&iid, obj);
}
void VST3_CALL onTimer(ITimerHandler* t) { self(t).onTimer(); }

}  // namespace

// Slots are filled by position and their order is the binary contract with the host: the three
// base entries, then initialize and terminate, then the interface's own. The compiler catches a
// swap only if the signatures differ; setState and getState could change places unnoticed. The
// header must stay included, as its extern declaration gives these const tables external linkage.
const IComponent::Vtbl kComponentTable = {
    queryInterface<IComponent>,
    addRef<IComponent>,
    release<IComponent>,
    initialize<IComponent>,
    terminate<IComponent>,
    getControllerClassId,
    setIoMode,
    getBusCount,
    getBusInfo,
    getRoutingInfo,
    activateBus,
    setActive,
    setState,
    getState,
};

// No initialize or terminate slots here: adding them would shift every later entry.
// getLatencySamples and getTailSamples share a signature, so their order is unchecked.
const IAudioProcessor::Vtbl kProcessorTable = {
    queryInterface<IAudioProcessor>,
    addRef<IAudioProcessor>,
    release<IAudioProcessor>,
    setBusArrangements,
    getBusArrangement,
    canProcessSampleSize,
    getLatencySamples,
    setupProcessing,
    setProcessing,
    process,
    getTailSamples,
};

// The three state functions share one signature, as do the two plain and normalised conversions,
// so check their order by eye.
const IEditController::Vtbl kControllerTable = {
    queryInterface<IEditController>,
    addRef<IEditController>,
    release<IEditController>,
    initialize<IEditController>,
    terminate<IEditController>,
    setComponentState,
    setControllerState,
    getControllerState,
    getParameterCount,
    getParameterInfo,
    getParamStringByValue,
    getParamValueByString,
    normalizedParamToPlain,
    plainParamToNormalized,
    getParamNormalized,
    setParamNormalized,
    setComponentHandler,
    createView,
};

const IProcessContextRequirements::Vtbl kContextRequirementsTable = {
    queryInterface<IProcessContextRequirements>,
    addRef<IProcessContextRequirements>,
    release<IProcessContextRequirements>,
    getProcessContextRequirements,
};

// Read row by row, left to right; the order is that of the slots.
const IUnitInfo::Vtbl kUnitInfoTable = {
    queryInterface<IUnitInfo>, addRef<IUnitInfo>,  release<IUnitInfo>, getUnitCount,   getUnitInfo,
    getProgramListCount,       getProgramListInfo, getProgramName,     getProgramInfo, hasProgramPitchNames,
    getProgramPitchName,       getSelectedUnit,    selectUnit,         getUnitByBus,   setUnitProgramData,
};

// The first slot is queryTimer rather than the shared template, so that this face can answer for
// ITimerHandler itself.
const ITimerHandler::Vtbl kTimerTable = {queryTimer, addRef<ITimerHandler>, release<ITimerHandler>, onTimer};

}  // namespace vst3
