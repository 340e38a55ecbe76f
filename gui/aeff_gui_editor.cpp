#include "gui/aeff_gui_editor.h"

#include "vst/audio_effect.h"

AEffGUIEditor::AEffGUIEditor(AudioEffect* effect) : AEffEditor(effect) { effect->setEditor(this); }

bool AEffGUIEditor::getRect(ERect** out) {
    *out = &rect;
    return true;
}

bool AEffGUIEditor::open(void* parentWindow) {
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

namespace {
// The host's modifier mask in the kit's terms.
uint32_t kitModifiers(uint8_t hostModifiers) {
    uint32_t m = 0;
    if (hostModifiers & MODIFIER_SHIFT) m |= kShift;
    if (hostModifiers & MODIFIER_ALTERNATE) m |= kAlt;
    if (hostModifiers & (MODIFIER_COMMAND | MODIFIER_CONTROL)) m |= kControl;
    return m;
}
}  // namespace

bool AEffGUIEditor::onKeyDown(VstKeyCode& key) {
    return frame && frame->onKeyDown(static_cast<int32_t>(key.virt), kitModifiers(key.modifier));
}

bool AEffGUIEditor::onKeyUp(VstKeyCode&) { return false; }

void AEffGUIEditor::draw(ERect*) {
    if (frame) frame->onPaint(frame->getViewSize());
}

bool AEffGUIEditor::beginEdit(int32_t index) { return effect->beginEdit(index); }

bool AEffGUIEditor::endEdit(int32_t index) { return effect->endEdit(index); }
