// The plug-in's editor: a fixed 512 x 384 panel with one slider per
// parameter, its name left of it and its value text right of it.
#pragma once

#include <atomic>
#include <cstdint>

#include "editor/editor_parameters.h"
#include "engine/parameter_ids.h"
#include "gui/aeff_gui_editor.h"
#include "gui/control_listener.h"
#include "gui/horizontal_slider.h"
#include "gui/text_label.h"

class WideonGui : public AEffGUIEditor, public CControlListener {
public:
    // [any] The window stays closed; parameters must outlive the editor.
    explicit WideonGui(EditorParameters& parameters);
    ~WideonGui() override;

    // [ui] Builds the frame, images and views anew and shows the current
    // values; false, with nothing built, when a parent was given but no
    // window could be made in it.
    bool open(void* parentWindow) override;
    // [ui] Deletes the frame and with it every view and image; from inside
    // one of the frame's own events, once that event returns.
    void close() override;
    // [any] The parameter of row index changed: its slider and value text
    // follow. Any thread: the row is marked without waiting, and on the
    // window thread at the next idle, before drawing, the slider takes the
    // parameters' value for the row and the label its text, so overlapping
    // changes still leave each row showing the latest value. Nothing while
    // closed: open reads every value.
    void parameterChanged(int32_t index);
    // [ui] Brings the rows up to date, then lets the frame draw what changed.
    void idle() override;
    // [ui] A key from the host steps from the values the rows show now.
    bool onKeyDown(int32_t virtualKey, uint32_t modifiers) override;
    // [ui] Window input steps from the latest values too, wherever it comes from.
    void beforeWindowInput() override;
    // [ui] A slider moved by the user: on to the parameters as the user's change.
    void valueChanged(CControl* control) override;
    // [ui] The frame's gesture brackets for a slider's tag.
    bool beginEdit(int32_t index) override;
    bool endEdit(int32_t index) override;

protected:
    // [ui] The images, the views of the six rows and the title, showing the
    // current values: at open, and again when the scale changes while open.
    void buildViews() override;

private:
    // [ui] Brings the marked rows' sliders and texts up to date.
    void applyPendingRows();

    EditorParameters& parameters;

    // Shared with host threads; views are touched on the window thread only.
    std::atomic<bool> rowsLive{false};
    std::atomic<uint32_t> pendingRows{0};  // bit i: row i has a new value
    static_assert(kNumParams <= 32, "a bit of pendingRows for each row");

    CHorizontalSlider* sliders[kNumParams] = {};
    CTextLabel* valueLabels[kNumParams] = {};
    CTextLabel* titleLabel = nullptr;
};
