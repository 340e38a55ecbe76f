// systemScale on X11: the Xft.dpi resource that desktops set for their
// scale (96 is 1), read from the resources the server holds for the screen;
// the X11 window reads it again when a desktop rewrites them.
#include "gui/backend/x11_scale.h"

#include <X11/Xatom.h>
#include <X11/Xresource.h>

#include <charconv>
#include <cstring>
#include <string>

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

double desktopScale(Display* display) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char* data = nullptr;
    // The whole property, however long (the length is in 32-bit units).
    if (XGetWindowProperty(display, RootWindow(display, 0), XA_RESOURCE_MANAGER, 0, 1 << 24, False, XA_STRING, &type,
                           &format, &count, &left, &data) != Success)
        return 1.0;
    const std::string resources = data && format == 8 ? std::string(reinterpret_cast<char*>(data), count) : "";
    if (data) XFree(data);
    double dpi = 0.0;
    if (!resources.empty()) {
        XrmInitialize();
        XrmDatabase database = XrmGetStringDatabase(resources.c_str());
        char* valueType = nullptr;
        XrmValue value{};
        if (database && XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &valueType, &value) && value.addr)
            dpi = dpiOf(value.addr, std::strlen(value.addr));
        if (database) XrmDestroyDatabase(database);
    }
    return dpi > 0.0 ? dpi / 96.0 : 1.0;
}

double systemScale(void*) {
    // A connection of our own, as the window's.
    Display* display = openCaughtDisplay();
    if (display == nullptr) return 1.0;
    const double scale = desktopScale(display);
    closeCaughtDisplay(display);
    return scale;
}
