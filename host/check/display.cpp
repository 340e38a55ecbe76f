/*
 * Opens a plain X11 window through functions looked up in libX11 at run time. The X11 header
 * supplies only types here, so nothing has to be linked. The nested Xlib struct owns the library,
 * the connection and the window; open fills it step by step and passes it to a HostWindow only
 * once all steps are done.
 */
#include "host/check/display.h"

#include <X11/Xlib.h>
#include <dlfcn.h>

#include <cstdint>
#include <cstdlib>

namespace vsthost {

struct HostWindow::Xlib {
    void* library = nullptr;
    decltype(&XOpenDisplay) openDisplay = nullptr;
    decltype(&XCloseDisplay) closeDisplay = nullptr;
    decltype(&XDefaultRootWindow) defaultRootWindow = nullptr;
    decltype(&XCreateSimpleWindow) createSimpleWindow = nullptr;
    decltype(&XMapWindow) mapWindow = nullptr;
    decltype(&XDestroyWindow) destroyWindow = nullptr;
    decltype(&XSync) sync = nullptr;
    decltype(&XPending) pending = nullptr;
    decltype(&XNextEvent) nextEvent = nullptr;
    Display* display = nullptr;
    Window window = 0;

    // Releases in reverse order: the window needs the connection, and both need functions that
    // live in the library. Members still null or 0 are passed over, so an Xlib abandoned halfway
    // through open cleans up just what it got.
    ~Xlib() {
        if (window != 0) {
            destroyWindow(display, window);
            sync(display, False);
        }
        if (display != nullptr) {
            closeDisplay(display);
        }
        if (library != nullptr) {
            dlclose(library);
        }
    }

    template <typename F>
    bool find(F& function, const char* name) {
        function = reinterpret_cast<F>(dlsym(library, name));
        return function != nullptr;
    }

    // Stops at the first missing name and leaves the later pointers null, so a false result means
    // none of them should be called.
    bool findAll() {
        return find(openDisplay, "XOpenDisplay") && find(closeDisplay, "XCloseDisplay") &&
               find(defaultRootWindow, "XDefaultRootWindow") && find(createSimpleWindow, "XCreateSimpleWindow") &&
               find(mapWindow, "XMapWindow") && find(destroyWindow, "XDestroyWindow") && find(sync, "XSync") &&
               find(pending, "XPending") && find(nextEvent, "XNextEvent");
    }
};

HostWindow::HostWindow(std::unique_ptr<Xlib> xlib) : xlib_(std::move(xlib)) {}

// Defined here, where Xlib is a complete type, because unique_ptr needs that to delete it.
HostWindow::~HostWindow() = default;

std::unique_ptr<HostWindow> HostWindow::open(int width, int height, std::string& whyNot) {
    const char* name = std::getenv("DISPLAY");
    if (name == nullptr || *name == '\0') {
        whyNot = "DISPLAY is not set";
        return nullptr;
    }
    auto xlib = std::make_unique<Xlib>();
    xlib->library = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    if (xlib->library == nullptr || !xlib->findAll()) {
        whyNot = "libX11 cannot be loaded";
        return nullptr;
    }
    // A null name makes Xlib read DISPLAY itself; the variable was fetched above for the early
    // exit and for the message.
    xlib->display = xlib->openDisplay(nullptr);
    if (xlib->display == nullptr) {
        whyNot = std::string("cannot open display ") + name;
        return nullptr;
    }
    xlib->window = xlib->createSimpleWindow(xlib->display, xlib->defaultRootWindow(xlib->display), 0, 0,
                                            static_cast<unsigned>(width), static_cast<unsigned>(height), 0, 0, 0);
    xlib->mapWindow(xlib->display, xlib->window);
    xlib->sync(xlib->display, False);
    return std::unique_ptr<HostWindow>(new HostWindow(std::move(xlib)));
}

// The pointer carries the window id as a number and must not be dereferenced.
void* HostWindow::parentHandle() const { return reinterpret_cast<void*>(static_cast<uintptr_t>(xlib_->window)); }

void HostWindow::pumpEvents() {
    XEvent event;
    // XNextEvent blocks on an empty queue, so it is called only while XPending reports events.
    // They are taken off the queue and dropped.
    while (xlib_->pending(xlib_->display) > 0) {
        xlib_->nextEvent(xlib_->display, &event);
    }
}

}  // namespace vsthost
