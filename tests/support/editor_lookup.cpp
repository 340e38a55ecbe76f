/*
 * Finds two nested windows in turn, first the top-level one from map events on the root, then its
 * child from a query or, failing that, from further events. It blocks until both are mapped.
 */
#include "tests/support/editor_lookup.h"

namespace editortest {

// Selecting on a window before asking the server about it leaves no gap for
// a map to slip through.
std::pair<Window, Window> waitForEditor(Display* display, Window root) {
    XEvent event;
    Window top = 0;
    do {
        XNextEvent(display, &event);
        if (event.type == MapNotify && event.xmap.event == root) top = event.xmap.window;
    } while (top == 0);
    XSelectInput(display, top, SubstructureNotifyMask);
    // Makes the server handle the selection before the query, so a child mapped later is reported
    // as an event.
    XSync(display, False);
    Window rootReturn, parentReturn;
    Window* children = nullptr;
    unsigned int count = 0;
    XQueryTree(display, top, &rootReturn, &parentReturn, &children, &count);
    // Stays zero if no child is viewable yet, which sends control into the event loop below.
    Window child = 0;
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, children[i], &attributes) != 0 && attributes.map_state == IsViewable)
            child = children[i];
    }
    if (children != nullptr) XFree(children);
    while (child == 0) {
        XNextEvent(display, &event);
        if (event.type == MapNotify && event.xmap.event == top) child = event.xmap.window;
    }
    return {top, child};
}

}  // namespace editortest
