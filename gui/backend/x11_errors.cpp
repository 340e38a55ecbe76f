#include "gui/backend/x11_errors.h"

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

namespace {

struct Caught {
    Display* display;
    bool errors;
};

// Xlib keeps one error handler for the whole process and hands it no context
// of ours, so what it needs is the module's one piece of state shared by all
// instances. Errors come on whichever thread made the failing call, the
// host's too.
struct ErrorTrap {
    std::mutex mutex;
    std::vector<Caught> connections;
    XErrorHandler replaced = nullptr;
};
ErrorTrap trap;

// A host's handler installed after ours may pass errors back to ours, and
// ours passes them to the host's when it replaced it at a later open: one
// round is enough.
thread_local bool passingOn = false;

int onError(Display* display, XErrorEvent* error) {
    if (passingOn) return 0;
    XErrorHandler next = nullptr;
    {
        std::lock_guard<std::mutex> lock(trap.mutex);
        for (Caught& caught : trap.connections) {
            if (caught.display == display) {
                caught.errors = true;
                return 0;
            }
        }
        next = trap.replaced;
    }
    if (!next) return 0;
    passingOn = true;
    const int answer = next(display, error);
    passingOn = false;
    return answer;
}

}  // namespace

Display* openCaughtDisplay() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return nullptr;
    std::lock_guard<std::mutex> lock(trap.mutex);
    if (trap.connections.empty()) trap.replaced = XSetErrorHandler(onError);
    trap.connections.push_back({display, false});
    return display;
}

void closeCaughtDisplay(Display* display) {
    XSync(display, False);
    {
        std::lock_guard<std::mutex> lock(trap.mutex);
        std::erase_if(trap.connections, [display](const Caught& caught) { return caught.display == display; });
        if (trap.connections.empty()) {
            // A handler the host set after ours stays: it may pass errors on to ours.
            const XErrorHandler current = XSetErrorHandler(trap.replaced);
            if (current != onError) XSetErrorHandler(current);
        }
    }
    XCloseDisplay(display);
}

bool syncFoundErrors(Display* display) {
    XSync(display, False);
    std::lock_guard<std::mutex> lock(trap.mutex);
    for (Caught& caught : trap.connections) {
        if (caught.display == display) return std::exchange(caught.errors, false);
    }
    return false;
}
