// An editor that records what the effect forwards to it.
#pragma once

#include <vector>

#include "vst/aeff_editor.h"
#include "vst/audio_effect.h"

struct EditorCall {
    int32_t index;
    float value;
    bool operator==(const EditorCall&) const = default;
};

class RecordingEditor : public AEffEditor {
public:
    // Takes the place of the effect's own editor.
    explicit RecordingEditor(AudioEffect* effect) : AEffEditor(effect) {
        delete effect->getEditor();
        effect->setEditor(this);
    }
    void setParameter(int32_t index, float value) override { calls.push_back({index, value}); }
    std::vector<EditorCall> calls;
};
