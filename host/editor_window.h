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

    Window id() const { return window_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // Handles the window's pending events without waiting.
    void pumpEvents();
    // Once the user has closed the window (the window manager's delete).
    bool closed() const { return closed_; }
    // Once the server has asked the window to be drawn at least once.
    bool exposed() const { return exposed_; }

private:
    Display* display_;
    Window window_;
    Atom deleteWindow_;
    int width_;
    int height_;
    bool closed_ = false;
    bool destroyed_ = false;  // by someone else
    bool exposed_ = false;
};

}  // namespace vsthost
