/*
 * Opens the X11 display connection and keeps one fixed-size top-level window on it. The
 * constructor creates, configures and maps the window; after that, pumpEvents turns queued events
 * into the flags that closed() and exposed() report. The window only borrows the connection, so
 * the display must stay open until the destructor has run.
 */
#include "host/common/editor_window.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <cstdlib>

#include "host/common/host_error.h"

namespace vsthost {

DisplayHandle openDisplay() {
    // A null name makes Xlib take the display from DISPLAY, which is why a failure is explained by
    // that variable.
    DisplayHandle display(XOpenDisplay(nullptr));
    if (!display) {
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
    // Equal minimum and maximum sizes tell the window manager that there is nothing to resize.
    hints->flags = PMinSize | PMaxSize;
    hints->min_width = hints->max_width = width;
    hints->min_height = hints->max_height = height;
    XSetWMNormalHints(display, window, hints);
    XFree(hints);
}

}  // namespace

EditorWindow::EditorWindow(Display* display, int width, int height, const std::string& title)
    : connection(display), fixedWidth(width), fixedHeight(height) {
    const int screen = DefaultScreen(connection);
    window = XCreateSimpleWindow(connection, RootWindow(connection, screen), 0, 0, static_cast<unsigned>(width),
                                 static_cast<unsigned>(height), 0, BlackPixel(connection, screen),
                                 BlackPixel(connection, screen));
    // Selected before the window is mapped, or the MapNotify awaited below would not be delivered.
    XSelectInput(connection, window, StructureNotifyMask | ExposureMask);
    setTitle(connection, window, title);
    fixSize(connection, window, width, height);
    // Closing asks us instead of killing the connection.
    deleteWindow = XInternAtom(connection, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(connection, window, &deleteWindow, 1);
    XMapWindow(connection, window);
    // An editor opened in a parent not yet mapped would not be shown.
    XEvent event;
    // Takes only structure events off the queue. An Expose that arrives meanwhile stays there for
    // pumpEvents to find.
    do {
        XWindowEvent(connection, window, StructureNotifyMask, &event);
    } while (event.type != MapNotify);
}

EditorWindow::~EditorWindow() {
    // Destroying a window that is already gone would raise BadWindow, and Xlib's default error
    // handler ends the process.
    if (!destroyed) {
        XDestroyWindow(connection, window);
    }
    XSync(connection, False);
}

void EditorWindow::pumpEvents() {
    // Asking XPending first keeps XNextEvent from blocking when the queue is empty.
    while (XPending(connection) > 0) {
        XEvent event;
        XNextEvent(connection, &event);
        if (event.xany.window != window) {
            continue;
        }
        switch (event.type) {
            case Expose: wasExposed = true; break;
            case ClientMessage:
                // The window manager's request carries the atom in its first 32-bit item. Only the
                // flag changes here; the window itself lives until the destructor.
                if (event.xclient.format == 32 && static_cast<Atom>(event.xclient.data.l[0]) == deleteWindow) {
                    closedByUser = true;
                }
                break;
            // A window destroyed from outside counts as closed too, and the second flag keeps the
            // destructor from destroying it again.
            case DestroyNotify: closedByUser = destroyed = true; break;
            default: break;
        }
    }
}

}  // namespace vsthost
