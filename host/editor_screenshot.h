// What the X server shows in a window, saved as a PNG file.
#pragma once

#include <X11/Xlib.h>

#include "host/render/output_file.h"

namespace vsthost {

// The width x height pixels from the window's top-left corner, children and
// all, written to `file`; throws HostError.
void writeWindowPng(Display* display, Window window, int width, int height, const OutputFile& file);

}  // namespace vsthost
