// The editor as a VST host reaches it: the host's editor requests go to the
// panel, and the panel's parameter questions and gestures go to the effect
// and on to the host (setParameterAutomated, beginEdit, endEdit).
#pragma once

#include "editor/editor_parameters.h"
#include "editor/wideon_gui.h"
#include "vst/aeff_editor.h"

class VstEditor : public AEffEditor, private EditorParameters {
public:
    // [any] Registers with the effect (setEditor), which owns it from then on.
    explicit VstEditor(AudioEffect* effect);
    ~VstEditor() override;

    // [ui] Host requests, passed to the panel.
    bool getRect(ERect** rect) override;
    bool open(void* parentWindow) override;
    void close() override;
    bool isOpen() override { return panel.isOpen(); }
    void idle() override;
    bool onKeyDown(VstKeyCode& key) override;
    bool onKeyUp(VstKeyCode& key) override;
    // [any] The effect's setter ends here after every change.
    void setParameter(int32_t index, float value) override;

    // [any] The panel itself, for tests and tools.
    WideonGui& getPanel() { return panel; }

private:
    void beginEdit(int32_t index) override;
    void setParameterByUser(int32_t index, float value) override;
    void endEdit(int32_t index) override;
    float getParameter(int32_t index) override;
    void getParameterName(int32_t index, char* text) override;
    void getParameterDisplay(int32_t index, char* text) override;

    WideonGui panel;
    ERect hostRect{};  // what getRect hands the host; lives as long as the editor
};
