#include "gui/aeff_gui_editor.h"

bool AEffGUIEditor::open(void* parentWindow) {
#if defined(_WIN32)
    // No Win32 window back end yet: say so rather than open a window that
    // shows nothing. Without a parent the editor still opens headless.
    if (parentWindow) return false;
#endif
    systemWindow = parentWindow;
    return true;
}

void AEffGUIEditor::close() { systemWindow = nullptr; }

void AEffGUIEditor::idle() {
    if (inIdle || !frame) return;
    inIdle = true;
    frame->idle();
    inIdle = false;
}

bool AEffGUIEditor::onKeyDown(int32_t virtualKey, uint32_t modifiers) {
    return frame && frame->onKeyDown(virtualKey, modifiers);
}
