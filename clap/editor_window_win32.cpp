// Windows: the host's HWND, as the VST module's editor takes its parent.
#include "clap/editor_window.h"

const char* const kEditorWindowApi = "win32";

void* kitParent(const ClapWindow& window) { return window.win32; }
