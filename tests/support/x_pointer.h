// The user's pointer, first button and keys over one X window, through
// XTest: each event sent and the server caught up before the call returns,
// so what the window's client makes of it is the caller's next turn.
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace editortest {

class Pointer {
public:
    Pointer(Display* display, Window window) : display(display), window(window) {}

    // x, y within the window.
    void moveTo(int x, int y) {
        int rx = 0, ry = 0;
        Window ignored;
        XTranslateCoordinates(display, window, DefaultRootWindow(display), x, y, &rx, &ry, &ignored);
        XTestFakeMotionEvent(display, DefaultScreen(display), rx, ry, CurrentTime);
        XSync(display, False);
    }
    void button(bool down) {
        XTestFakeButtonEvent(display, 1, down ? True : False, CurrentTime);
        XSync(display, False);
    }
    void key(KeySym keysym, bool down) {
        XTestFakeKeyEvent(display, XKeysymToKeycode(display, keysym), down ? True : False, CurrentTime);
        XSync(display, False);
    }

private:
    Display* display;
    Window window;
};

}  // namespace editortest
