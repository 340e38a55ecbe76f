#include "plugin/vst_editor.h"

#include "gui/platform_window.h"
#include "gui/virtual_key.h"
#include "vst/audio_effect.h"

// The host's key numbers reach the kit unchanged.
static_assert(static_cast<int32_t>(VKEY_BACK) == kKeyBack && static_cast<int32_t>(VKEY_DOWN) == kKeyDown &&
              static_cast<int32_t>(VKEY_NUMPAD0) == kKeyNumpad0 && static_cast<int32_t>(VKEY_F1) == kKeyF1 &&
              static_cast<int32_t>(VKEY_EQUALS) == kKeyEquals);

namespace {
// The host's modifier mask in the kit's terms.
uint32_t kitModifiers(uint8_t hostModifiers) {
    uint32_t m = 0;
    if (hostModifiers & MODIFIER_SHIFT) m |= kShift;
    if (hostModifiers & MODIFIER_ALTERNATE) m |= kAlt;
    // Command and Control both become kControl, so the panel cannot tell them apart.
    if (hostModifiers & (MODIFIER_COMMAND | MODIFIER_CONTROL)) m |= kControl;
    return m;
}
}  // namespace

// The base is built before the panel, so the effect pointer is already set if the panel asks for
// parameter values early.
VstEditor::VstEditor(AudioEffect* effect) : AEffEditor(effect), panel(*this) {
    // The panel knows its size before a window exists, so the host can ask for the rectangle
    // before opening the editor.
    const CRect& size = panel.getRect();
    hostRect = {static_cast<int16_t>(size.top), static_cast<int16_t>(size.left), static_cast<int16_t>(size.bottom),
                static_cast<int16_t>(size.right)};
    effect->setEditor(this);
}

// The effect closes its editor before deleting it.
VstEditor::~VstEditor() = default;

bool VstEditor::getRect(ERect** rect) {
    *rect = &hostRect;
    return true;
}

bool VstEditor::open(void* parentWindow) {
    systemWindow = parentWindow;
    return panel.open(parentWindow);
}

void VstEditor::close() {
    panel.close();
    systemWindow = nullptr;
}

void VstEditor::idle() { panel.idle(); }

bool VstEditor::onKeyDown(VstKeyCode& key) { return panel.onKeyDown(key.virt, kitModifiers(key.modifier)); }

// False tells the host that the key was not used; only key presses reach the panel.
bool VstEditor::onKeyUp(VstKeyCode&) { return false; }

// The panel reads the value from the effect when it shows the row: calls
// from two threads may arrive here in another order than they set it.
void VstEditor::setParameter(int32_t index, float) { panel.parameterChanged(index); }

void VstEditor::beginEdit(int32_t index) { effect->beginEdit(index); }

// Goes through the automated setter so that the host can record the change, which a plain
// setParameter would not tell it about.
void VstEditor::setParameterByUser(int32_t index, float value) { effect->setParameterAutomated(index, value); }

void VstEditor::endEdit(int32_t index) { effect->endEdit(index); }

float VstEditor::getParameter(int32_t index) { return effect->getParameter(index); }

void VstEditor::getParameterName(int32_t index, char* text) { effect->getParameterName(index, text); }

void VstEditor::getParameterDisplay(int32_t index, char* text) { effect->getParameterDisplay(index, text); }
