/*
 * Linux: the host's X11 window id, widened to a pointer.
 */
#include <cstdint>

#include "clap/editor_window.h"

const char* const kEditorWindowApi = "x11";

void* kitParent(const ClapWindow& window) { return reinterpret_cast<void*>(static_cast<uintptr_t>(window.x11)); }
