// vsthost's own top-level X11 window: the parent a plug-in opens its editor in.
#pragma once

#include <X11/Xlib.h>

#include <memory>
#include <string>

namespace vsthost {

struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};
using DisplayHandle = std::unique_ptr<Display, DisplayCloser>;

// Throws HostError("cannot open display") when there is none.
DisplayHandle openDisplay();

class EditorWindow {
public:
    // Creates the window with a fixed size and the title, maps it and waits
    // until the server has mapped it.
    EditorWindow(Display* display, int width, int height, const std::string& title);
    ~EditorWindow();
    EditorWindow(const EditorWindow&) = delete;
    EditorWindow& operator=(const EditorWindow&) = delete;

    Window id() const { return window; }
    int width() const { return fixedWidth; }
    int height() const { return fixedHeight; }

    // Handles the window's pending events without waiting.
    void pumpEvents();
    // Once the user has closed the window (the window manager's delete).
    bool closed() const { return closedByUser; }
    // Once the server has asked the window to be drawn at least once.
    bool exposed() const { return wasExposed; }

private:
    Display* connection;
    Window window;
    Atom deleteWindow;
    int fixedWidth;
    int fixedHeight;
    bool closedByUser = false;
    bool destroyed = false;  // by someone else
    bool wasExposed = false;
};

}  // namespace vsthost
