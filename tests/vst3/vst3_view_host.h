// The host's side of an editor view, as our test host offers it: a frame
// (IPlugFrame) that offers the host's run loop (IRunLoop), which waits on
// the descriptors and runs the timers the view registers, and a component
// handler that records the gestures the view reports. Nothing is timed: a
// turn of the run loop serves the descriptors readable at that moment and
// runs every timer once. (Windows hosts offer no run loop: a frame there is
// made without one, and has no descriptors to serve.)
#pragma once

#if !defined(_WIN32)
#include <poll.h>
#endif

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "vst3/plug_view_interfaces.h"
#include "vst3/vst3_interfaces.h"

namespace vst3test {

using namespace vst3;

class HostFrame {
public:
    // offersRunLoop: whether the frame answers for IRunLoop; refuseRegistrations:
    // whether the run loop takes handlers; holdsHandlers: whether it holds a
    // reference on each while registered.
    explicit HostFrame(bool offersRunLoop = true, bool refuseRegistrations = false, bool holdsHandlers = true)
        : offersRunLoop(offersRunLoop), refuseRegistrations(refuseRegistrations), holdsHandlers(holdsHandlers) {
        frameFace.host = this;
        loopFace.host = this;
    }
    HostFrame(const HostFrame&) = delete;
    HostFrame& operator=(const HostFrame&) = delete;

    IPlugFrame* frame() { return &frameFace; }

    // One turn: the registered descriptors that are readable now, and then
    // every registered timer; either may be left out.
    void runOnce(bool serveDescriptors = true, bool runTimers = true) {
#if !defined(_WIN32)
        if (serveDescriptors) {
            for (const EventRegistration& r : std::vector<EventRegistration>(events)) {
                pollfd p{r.fd, POLLIN, 0};
                if (poll(&p, 1, 0) == 1 && p.revents != 0 && stillRegistered(r.handler))
                    r.handler->vtbl->onFDIsSet(r.handler, r.fd);
            }
        }
#else
        (void)serveDescriptors;
#endif
        if (runTimers) {
            for (const TimerRegistration& t : std::vector<TimerRegistration>(timers))
                if (std::find_if(timers.begin(), timers.end(), [&](auto& x) { return x.handler == t.handler; }) !=
                    timers.end())
                    t.handler->vtbl->onTimer(t.handler);
        }
    }
    void run(int turns, bool serveDescriptors = true, bool runTimers = true) {
        for (int i = 0; i < turns; ++i) runOnce(serveDescriptors, runTimers);
    }

    struct EventRegistration {
        IEventHandler* handler;
        int fd;
    };
    struct TimerRegistration {
        ITimerHandler* handler;
        uint64_t milliseconds;
    };
    std::vector<EventRegistration> events;
    std::vector<TimerRegistration> timers;
    // References the view holds on the frame and on its run loop; the
    // host's own are not counted.
    int frameRefs = 0;
    int runLoopRefs = 0;
    // References the run loop holds on registered handlers (taken at
    // registration, given back at unregistration).
    int handlerRefs = 0;
    // The sizes the view asked for through resizeView, each granted.
    std::vector<ViewRect> resizes;

private:
    struct Frame : IPlugFrame {
        Frame() : IPlugFrame{&kTable} {}
        HostFrame* host = nullptr;
        static HostFrame& of(IPlugFrame* f) { return *static_cast<Frame*>(f)->host; }
        static tresult query(IPlugFrame* f, const TUID& iid, void** obj) {
            HostFrame& host = of(f);
            if (sameTuid(kIPlugFrameIid, &iid) || sameTuid(kFUnknownIid, &iid)) {
                *obj = f;
                ++host.frameRefs;
                return kResultOk;
            }
            if (sameTuid(kIRunLoopIid, &iid) && host.offersRunLoop) {
                *obj = &host.loopFace;
                ++host.runLoopRefs;
                return kResultOk;
            }
            *obj = nullptr;
            return kNoInterface;
        }
        static uint32_t addRef(IPlugFrame* f) { return static_cast<uint32_t>(1 + ++of(f).frameRefs); }
        static uint32_t release(IPlugFrame* f) { return static_cast<uint32_t>(1 + --of(f).frameRefs); }
        static tresult resize(IPlugFrame* f, IPlugView*, ViewRect* size) {
            if (!size) return kInvalidArgument;
            of(f).resizes.push_back(*size);
            return kResultOk;
        }
        static constexpr IPlugFrame::Vtbl kTable = {query, addRef, release, resize};
    };

    struct RunLoop : IRunLoop {
        RunLoop() : IRunLoop{&kTable} {}
        HostFrame* host = nullptr;
        static HostFrame& of(IRunLoop* r) { return *static_cast<RunLoop*>(r)->host; }
        static tresult query(IRunLoop* r, const TUID& iid, void** obj) {
            if (sameTuid(kIRunLoopIid, &iid) || sameTuid(kFUnknownIid, &iid)) {
                *obj = r;
                ++of(r).runLoopRefs;
                return kResultOk;
            }
            *obj = nullptr;
            return kNoInterface;
        }
        static uint32_t addRef(IRunLoop* r) { return static_cast<uint32_t>(1 + ++of(r).runLoopRefs); }
        static uint32_t release(IRunLoop* r) { return static_cast<uint32_t>(1 + --of(r).runLoopRefs); }
        static tresult registerEvents(IRunLoop* r, IEventHandler* handler, int fd) {
            HostFrame& host = of(r);
            if (host.refuseRegistrations || !handler) return kResultFalse;
            if (host.holdsHandlers) {
                handler->vtbl->addRef(handler);
                ++host.handlerRefs;
            }
            host.events.push_back({handler, fd});
            return kResultOk;
        }
        static tresult unregisterEvents(IRunLoop* r, IEventHandler* handler) {
            HostFrame& host = of(r);
            const auto gone = std::remove_if(host.events.begin(), host.events.end(),
                                             [&](const EventRegistration& e) { return e.handler == handler; });
            const auto count = host.events.end() - gone;
            host.events.erase(gone, host.events.end());
            for (auto i = 0; i < count && host.holdsHandlers; ++i) {
                --host.handlerRefs;
                handler->vtbl->release(handler);
            }
            return count > 0 ? kResultOk : kInvalidArgument;
        }
        static tresult registerTimer(IRunLoop* r, ITimerHandler* handler, uint64_t milliseconds) {
            HostFrame& host = of(r);
            if (host.refuseRegistrations || !handler) return kResultFalse;
            if (host.holdsHandlers) {
                handler->vtbl->addRef(handler);
                ++host.handlerRefs;
            }
            host.timers.push_back({handler, milliseconds});
            return kResultOk;
        }
        static tresult unregisterTimer(IRunLoop* r, ITimerHandler* handler) {
            HostFrame& host = of(r);
            const auto gone = std::remove_if(host.timers.begin(), host.timers.end(),
                                             [&](const TimerRegistration& t) { return t.handler == handler; });
            const auto count = host.timers.end() - gone;
            host.timers.erase(gone, host.timers.end());
            for (auto i = 0; i < count && host.holdsHandlers; ++i) {
                --host.handlerRefs;
                handler->vtbl->release(handler);
            }
            return count > 0 ? kResultOk : kInvalidArgument;
        }
        static constexpr IRunLoop::Vtbl kTable = {
            query, addRef, release, registerEvents, unregisterEvents, registerTimer, unregisterTimer};
    };

    bool stillRegistered(IEventHandler* handler) const {
        return std::any_of(events.begin(), events.end(),
                           [&](const EventRegistration& e) { return e.handler == handler; });
    }

    bool offersRunLoop;
    bool refuseRegistrations;
    bool holdsHandlers;
    Frame frameFace;
    RunLoop loopFace;
};

// The gestures and restarts the plug-in reported, in order, with the
// references it holds on the handler.
class RecordingHandler : public IComponentHandler {
public:
    RecordingHandler() : IComponentHandler{&kTable} {}

    struct Call {
        std::string what;  // "begin", "perform", "end", "restart"
        ParamID id;
        double value;
    };
    std::vector<Call> calls;
    int refs = 0;
    // Called after each call is recorded, as a host reacts to it.
    std::function<void(const Call&)> onCall;

    // The calls of one kind for one parameter.
    int count(const std::string& what, ParamID id) const {
        return static_cast<int>(
            std::count_if(calls.begin(), calls.end(), [&](const Call& c) { return c.what == what && c.id == id; }));
    }
    // The calls as text, for a failure's message.
    std::string text() const {
        std::string s;
        for (const Call& c : calls) s += c.what + " " + std::to_string(c.id) + " " + std::to_string(c.value) + "; ";
        return s;
    }

private:
    tresult record(const Call& call) {
        calls.push_back(call);
        if (onCall) onCall(call);
        return kResultOk;
    }
    static RecordingHandler& of(IComponentHandler* h) { return *static_cast<RecordingHandler*>(h); }
    static tresult query(IComponentHandler* h, const TUID& iid, void** obj) {
        if (sameTuid(kIComponentHandlerIid, &iid) || sameTuid(kFUnknownIid, &iid)) {
            *obj = h;
            ++of(h).refs;
            return kResultOk;
        }
        *obj = nullptr;
        return kNoInterface;
    }
    static uint32_t addRef(IComponentHandler* h) { return static_cast<uint32_t>(1 + ++of(h).refs); }
    static uint32_t release(IComponentHandler* h) { return static_cast<uint32_t>(1 + --of(h).refs); }
    static tresult begin(IComponentHandler* h, ParamID id) { return of(h).record({"begin", id, 0.0}); }
    static tresult perform(IComponentHandler* h, ParamID id, ParamValue value) {
        return of(h).record({"perform", id, value});
    }
    static tresult end(IComponentHandler* h, ParamID id) { return of(h).record({"end", id, 0.0}); }
    static tresult restart(IComponentHandler* h, int32_t flags) {
        return of(h).record({"restart", 0, static_cast<double>(flags)});
    }
    static constexpr IComponentHandler::Vtbl kTable = {query, addRef, release, begin, perform, end, restart};
};

// The host's content scale given to a view through its
// IPlugViewContentScaleSupport; kNoInterface if it has none.
inline tresult setContentScale(IPlugView* view, double s) {
    void* obj = nullptr;
    if (view->vtbl->queryInterface(view, kIPlugViewContentScaleSupportIid, &obj) != kResultOk) return kNoInterface;
    auto* support = static_cast<IPlugViewContentScaleSupport*>(obj);
    const tresult answer = support->vtbl->setContentScaleFactor(support, static_cast<float>(s));
    support->vtbl->release(support);
    return answer;
}

}  // namespace vst3test
