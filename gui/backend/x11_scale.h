// The desktop's scale on X11: the Xft.dpi resource (96 is 1) among the
// resources the server holds on the first screen's root window
// (RESOURCE_MANAGER), which desktops rewrite when the user changes it.
#pragma once

#include <X11/Xlib.h>

// [ui] Read from the server now (not the copy the connection took when it
// opened); 1 when the resource is absent or no number.
double desktopScale(Display* display);
