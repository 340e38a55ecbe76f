// A top-level X11 window to parent a plug-in's editor. libX11 is loaded at
// run time, so vsthost runs where there is no X11 at all.
#pragma once

#include <memory>
#include <string>

namespace vsthost {

class HostWindow {
public:
    // Null when no display can be reached; whyNot then says why.
    static std::unique_ptr<HostWindow> open(int width, int height, std::string& whyNot);
    ~HostWindow();
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;

    // The window id, as effEditOpen takes it.
    void* parentHandle() const;
    // Handles what the display has pending for this connection.
    void pumpEvents();

private:
    struct Xlib;
    explicit HostWindow(std::unique_ptr<Xlib> xlib);
    std::unique_ptr<Xlib> xlib_;
};

}  // namespace vsthost
