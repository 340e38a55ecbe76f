// systemScale on X11: the Xft.dpi resource that desktops set for their
// scale (96 is 1), read from the resources the server holds for the screen.
#include <X11/Xlib.h>
#include <X11/Xresource.h>

#include <charconv>
#include <cstring>

#include "gui/backend.h"
#include "gui/backend/x11_errors.h"

namespace {

// The resource's number, whatever the process's locale; 0 when it is none.
double dpiOf(const char* text, size_t length) {
    while (length > 0 && (*text == ' ' || *text == '\t')) ++text, --length;
    double dpi = 0.0;
    const auto [end, error] = std::from_chars(text, text + length, dpi);
    return error == std::errc() && end != text && dpi > 0.0 ? dpi : 0.0;
}

}  // namespace

double systemScale(void*) {
    // A connection of our own, as the window's: its resources are the server's at connection time.
    Display* display = openCaughtDisplay();
    if (display == nullptr) return 1.0;
    double dpi = 0.0;
    if (const char* resources = XResourceManagerString(display)) {
        XrmInitialize();
        XrmDatabase database = XrmGetStringDatabase(resources);
        char* type = nullptr;
        XrmValue value{};
        if (database && XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr)
            dpi = dpiOf(value.addr, std::strlen(value.addr));
        if (database) XrmDestroyDatabase(database);
    }
    closeCaughtDisplay(display);
    return dpi > 0.0 ? dpi / 96.0 : 1.0;
}
