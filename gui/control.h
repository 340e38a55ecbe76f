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

    // [ui] Gesture brackets, sent through the frame to its editor with this
    // control's tag. A frame has one gesture open at a time: beginEdit sends
    // nothing and answers false when another control's is open or the frame
    // is closed (the host may close it from inside the begin-edit too), and
    // answers true at once when this control's is already open. endEdit ends
    // this control's open gesture and does nothing when none is open, so each
    // begin-edit gets one end-edit whichever way the gesture stops.
    bool beginEdit();
    void endEdit();
    bool isEditing() const;
    // [ui] The frame ends this control's open gesture before its own end
    // came (the window lost the pointer, the frame closes): the control
    // drops what the gesture held, and the edit ends as endEdit ends it.
    virtual void cancelGesture() { endEdit(); }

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
