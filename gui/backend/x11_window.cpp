#include "gui/backend/x11_window.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdint>

#include "gui/backend/x11_errors.h"
#include "gui/backend/x11_input.h"
#include "gui/backend/x11_scale.h"

namespace {

// LeaveWindowMask: a window that is hidden or destroyed loses the pointer,
// and with it the grab a press holds.
constexpr long kEventMask = ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask | KeyPressMask |
                            KeyReleaseMask | StructureNotifyMask | EnterWindowMask | LeaveWindowMask | FocusChangeMask;

// Buttons 4 and 5 are the wheel's notches; 6 and 7 its sideways tilt.
constexpr unsigned int kWheelAway = Button4;
constexpr unsigned int kWheelTowards = Button5;
constexpr unsigned int kLastWheelButton = 7;

bool isWheel(unsigned int button) { return button >= kWheelAway && button <= kLastWheelButton; }

bool isPrintable(unsigned char c) { return c >= 0x20 && c != 0x7f; }

// The screen's TrueColor visual that shows our pixels best: 24 bits, else the deepest.
bool bestTrueColor(Display* display, int screen, XVisualInfo& chosen) {
    XVisualInfo wanted{};
    wanted.screen = screen;
    wanted.c_class = TrueColor;
    int count = 0;
    XVisualInfo* found = XGetVisualInfo(display, VisualScreenMask | VisualClassMask, &wanted, &count);
    if (found == nullptr) return false;
    auto rank = [](const XVisualInfo& info) { return info.depth == 24 ? 1000 : info.depth; };
    chosen = *std::max_element(found, found + count,
                               [&](const XVisualInfo& a, const XVisualInfo& b) { return rank(a) < rank(b); });
    XFree(found);
    return true;
}

}  // namespace

X11Window::X11Window(Display* display, Window parent, int32_t width, int32_t height, WindowEvents& events)
    : connection(display), window(0), events(events), bounds(0, 0, std::max(width, 1), std::max(height, 1)) {
    // A parent that does not exist on our display (destroyed, or the host's
    // window on another display) fails here; its error is caught.
    XWindowAttributes parentAttributes;
    if (XGetWindowAttributes(connection, parent, &parentAttributes) == 0) return;
    XSetWindowAttributes attributes{};
    attributes.event_mask = kEventMask;
    // No background: the server would clear exposed parts before we repaint them.
    attributes.background_pixmap = None;
    unsigned long valueMask = CWEventMask | CWBackPixmap;
    Visual* visual = parentAttributes.visual;
    int depth = parentAttributes.depth;
    if (visual->c_class != TrueColor) {
        // A palette display (8-bit PseudoColor) would show our pixels as
        // palette indices: take a TrueColor visual of the screen instead.
        XVisualInfo chosen;
        if (!bestTrueColor(connection, XScreenNumberOfScreen(parentAttributes.screen), chosen)) return;
        visual = chosen.visual;
        depth = chosen.depth;
        // A visual other than the parent's needs a colour map and border of its
        // own; the server frees the map with our connection.
        attributes.colormap = XCreateColormap(connection, parent, visual, AllocNone);
        attributes.border_pixel = 0;
        valueMask |= CWColormap | CWBorderPixel;
    }
    const Window created =
        XCreateWindow(connection, parent, 0, 0, static_cast<unsigned>(bounds.width()),
                      static_cast<unsigned>(bounds.height()), 0, depth, InputOutput, visual, valueMask, &attributes);
    if (syncFoundErrors(connection)) return;  // the parent went away meanwhile
    window = created;
    // The desktop's resources (its Xft.dpi) are a property of the first
    // screen's root: told of each rewrite, on this connection alone.
    resourceRoot = RootWindow(connection, 0);
    XSelectInput(connection, resourceRoot, PropertyChangeMask);
    presenter = std::make_unique<X11Presenter>(connection, window);
    XMapWindow(connection, window);
    XFlush(connection);
}

X11Window::~X11Window() {
    presenter.reset();
    // Closing our own connection destroys the window it made. An explicit
    // XDestroyWindow would fail with BadWindow when the host has already
    // destroyed its parent.
    closeCaughtDisplay(connection);
}

void X11Window::resize(int32_t width, int32_t height) {
    bounds = {0, 0, std::max(width, 1), std::max(height, 1)};
    if (!created() || gone()) return;
    XResizeWindow(connection, window, static_cast<unsigned>(bounds.width()), static_cast<unsigned>(bounds.height()));
    XFlush(connection);
}

void* X11Window::nativeHandle() const { return reinterpret_cast<void*>(static_cast<uintptr_t>(window)); }

int X11Window::eventFd() const { return created() ? ConnectionNumber(connection) : -1; }

void X11Window::pumpEvents() {
    // After requests the server has not answered yet (a picture, a map), a
    // round trip first: whatever they cause is handled in this call, and the
    // server has drawn what was sent. With nothing sent since, the server is
    // not asked anything: XPending only flushes an empty buffer and reads
    // what has arrived, so an idle editor costs the server nothing.
    if (XNextRequest(connection) - 1 != LastKnownRequestProcessed(connection)) XSync(connection, False);
    while (XPending(connection) > 0) {
        XEvent event;
        XNextEvent(connection, &event);
        dispatch(event);
    }
}

bool X11Window::gone() {
    // The server may have said so already without our having read it yet.
    XEvent destroyNotice;
    if (!destroyed && XCheckTypedWindowEvent(connection, window, DestroyNotify, &destroyNotice)) destroyed = true;
    return destroyed;
}

bool X11Window::viewable() {
    XWindowAttributes attributes;
    return XGetWindowAttributes(connection, window, &attributes) != 0 && attributes.map_state == IsViewable;
}

bool X11Window::nextIsMotion() {
    if (XPending(connection) == 0) return false;
    XEvent next;
    XPeekEvent(connection, &next);
    return next.type == MotionNotify && next.xmotion.window == window;
}

void X11Window::dispatch(XEvent& event) {
    if (event.type == PropertyNotify && event.xproperty.window == resourceRoot &&
        event.xproperty.atom == XA_RESOURCE_MANAGER) {
        events.onSystemScale(desktopScale(connection));
        return;
    }
    if (event.xany.window != window) return;
    switch (event.type) {
        case Expose:
            exposedArea = exposedArea.united({event.xexpose.x, event.xexpose.y, event.xexpose.x + event.xexpose.width,
                                              event.xexpose.y + event.xexpose.height});
            if (event.xexpose.count == 0) {
                const CRect area = exposedArea.intersection(bounds);
                exposedArea = {};
                if (!area.isEmpty()) events.onPaint(area);
            }
            break;
        case ButtonPress: onButtonPress(event.xbutton); break;
        case ButtonRelease: onButtonRelease(event.xbutton); break;
        case MotionNotify:
            // Only the latest of a run of moves matters.
            if (nextIsMotion()) break;
            events.onMouseMoved({event.xmotion.x, event.xmotion.y},
                                heldButtonsFromState(event.xmotion.state) | modifiersFromState(event.xmotion.state));
            break;
        case KeyPress: onKeyPress(event.xkey); break;
        case LeaveNotify:
            // The grab a press holds ended without its release, or the
            // window can no longer hold one: it was hidden or destroyed (with
            // the host's, say), and the server ends a grab on a window it
            // hides. A release outside the window ends the grab this way too,
            // after the release itself has ended the press.
            if (event.xcrossing.mode == NotifyUngrab || !viewable()) events.onMouseCancel();
            break;
        case DestroyNotify: destroyed = true; break;
        default: break;
    }
}

void X11Window::onButtonPress(const XButtonEvent& event) {
    const CPoint where{event.x, event.y};
    const uint32_t modifiers = modifiersFromState(event.state);
    if (event.button == kWheelAway || event.button == kWheelTowards) {
        events.onWheel(where, event.button == kWheelAway ? 1.0f : -1.0f, heldButtonsFromState(event.state) | modifiers);
        return;
    }
    const uint32_t button = buttonFromNumber(event.button);
    if (button == 0) return;
    // Keys go to the focus window; a click on the editor makes it that window.
    // Only a viewable window can take the focus: the host may have hidden
    // it since the click (a tab switch, minimising).
    if (viewable()) XSetInputFocus(connection, window, RevertToParent, event.time);
    events.onMouseDown(where, button | modifiers);
}

void X11Window::onButtonRelease(const XButtonEvent& event) {
    if (isWheel(event.button)) return;
    const uint32_t button = buttonFromNumber(event.button);
    if (button == 0) return;
    events.onMouseUp({event.x, event.y}, button | modifiersFromState(event.state));
}

void X11Window::onKeyPress(XKeyEvent& event) {
    char text[8] = {};
    KeySym keysym = NoSymbol;
    const int length = XLookupString(&event, text, sizeof text, &keysym, nullptr);
    int32_t character = characterFromKeysym(keysym);
    // Keypad digits and the like stand for a character only through the text.
    if (character == 0 && length == 1 && isPrintable(static_cast<unsigned char>(text[0])))
        character = static_cast<unsigned char>(text[0]);
    const int32_t virtualKey = virtualKeyFromKeysym(keysym);
    if (character == 0 && virtualKey == 0) return;
    events.onKeyDown(character, virtualKey, modifiersFromState(event.state));
}
