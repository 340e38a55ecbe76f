// The kit's editor base: registers itself with the effect, hands the host its
// rectangle, lets the frame redraw on idle and passes the frame's gesture
// brackets on to the effect.
#pragma once

#include "gui/frame.h"
#include "gui/vstgui_editor_interface.h"
#include "vst/aeff_editor.h"

class AEffGUIEditor : public AEffEditor, public VSTGUIEditorInterface {
public:
    // [any] Registers with the effect (setEditor).
    explicit AEffGUIEditor(AudioEffect* effect);
    ~AEffGUIEditor() override = default;

    bool getRect(ERect** rect) override;
    bool open(void* parentWindow) override;
    void close() override;
    bool isOpen() override { return frame != nullptr; }
    void idle() override;
    bool onKeyDown(VstKeyCode& key) override;
    bool onKeyUp(VstKeyCode& key) override;
    void draw(ERect* area);

    bool beginEdit(int32_t index) override;
    bool endEdit(int32_t index) override;

    CFrame* getFrame() const { return frame; }

protected:
    ERect rect{};
    CFrame* frame = nullptr;

private:
    bool inIdle = false;
};
