// Linux: the host embeds the view in an X11 window and serves it from its
// own UI thread's run loop, which the frame offers as IRunLoop: a handler on
// the X connection's descriptor takes the window's input and paints as they
// come, and a timer does the idle work (values the host set, redraws, the
// controller's deferred work).
#include <atomic>
#include <new>

#include "editor/shown_parameters.h"
#include "gui/platform_window.h"
#include "vst3/view_driver.h"

namespace vst3 {

namespace {

class RunLoopDriver;

// The two handlers a run loop holds while the driver is started, one object
// with a reference count of its own: a run loop that keeps references on
// what it serves (as real ones do) keeps this alive, never the view. The
// driver holds one reference from start to stop; a call the host makes
// after stop, or a release it gives later, finds no driver and does nothing.
class Handlers {
public:
    // [ui] Handlers running `driver`'s work, holding the driver's reference;
    // null when memory runs out.
    static Handlers* create(RunLoopDriver& driver) { return new (std::nothrow) Handlers(driver); }

    IEventHandler* events() { return &eventFace.iface; }
    ITimerHandler* timer() { return &timerFace.iface; }

    // [ui] No more work: the driver's reference is given back.
    void disown() {
        driver = nullptr;
        release();
    }

private:
    template <class Interface>
    struct Face {
        Interface iface;
        Handlers* owner;
    };

    explicit Handlers(RunLoopDriver& driver) : driver(&driver) {}

    template <class Interface>
    static Handlers& of(Interface* iface) {
        return *reinterpret_cast<Face<Interface>*>(iface)->owner;
    }

    void addRef() { refs.fetch_add(1, std::memory_order_relaxed); }
    uint32_t release() {
        const uint32_t left = refs.fetch_sub(1, std::memory_order_acq_rel) - 1;
        if (left == 0) delete this;
        return left;
    }
    // Held while the work runs: the host may take the handlers back from
    // inside it (the view's end stops the driver).
    void work();

    // Each face answers for itself; the object is its FUnknown through the
    // event handler's face.
    template <class Interface, const TUID& kIid>
    static tresult VST3_CALL query(Interface* iface, const TUID& iid, void** obj) {
        if (!obj) return kInvalidArgument;
        Handlers& self = of(iface);
        if (sameTuid(kIid, &iid))
            *obj = iface;
        else if (sameTuid(kFUnknownIid, &iid))
            *obj = &self.eventFace.iface;
        else {
            *obj = nullptr;
            return kNoInterface;
        }
        self.addRef();
        return kResultOk;
    }
    template <class Interface>
    static uint32_t VST3_CALL addRefFace(Interface* iface) {
        Handlers& self = of(iface);
        return self.refs.fetch_add(1, std::memory_order_relaxed) + 1;
    }
    template <class Interface>
    static uint32_t VST3_CALL releaseFace(Interface* iface) {
        return of(iface).release();
    }
    static void VST3_CALL onFDIsSet(IEventHandler* iface, int) { of(iface).work(); }
    static void VST3_CALL onTimer(ITimerHandler* iface) { of(iface).work(); }

    static constexpr IEventHandler::Vtbl kEventTable = {
        query<IEventHandler, kIEventHandlerIid>, addRefFace<IEventHandler>, releaseFace<IEventHandler>, onFDIsSet};
    static constexpr ITimerHandler::Vtbl kTimerTable = {query<ITimerHandler, kITimerHandlerIid>,
                                                        addRefFace<ITimerHandler>, releaseFace<ITimerHandler>, onTimer};

    std::atomic<uint32_t> refs{1};
    RunLoopDriver* driver;
    Face<IEventHandler> eventFace{{&kEventTable}, this};
    Face<ITimerHandler> timerFace{{&kTimerTable}, this};
};

class RunLoopDriver final : public ViewDriver {
public:
    RunLoopDriver(IPlugView& owner, ViewWork& work) : owner(owner), viewWork(work) {}
    ~RunLoopDriver() override { stop(); }

    bool offeredBy(IPlugFrame* frame) const override {
        IRunLoop* loop = runLoopOf(frame);
        if (loop) loop->vtbl->release(loop);
        return loop != nullptr;
    }

    bool start(IPlugFrame* frame, PlatformWindow& window) override {
        if (runLoop) return false;
        IRunLoop* loop = runLoopOf(frame);
        if (!loop) return false;
        Handlers* made = Handlers::create(*this);
        const int fd = window.eventFd();
        if (!made || fd < 0 || loop->vtbl->registerEventHandler(loop, made->events(), fd) != kResultOk) {
            if (made) made->disown();
            loop->vtbl->release(loop);
            return false;
        }
        if (loop->vtbl->registerTimer(loop, made->timer(), kIdlePeriodMs) != kResultOk) {
            loop->vtbl->unregisterEventHandler(loop, made->events());
            made->disown();
            loop->vtbl->release(loop);
            return false;
        }
        runLoop = loop;
        handlers = made;
        return true;
    }

    void stop() override {
        if (!runLoop) return;
        IRunLoop* loop = runLoop;
        Handlers* gone = handlers;
        runLoop = nullptr;
        handlers = nullptr;
        loop->vtbl->unregisterTimer(loop, gone->timer());
        loop->vtbl->unregisterEventHandler(loop, gone->events());
        gone->disown();
        loop->vtbl->release(loop);
    }

    // A host may call a handler it has not yet taken back after removed.
    void work() {
        if (!runLoop) return;
        IPlugView& held = owner;
        held.vtbl->addRef(&held);
        viewWork.idle();
        held.vtbl->release(&held);
    }

private:
    // The frame's run loop with a reference for the caller, or null.
    static IRunLoop* runLoopOf(IPlugFrame* frame) {
        void* obj = nullptr;
        if (!frame || frame->vtbl->queryInterface(frame, kIRunLoopIid, &obj) != kResultOk) return nullptr;
        return static_cast<IRunLoop*>(obj);
    }

    IPlugView& owner;
    ViewWork& viewWork;
    IRunLoop* runLoop = nullptr;
    Handlers* handlers = nullptr;  // while started
};

void Handlers::work() {
    if (!driver) return;
    addRef();
    driver->work();
    release();
}

}  // namespace

const char* viewWindowType() { return kPlatformTypeX11EmbedWindowID; }

std::unique_ptr<ViewDriver> makeViewDriver(IPlugView& owner, ViewWork& work) {
    return std::unique_ptr<ViewDriver>(new (std::nothrow) RunLoopDriver(owner, work));
}

}  // namespace vst3
