// A view with a normalised value that the user can change; it reports
// changes to its listener and edit gestures to the frame's editor.
#pragma once

#include <cstdint>

#include "gui/control_listener.h"
#include "gui/view.h"

class CControl : public CView {
public:
    CControl(const CRect& size, CControlListener* listener, int32_t tag) : CView(size), listener(listener), tag(tag) {}

    // [ui] Stores the value unchanged; the view is redrawn at the next idle
    // if it differs from the value it last drew.
    virtual void setValue(float v);
    float getValue() const { return value; }
    int32_t getTag() const { return tag; }
    float getDefaultValue() const { return defaultValue; }
    void setDefaultValue(float v) { defaultValue = v; }

    // [ui] Gesture brackets: passed to the frame's editor with this control's tag.
    void beginEdit();
    void endEdit();

protected:
    // [ui] A user change: limit to 0..1, store, tell the listener.
    void changeByUser(float v);
    // [ui] False once the frame holding the control is closed.
    bool reporting() const;
    // Call from draw(): the value now shown.
    void drewValue() { drawnValue = value; }

    CControlListener* listener;
    int32_t tag;
    float value = 0.0f;
    float drawnValue = -1.0f;
    float defaultValue = 0.5f;
};
