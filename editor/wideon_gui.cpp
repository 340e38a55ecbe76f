#include "editor/wideon_gui.h"

#include "editor/editor_factory.h"
#include "vst/audio_effect.h"

WideonGui::WideonGui(AudioEffect* effect) : AEffEditor(effect) { effect->setEditor(this); }

bool WideonGui::getRect(ERect** out) {
    *out = &rect;
    return true;
}

AEffEditor* createEditor(AudioEffect* effect) { return new WideonGui(effect); }
