// What every back-end set must define. A set is one window back end paired
// with one drawing back end and is chosen at build time: X11 with cairo on
// Linux, Win32 with GDI+ on Windows. The kit reaches a set only through this.
//
// Duties of a set, one line each:
// - createDrawSurface: a cleared surface whose context draws as DrawContext says.
// - DrawContext::drawText takes UTF-8 text (the set converts if its renderer wants another).
// - createPlatformWindow: a child window of the native parent, or a HeadlessWindow without one
//   or when none could be made in it.
// - The window reports paint and input through WindowEvents on the thread that created it.
// - PlatformWindow::present shows its own set's surfaces in place, any other through snapshot().
// - The set's pairing file (x11_cairo.cpp, win32_gdiplus.cpp) defines both functions below.
// - systemScale (x11_scale.cpp, win32_scale.cpp): the platform's own scale for a parent.
#pragma once

#include <cstdint>
#include <memory>

class DrawSurface;
class PlatformWindow;
class WindowEvents;

// [ui] A cleared (transparent black) surface of the given size in pixels;
// negative sizes count as 0.
std::unique_ptr<DrawSurface> createDrawSurface(int32_t width, int32_t height);

// [ui] A child window of `parent` (X11 Window id or HWND) of the given size,
// reporting to `events`, which must outlive it; a headless window when parent
// is null or no window could be made in it (no display can be reached, the
// parent does not exist there).
std::unique_ptr<PlatformWindow> createPlatformWindow(void* parent, int32_t width, int32_t height, WindowEvents& events);

// [ui] The scale the platform asks of a window in `parent` (X11 Window id or
// HWND), for formats whose host gives none: on X11 the Xft.dpi resource over
// 96, on Windows the parent's DPI over 96; 1 when it says nothing or cannot
// be asked. The caller limits it to the scales the panel takes.
double systemScale(void* parent);
