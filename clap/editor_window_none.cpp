// A platform whose window system the CLAP editor does not embed in yet: no
// api, and the plug-in offers no clap.gui.
#include "clap/editor_window.h"

const char* const kEditorWindowApi = nullptr;

void* kitParent(const ClapWindow&) { return nullptr; }
