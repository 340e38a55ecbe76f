// What the X server shows in a window, saved as a PNG file.
#pragma once

#include <X11/Xlib.h>

#include <string>

namespace vsthost {

// The width x height pixels from the window's top-left corner, children and
// all, written to `tempPath` (named `path` in errors); throws HostError.
void writeWindowPng(Display* display, Window window, int width, int height, const std::string& tempPath,
                    const std::string& path);

}  // namespace vsthost
