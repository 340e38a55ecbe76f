// Finding the windows vsthost editor opens, from a test's own connection.
#pragma once

#include <X11/Xlib.h>

#include <utility>

namespace editortest {

// Waits for vsthost's top-level window and the editor's window inside it to
// be mapped; returns both. The caller has selected SubstructureNotifyMask on
// the root before starting vsthost, so no map can slip through.
std::pair<Window, Window> waitForEditor(Display* display, Window root);

}  // namespace editortest
