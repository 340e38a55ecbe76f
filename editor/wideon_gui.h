// The plug-in's editor: a fixed 512 x 384 panel.
#pragma once

#include "vst/aeff_editor.h"

class WideonGui : public AEffEditor {
public:
    explicit WideonGui(AudioEffect* effect);

    bool getRect(ERect** rect) override;

private:
    ERect rect{0, 0, 384, 512};
};
