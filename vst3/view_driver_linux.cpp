// Linux: the host embeds the view in an X11 window and serves it from its
// own UI thread's run loop, which the frame offers as IRunLoop: a handler on
// the X connection's descriptor takes the window's input and paints as they
// come, and a timer does the idle work (values the host set, redraws).
#include <new>

#include "gui/aeff_gui_editor.h"
#include "gui/platform_window.h"
#include "vst3/view_driver.h"

namespace vst3 {

namespace {

// About 30 frames a second: slider moves and host changes look smooth.
constexpr uint64_t kIdleMilliseconds = 33;

class RunLoopDriver final : public ViewDriver {
public:
    RunLoopDriver(IPlugView& owner, AEffGUIEditor& panel) : owner(owner), panel(panel) {}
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
        const int fd = window.eventFd();
        if (fd < 0 || loop->vtbl->registerEventHandler(loop, &events.iface, fd) != kResultOk) {
            loop->vtbl->release(loop);
            return false;
        }
        if (loop->vtbl->registerTimer(loop, &timer.iface, kIdleMilliseconds) != kResultOk) {
            loop->vtbl->unregisterEventHandler(loop, &events.iface);
            loop->vtbl->release(loop);
            return false;
        }
        runLoop = loop;
        return true;
    }

    void stop() override {
        if (!runLoop) return;
        IRunLoop* loop = runLoop;
        runLoop = nullptr;
        loop->vtbl->unregisterTimer(loop, &timer.iface);
        loop->vtbl->unregisterEventHandler(loop, &events.iface);
        loop->vtbl->release(loop);
    }

private:
    // The frame's run loop with a reference for the caller, or null.
    static IRunLoop* runLoopOf(IPlugFrame* frame) {
        void* obj = nullptr;
        if (!frame || frame->vtbl->queryInterface(frame, kIRunLoopIid, &obj) != kResultOk) return nullptr;
        return static_cast<IRunLoop*>(obj);
    }

    // A handler the host holds, with the driver it belongs to: the host's
    // pointer is its first member.
    template <class Interface>
    struct Handler {
        Interface iface;
        RunLoopDriver* driver;
    };

    template <class Interface>
    static RunLoopDriver& of(Interface* iface) {
        return *reinterpret_cast<Handler<Interface>*>(iface)->driver;
    }

    // Each handler answers for itself; any other interface is the view's.
    template <class Interface, const TUID& kIid>
    static tresult VST3_CALL query(Interface* iface, const TUID& iid, void** obj) {
        if (obj && (sameTuid(kIid, &iid) || sameTuid(kFUnknownIid, &iid))) {
            *obj = iface;
            of(iface).owner.vtbl->addRef(&of(iface).owner);
            return kResultOk;
        }
        return of(iface).owner.vtbl->queryInterface(&of(iface).owner, iid, obj);
    }
    template <class Interface>
    static uint32_t VST3_CALL addRef(Interface* iface) {
        return of(iface).owner.vtbl->addRef(&of(iface).owner);
    }
    template <class Interface>
    static uint32_t VST3_CALL release(Interface* iface) {
        return of(iface).owner.vtbl->release(&of(iface).owner);
    }
    static void VST3_CALL onFDIsSet(IEventHandler* iface, int) { of(iface).work(); }
    static void VST3_CALL onTimer(ITimerHandler* iface) { of(iface).work(); }

    // A host may call a handler it has not yet taken back after removed.
    void work() {
        if (!runLoop) return;
        IPlugView& held = owner;
        held.vtbl->addRef(&held);
        panel.idle();
        held.vtbl->release(&held);
    }

    static constexpr IEventHandler::Vtbl kEventTable = {query<IEventHandler, kIEventHandlerIid>, addRef<IEventHandler>,
                                                        release<IEventHandler>, onFDIsSet};
    static constexpr ITimerHandler::Vtbl kTimerTable = {query<ITimerHandler, kITimerHandlerIid>, addRef<ITimerHandler>,
                                                        release<ITimerHandler>, onTimer};

    IPlugView& owner;
    AEffGUIEditor& panel;
    IRunLoop* runLoop = nullptr;
    Handler<IEventHandler> events{{&kEventTable}, this};
    Handler<ITimerHandler> timer{{&kTimerTable}, this};
};

}  // namespace

const char* viewWindowType() { return kPlatformTypeX11EmbedWindowID; }

std::unique_ptr<ViewDriver> makeViewDriver(IPlugView& owner, AEffGUIEditor& panel) {
    return std::unique_ptr<ViewDriver>(new (std::nothrow) RunLoopDriver(owner, panel));
}

}  // namespace vst3
