// The one window system the CLAP editor embeds in on this platform, by
// CLAP's name for it, and the host's window as the GUI kit takes a parent.
// Linux: "x11" and a Window id; Windows: "win32" and an HWND. Another
// platform's build adds its own file.
#pragma once

#include "clap/clap_gui_abi.h"

// [any]
extern const char* const kEditorWindowApi;

// [main] The parent handle in the host's window record of kEditorWindowApi.
void* kitParent(const ClapWindow& window);
