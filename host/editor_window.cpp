/*
 * Connects to the X server and keeps one fixed-size top-level window as the parent for a plug-in's
 * editor. The constructor returns only once the window is mapped; from then on the owner calls
 * pumpEvents regularly and polls the closed and exposed flags it sets. The display is borrowed and
 * must outlive the window, because the destructor still uses it.
 */
#include "host/editor_window.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <cstdlib>

#include "host/host_error.h"

namespace vsthost {

DisplayHandle openDisplay() {
    DisplayHandle display(XOpenDisplay(nullptr));
    if (!display) {
        // XOpenDisplay(nullptr) reads DISPLAY by itself; the lookup here only chooses between the
        // two messages.
        const char* name = std::getenv("DISPLAY");
        if (name == nullptr || *name == '\0') {
            throw HostError("cannot open display: DISPLAY is not set (run under xvfb-run for a virtual one)");
        }
        throw HostError("cannot open display \"" + std::string(name) +
                        "\" (is an X server running there? xvfb-run gives a virtual one)");
    }
    return display;
}

namespace {

void setTitle(Display* display, Window window, const std::string& title) {
    XStoreName(display, window, title.c_str());
    // Window managers prefer the UTF-8 name; effect names may not be Latin-1.
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False),
                    XInternAtom(display, "UTF8_STRING", False), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(title.data()), static_cast<int>(title.size()));
}

// An editor has the one size it asked for.
void fixSize(Display* display, Window window, int width, int height) {
    XSizeHints* hints = XAllocSizeHints();
    if (hints == nullptr) {
        return;
    }
    // Equal minimum and maximum sizes tell the window manager that the window cannot be resized.
    hints->flags = PMinSize | PMaxSize;
    hints->min_width = hints->max_width = width;
    hints->min_height = hints->max_height = height;
    XSetWMNormalHints(display, window, hints);
    XFree(hints);
}

}  // namespace

EditorWindow::EditorWindow(Display* display, int width, int height, const std::string& title)
    : display_(display), width_(width), height_(height) {
    const int screen = DefaultScreen(display_);
    window_ = XCreateSimpleWindow(display_, RootWindow(display_, screen), 0, 0, static_cast<unsigned>(width),
                                  static_cast<unsigned>(height), 0, BlackPixel(display_, screen),
                                  BlackPixel(display_, screen));
    // Must come before XMapWindow: without StructureNotifyMask the MapNotify awaited below would
    // never be delivered.
    XSelectInput(display_, window_, StructureNotifyMask | ExposureMask);
    setTitle(display_, window_, title);
    fixSize(display_, window_, width, height);
    // Closing asks us instead of killing the connection.
    deleteWindow_ = XInternAtom(display_, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(display_, window_, &deleteWindow_, 1);
    XMapWindow(display_, window_);
    // An editor opened in a parent not yet mapped would not be shown.
    XEvent event;
    // XWindowEvent takes only events that match the mask, so an Expose arriving meanwhile stays
    // queued for pumpEvents.
    do {
        XWindowEvent(display_, window_, StructureNotifyMask, &event);
    } while (event.type != MapNotify);
}

EditorWindow::~EditorWindow() {
    // Once a DestroyNotify has been seen the id is no longer valid, and destroying it again would
    // raise an X error.
    if (!destroyed_) {
        XDestroyWindow(display_, window_);
    }
    XSync(display_, False);
}

void EditorWindow::pumpEvents() {
    // The queue is emptied completely because the run loop then sleeps on the connection's socket,
    // which does not wake for events Xlib has already read.
    while (XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        if (event.xany.window != window_) {
            continue;
        }
        switch (event.type) {
            case Expose: exposed_ = true; break;
            case ClientMessage:
                // The request only sets a flag. The window stays until the destructor runs, so the
                // editor inside can be closed first.
                if (event.xclient.format == 32 && static_cast<Atom>(event.xclient.data.l[0]) == deleteWindow_) {
                    closed_ = true;
                }
                break;
            case DestroyNotify: closed_ = destroyed_ = true; break;
            default: break;
        }
    }
}

}  // namespace vsthost
