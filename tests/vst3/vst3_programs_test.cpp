// The four factory programs: listed by the program-change parameter,
// selected in process at their sample offset as the VST 2.4 module selects
// them, kept in the state, and a selection through the controller told to
// the host from the run loop's timer, never from inside the host's own set.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <iterator>
#include <set>
#include <vector>

#include "engine/parameter_ids.h"
#include "tests/vst3/vst3_block.h"
#include "tests/vst3/vst3_instance.h"
#include "vst3/program_parameter.h"
#include "vst/plugin_abi.h"

namespace vst3test {
namespace {

// Its place in the controller's list: after the parameters.
constexpr int32_t kProgramInfo = kNumParams;
// The place in this array is the program's number. Tests reach a program by that number or by its
// normalised value, number / 3, so 2.0 / 3 is "L-R". Reordering the names changes what the numeric
// selections below mean.
constexpr const char* kNames[] = {"Init", "L+R", "L-R", "LR Swap"};

// The host's context offering its run loop, and its component handler;
// both record what the plug-in asks of them.
struct HostSide {
    // An interface here is an object holding a pointer to a table of functions, so each static
    // function gets the base pointer and casts it down to reach host. That cast is valid only
    // because the table is installed by RunLoop's own constructor, and host must be set before the
    // first call.
    struct RunLoop : IRunLoop {
        RunLoop() : IRunLoop{&kTable} {}
        HostSide* host = nullptr;
        static tresult query(IRunLoop* r, const TUID& iid, void** obj) {
            if (sameTuid(kIRunLoopIid, &iid) || sameTuid(kFUnknownIid, &iid)) {
                *obj = r;
                // A successful query hands out a reference, so it counts one just as addRef does.
                // Without this the plug-in's matching release would leave the count one too low at
                // the end of the test.
                ++static_cast<RunLoop*>(r)->host->runLoopRefs;
                return kResultOk;
            }
            *obj = nullptr;
            return kNoInterface;
        }
        static uint32_t addRef(IRunLoop* r) { return ++static_cast<RunLoop*>(r)->host->runLoopRefs; }
        // Only the count changes: nothing is deleted at zero, since the run loop is a member of
        // HostSide and lives as long as it does.
        static uint32_t release(IRunLoop* r) { return --static_cast<RunLoop*>(r)->host->runLoopRefs; }
        static tresult regEvent(IRunLoop*, IEventHandler*, int) { return kResultOk; }
        static tresult unregEvent(IRunLoop*, IEventHandler*) { return kResultOk; }
        // Registering only records the handler and the interval. No clock runs, so onTimer is
        // called when the test calls runTimers and at no other time. The pointer is kept without
        // taking a reference, so it must be unregistered before the handler goes away.
        static tresult regTimer(IRunLoop* r, ITimerHandler* t, uint64_t ms) {
            static_cast<RunLoop*>(r)->host->timers.push_back(t);
            static_cast<RunLoop*>(r)->host->timerMilliseconds = ms;
            return kResultOk;
        }
        static tresult unregTimer(IRunLoop* r, ITimerHandler* t) {
            std::erase(static_cast<RunLoop*>(r)->host->timers, t);
            return kResultOk;
        }
        // The table is filled by position, so this order must match the members of IRunLoop::Vtbl,
        // beginning with the three functions shared with FUnknown.
        static constexpr IRunLoop::Vtbl kTable = {query, addRef, release, regEvent, unregEvent, regTimer, unregTimer};
    };
    struct Handler : IComponentHandler {
        Handler() : IComponentHandler{&kTable} {}
        HostSide* host = nullptr;
        static HostSide& of(IComponentHandler* h) { return *static_cast<Handler*>(h)->host; }
        // Every interface is refused, so the plug-in has to manage with the handler pointer it was
        // given, and the handler's count moves only through addRef and release.
        static tresult query(IComponentHandler* h, const TUID&, void** obj) {
            *obj = nullptr;
            (void)h;
            return kNoInterface;
        }
        static uint32_t addRef(IComponentHandler* h) { return ++of(h).handlerRefs; }
        static uint32_t release(IComponentHandler* h) { return --of(h).handlerRefs; }
        // Edits are accepted but leave no record. Of the handler's notifications only restart is
        // kept for the tests to look at.
        static tresult begin(IComponentHandler*, ParamID) { return kResultOk; }
        static tresult perform(IComponentHandler*, ParamID, ParamValue) { return kResultOk; }
        static tresult end(IComponentHandler*, ParamID) { return kResultOk; }
        static tresult restart(IComponentHandler* h, int32_t flags) {
            HostSide& host = of(h);
            // The check sits in the callback because only here can it be seen whether the call
            // came while the host was still in its own setParamNormalized. Looking at restarts
            // afterwards would not tell the two moments apart by itself.
            EXPECT_FALSE(host.insideSet) << "restartComponent from inside the host's set";
            host.restarts.push_back(flags);
            return kResultOk;
        }
        static constexpr IComponentHandler::Vtbl kTable = {query, addRef, release, begin, perform, end, restart};
    };

    // Both objects point back at this very HostSide, so it must not be copied or moved: the copy's
    // run loop and handler would go on recording into the first one.
    HostSide() { runLoop.host = this, handler.host = this; }
    void runTimers() {
        // The loop walks a copy of the list, because a handler may unregister itself from onTimer,
        // and erasing from the vector being walked would invalidate the iteration.
        for (ITimerHandler* t : std::vector<ITimerHandler*>(timers)) t->vtbl->onTimer(t);
    }

    RunLoop runLoop;
    Handler handler;
    // Both counts start at 1 for the host's own reference. A plug-in that has given back all it
    // took leaves them at 1 again, which the last test checks after terminate.
    int runLoopRefs = 1;
    int handlerRefs = 1;
    bool insideSet = false;
    std::vector<ITimerHandler*> timers;
    uint64_t timerMilliseconds = 0;
    std::vector<int32_t> restarts;
};

class Vst3Programs : public Vst3Test {};

TEST_F(Vst3Programs, TheProgramParameterListsTheFourPrograms) {
    Instance instance(createComponent());
    IEditController* e = instance.controller;
    ParameterInfo info{};
    ASSERT_EQ(e->vtbl->getParameterInfo(e, kProgramInfo, info), kResultOk);
    EXPECT_EQ(info.id, kProgram);
    EXPECT_EQ(narrow(info.title), "Program");
    EXPECT_EQ(info.stepCount, 3);
    EXPECT_EQ(info.defaultNormalizedValue, 0.0);
    EXPECT_EQ(info.flags, kIsProgramChange | kIsList);
    for (int32_t k = 0; k < 4; ++k) {
        // Four programs make three steps, so program 2 sits at 2 / 3.0. The comparisons below are
        // exact, so the controller has to arrive at the same double and not merely a near one.
        const double v = k / 3.0;
        String128 text;
        ASSERT_EQ(e->vtbl->getParamStringByValue(e, kProgram, v, text), kResultOk);
        EXPECT_EQ(narrow(text), kNames[k]);
        // Starts outside 0..1, so a call that reports success without writing a value fails the
        // comparison.
        ParamValue read = -1;
        ASSERT_EQ(e->vtbl->getParamValueByString(e, kProgram, wide(kNames[k]).data(), read), kResultOk);
        EXPECT_EQ(read, v);
        EXPECT_EQ(e->vtbl->normalizedParamToPlain(e, kProgram, v), k);
        EXPECT_EQ(e->vtbl->plainParamToNormalized(e, kProgram, k), v);
    }
    ParamValue read = -1;
    EXPECT_NE(e->vtbl->getParamValueByString(e, kProgram, wide("Nope").data(), read), kResultOk);
    // Turning values into text and back must not select anything: after all the conversions above
    // the program is still 0.
    EXPECT_EQ(e->vtbl->getParamNormalized(e, kProgram), 0.0);
}

// Hosts keep automation by id: the parameters keep theirs, 0 to 5, the
// program parameter 6, and every parameter an id of its own.
TEST_F(Vst3Programs, EveryParameterKeepsItsIdAndTheProgramKeepsSix) {
    Instance instance(createComponent());
    IEditController* e = instance.controller;
    const int32_t count = e->vtbl->getParameterCount(e);
    std::set<ParamID> ids;
    for (int32_t index = 0; index < count; ++index) {
        ParameterInfo info{};
        ASSERT_EQ(e->vtbl->getParameterInfo(e, index, info), kResultOk);
        EXPECT_TRUE(ids.insert(info.id).second) << "id " << info.id << " twice";
        if (index < kNumParams) {
            EXPECT_EQ(info.id, static_cast<ParamID>(index));
        }
        // Compares two truth values, so it fails both when the program parameter lacks the flag
        // and when another parameter carries it.
        EXPECT_EQ((info.flags & kIsProgramChange) != 0, info.id == kProgram) << index;
    }
    EXPECT_EQ(ids.size(), static_cast<size_t>(kNumParams + 1));
    EXPECT_EQ(ids.count(kProgram), 1u);
}

// A parameter added after the six takes the id after the program's, and an
// id names one parameter at most, however many there come to be.
TEST_F(Vst3Programs, LaterParametersSkipTheProgramsId) {
    EXPECT_EQ(kProgramParam, kProgram);
    std::set<ParamID> ids;
    // Goes far past the parameters there are, as parameterId is a plain mapping that needs no
    // parameter behind the index. Indices 0 to 5 map to themselves and index 6 to id 7. The way
    // back gives -1 for 7 while no parameter has it.
    for (int32_t index = 0; index < 1000; ++index) {
        const ParamID id = parameterId(index);
        EXPECT_NE(id, kProgram) << index;
        EXPECT_TRUE(ids.insert(id).second) << index;
        if (index < kNumParams) {
            EXPECT_EQ(parameterOfId(id), index);
        }
    }
    EXPECT_EQ(parameterId(kNumParams), static_cast<ParamID>(kNumParams + 1));
    EXPECT_EQ(parameterOfId(kProgram), -1);
    EXPECT_EQ(parameterOfId(static_cast<ParamID>(kNumParams + 1)), -1);
}

// The program list hosts show in their own preset menus: one root unit
// naming one list of the four programs, the program parameter tied to that
// unit; every other index and id refused.
TEST_F(Vst3Programs, OneRootUnitWithOneListOfTheFourPrograms) {
    Instance instance(createComponent());
    // The query takes a reference of its own, which the release at the end of the test gives back.
    // The count of 3 expected there also shows that none of the calls in between kept or dropped
    // one.
    IUnitInfo* units = Instance::query<IUnitInfo>(instance.component, kIUnitInfoIid);
    ASSERT_NE(units, nullptr);
    const auto& u = *units->vtbl;

    ASSERT_EQ(u.getUnitCount(units), 1);
    UnitInfo unit{};
    ASSERT_EQ(u.getUnitInfo(units, 0, unit), kResultOk);
    EXPECT_EQ(unit.id, kRootUnitId);
    EXPECT_EQ(unit.parentUnitId, kNoParentUnitId);
    EXPECT_FALSE(narrow(unit.name).empty());
    EXPECT_NE(unit.programListId, kNoProgramListId);
    const ProgramListID list = unit.programListId;

    ASSERT_EQ(u.getProgramListCount(units), 1);
    ProgramListInfo listInfo{};
    ASSERT_EQ(u.getProgramListInfo(units, 0, listInfo), kResultOk);
    EXPECT_EQ(listInfo.id, list);
    EXPECT_FALSE(narrow(listInfo.name).empty());
    EXPECT_EQ(listInfo.programCount, static_cast<int32_t>(std::size(kNames)));

    for (int32_t k = 0; k < listInfo.programCount; ++k) {
        String128 name;
        // Filled with a character other than zero, so the terminator found after the name must
        // have been written by getProgramName and was not there beforehand.
        std::fill(std::begin(name), std::end(name), u'x');
        ASSERT_EQ(u.getProgramName(units, list, k, name), kResultOk) << k;
        EXPECT_EQ(narrow(name), kNames[k]);
        EXPECT_EQ(name[std::strlen(kNames[k])], 0) << "terminated";
        String128 value{};
        EXPECT_EQ(u.getProgramInfo(units, list, k, "MediaType", value), kResultFalse) << "no attributes";
        EXPECT_EQ(u.hasProgramPitchNames(units, list, k), kResultFalse);
        EXPECT_EQ(u.getProgramPitchName(units, list, k, 60, value), kResultFalse);
    }

    // The program-change parameter belongs to the unit that names the list.
    IEditController* e = instance.controller;
    ParameterInfo info{};
    ASSERT_EQ(e->vtbl->getParameterInfo(e, kProgramInfo, info), kResultOk);
    EXPECT_EQ(info.unitId, unit.id);
    EXPECT_EQ(info.flags & kIsProgramChange, kIsProgramChange);
    EXPECT_EQ(info.stepCount, listInfo.programCount - 1);

    EXPECT_EQ(u.getSelectedUnit(units), kRootUnitId);
    EXPECT_EQ(u.selectUnit(units, kRootUnitId), kResultOk);
    for (int32_t dir : {kInput, kOutput})
        for (int32_t channel : {0, 1}) {
            // -7 is a mark no answer here should equal: a successful call must replace it, and a
            // refused one further down must leave it standing.
            UnitID busUnit = -7;
            EXPECT_EQ(u.getUnitByBus(units, kAudio, dir, 0, channel, busUnit), kResultOk);
            EXPECT_EQ(busUnit, kRootUnitId);
        }

    // Refusals, each leaving the host's record as it was.
    for (int32_t index : {-1, 1, 2, 1 << 30}) {
        UnitInfo noUnit{};
        noUnit.id = -7;
        EXPECT_EQ(u.getUnitInfo(units, index, noUnit), kInvalidArgument) << index;
        EXPECT_EQ(noUnit.id, -7);
        ProgramListInfo noList{};
        noList.id = -7;
        EXPECT_EQ(u.getProgramListInfo(units, index, noList), kInvalidArgument) << index;
        EXPECT_EQ(noList.id, -7);
    }
    struct BadName {
        ProgramListID list;
        int32_t program;
    };
    // Each pair has either a wrong program for the right list or a wrong list for a valid program.
    // The last tries the root unit's id as a list id. Should the list itself have that id, 1 is
    // used instead, so that the case never names the real list.
    for (BadName bad : {BadName{list, -1}, BadName{list, 4}, BadName{list, 1 << 30}, BadName{list + 1, 0},
                        BadName{kNoProgramListId, 0}, BadName{kRootUnitId == list ? 1 : kRootUnitId, 0}}) {
        String128 name;
        std::fill(std::begin(name), std::end(name), u'x');
        EXPECT_EQ(u.getProgramName(units, bad.list, bad.program, name), kInvalidArgument)
            << bad.list << " " << bad.program;
        EXPECT_EQ(name[0], u'x');
        String128 value{};
        EXPECT_NE(u.getProgramInfo(units, bad.list, bad.program, "MediaType", value), kResultOk);
        EXPECT_NE(u.hasProgramPitchNames(units, bad.list, bad.program), kResultOk);
    }
    String128 name;
    EXPECT_EQ(u.getProgramName(units, list, 0, nullptr), kInvalidArgument);
    EXPECT_NE(u.getProgramInfo(units, list, 0, nullptr, name), kResultOk);
    EXPECT_EQ(u.selectUnit(units, 1), kInvalidArgument);
    EXPECT_EQ(u.selectUnit(units, kNoParentUnitId), kInvalidArgument);
    EXPECT_EQ(u.getSelectedUnit(units), kRootUnitId);
    struct BadBus {
        int32_t type, dir, bus, channel;
    };
    // Each entry departs from an accepted call in one respect: the type, the bus, the channel past
    // the end or below zero, and the direction.
    for (BadBus bad : {BadBus{kEvent, kInput, 0, 0}, BadBus{kAudio, kInput, 1, 0}, BadBus{kAudio, kOutput, 0, 2},
                       BadBus{kAudio, kOutput, 0, -1}, BadBus{kAudio, 2, 0, 0}}) {
        UnitID busUnit = -7;
        EXPECT_EQ(u.getUnitByBus(units, bad.type, bad.dir, bad.bus, bad.channel, busUnit), kInvalidArgument);
        EXPECT_EQ(busUnit, -7);
    }
    // The programs have no data of their own to load.
    MemoryStream data({1, 2, 3});
    EXPECT_NE(u.setUnitProgramData(units, list, 0, &data), kResultOk);
    // The refused call must not hold on to the stream, so its count is back at the caller's one
    // reference.
    EXPECT_EQ(data.refs, 1);
    EXPECT_EQ(units->vtbl->release(units), 3u);
}

// Selected in the middle of a block, as the VST 2.4 module's effSetProgram
// between the two halves.
TEST_F(Vst3Programs, AProgramChangeInProcessAppliesAtItsOffsetAndIsSaved) {
    testsupport::LoadedModule library(WIDEON_VST2_MODULE);
    ASSERT_TRUE(library.loaded()) << library.error();
    auto entry = library.function<AEffect* (*)(audioMasterCallback)>("VSTPluginMain");
    // The smallest host the module can be opened with: it answers the version question with 2400
    // and everything else with 0. The lambda captures nothing, which is what lets it convert to
    // the plain callback pointer.
    AEffect* vst2 = entry([](AEffect*, int32_t op, int32_t, intptr_t, void*, float) -> intptr_t {
        return op == audioMasterVersion ? 2400 : 0;
    });
    ASSERT_NE(vst2, nullptr);

    Instance instance(createComponent());
    const int32_t frames = 45, at = 21;
    std::vector<float> in[2] = {std::vector<float>(frames), std::vector<float>(frames)};
    // The channels run in opposite directions with different slopes, so swapped or wrongly mixed
    // channels do not pass for one another.
    for (int32_t i = 0; i < frames; ++i) in[0][i] = 0.01f * i - 0.2f, in[1][i] = 0.3f - 0.007f * i;
    std::vector<float> out[2] = {std::vector<float>(frames), std::vector<float>(frames)};
    std::vector<float> want[2] = {std::vector<float>(frames), std::vector<float>(frames)};

    float* ins[2] = {in[0].data(), in[1].data()};
    float* outs[2] = {out[0].data(), out[1].data()};
    AudioBusBuffers inBus{2, 0, {ins}}, outBus{2, 0, {outs}};
    // One point at sample 21 with 2.0 / 3 selects program 2. Samples 0 to 20 are to be processed
    // with the initial program and 21 to 44 with "L-R".
    ParameterChanges changes({ValueQueue(kProgram, {{at, 2.0 / 3}})});
    ParameterChanges told;
    ProcessData data = mainBusBlock(inBus, outBus, frames, &changes, &told);
    ASSERT_EQ(instance.processor->vtbl->process(instance.processor, data), kResultOk);

    float* wins[2] = {in[0].data(), in[1].data()};
    float* wouts[2] = {want[0].data(), want[1].data()};
    // The reference is made in two calls: 21 frames, the program change, then the other 24. The
    // pointers are moved on by 21 in between, or the second call would process the start again and
    // overwrite it.
    vst2->processReplacing(vst2, wins, wouts, at);
    vst2->dispatcher(vst2, effSetProgram, 0, 2, nullptr, 0.0f);
    for (float*& p : wins) p += at;
    for (float*& p : wouts) p += at;
    vst2->processReplacing(vst2, wins, wouts, frames - at);
    vst2->dispatcher(vst2, effClose, 0, 0, nullptr, 0.0f);
    // Compares bits rather than values, so even 0.0 against -0.0 counts as a difference between
    // the two modules.
    for (int ch = 0; ch < 2; ++ch)
        for (int32_t i = 0; i < frames; ++i)
            ASSERT_EQ(std::bit_cast<uint32_t>(out[ch][i]), std::bit_cast<uint32_t>(want[ch][i])) << ch << " " << i;

    // The host hears of the six values the program set, at its offset: how
    // hosts that cannot take a restart there (Ardour 7.3) learn of them.
    const float lMinusR[kNumParams] = {0.0f, 0.0f, 0.707f, 0.5f, 0.0f, 0.5f};
    // Exactly one queue for each parameter, with ids 0 to 5, so the program change itself is not
    // echoed back to the host.
    ASSERT_EQ(told.queues.size(), static_cast<size_t>(kNumParams));
    for (int32_t i = 0; i < kNumParams; ++i) {
        EXPECT_EQ(told.queues[i].id, static_cast<ParamID>(i));
        ASSERT_EQ(told.queues[i].points.size(), 1u);
        EXPECT_EQ(told.queues[i].points[0].first, at);
        EXPECT_EQ(told.queues[i].points[0].second, lMinusR[i]);
    }

    // The state keeps the program and its values; another instance takes both.
    MemoryStream saved;
    ASSERT_EQ(instance.component->vtbl->getState(instance.component, &saved), kResultOk);
    EXPECT_EQ(saved.bytes[8], 2);
    Instance other(createComponent());
    MemoryStream load(saved.bytes);
    ASSERT_EQ(other.component->vtbl->setState(other.component, &load), kResultOk);
    EXPECT_EQ(other.controller->vtbl->getParamNormalized(other.controller, kProgram), 2.0 / 3);
    // The expected value is the float 0.707f widened to double. The double 0.707 is a different
    // number and would fail this exact comparison.
    EXPECT_EQ(other.controller->vtbl->getParamNormalized(other.controller, kSideGain), static_cast<double>(0.707f));
}

TEST_F(Vst3Programs, AControllerSelectionIsToldLaterFromTheRunLoopsTimer) {
    // Declared outside the inner block so that the run loop, the handler and their counts outlive
    // the component that uses them.
    HostSide host;
    {
        IComponent* c = createComponent();
        void* obj = nullptr;
        ASSERT_EQ(c->vtbl->queryInterface(c, kIEditControllerIid, &obj), kResultOk);
        auto* e = static_cast<IEditController*>(obj);
        // The run loop can stand in as the context because its table begins with query, addRef and
        // release, as FUnknown's does. The timer is expected right after this call, before any
        // component handler has been set.
        ASSERT_EQ(c->vtbl->initialize(c, reinterpret_cast<FUnknown*>(&host.runLoop)), kResultOk);
        ASSERT_EQ(host.timers.size(), 1u);
        EXPECT_GT(host.timerMilliseconds, 0u);
        ASSERT_EQ(e->vtbl->setComponentHandler(e, &host.handler), kResultOk);

        // While this flag is up, a restart makes Handler::restart fail the test. The empty list
        // below then shows that the notice is still waiting for the timer.
        host.insideSet = true;
        ASSERT_EQ(e->vtbl->setParamNormalized(e, kProgram, 1.0 / 3), kResultOk);
        host.insideSet = false;
        EXPECT_TRUE(host.restarts.empty());
        // The controller shows the program's values at once.
        EXPECT_EQ(e->vtbl->getParamNormalized(e, kProgram), 1.0 / 3);
        // 1.0 / 3 is program 1, "L+R". The values are read before any timer has run and with no
        // block processed, so the selection alone must have changed them.
        EXPECT_EQ(e->vtbl->getParamNormalized(e, kSwap), 0.5);
        EXPECT_EQ(e->vtbl->getParamNormalized(e, kPanField), 0.0);

        host.runTimers();
        EXPECT_EQ(host.restarts, std::vector<int32_t>{kParamValuesChanged});
        // A second tick must find nothing waiting: the first one has to clear the pending notice,
        // or the host would be told to reread the values on every tick.
        host.runTimers();
        EXPECT_EQ(host.restarts.size(), 1u) << "told once";

        // terminate must undo what initialize and setComponentHandler set up, so the timer list
        // and both counts are checked before the last references go.
        EXPECT_EQ(c->vtbl->terminate(c), kResultOk);
        EXPECT_TRUE(host.timers.empty());
        EXPECT_EQ(host.runLoopRefs, 1);
        EXPECT_EQ(host.handlerRefs, 1);
        e->vtbl->release(e);
        // The controller's reference from the query was given back just above, so this is the one
        // from createComponent, and 0 shows that nothing else still holds the component.
        EXPECT_EQ(c->vtbl->release(c), 0u);
    }
}

}  // namespace
}  // namespace vst3test
