// What the kit's frame asks of the editor it belongs to: gesture brackets for
// a control's tag, passed on to the effect and its host.
#pragma once

#include <cstdint>

class VSTGUIEditorInterface {
public:
    virtual ~VSTGUIEditorInterface() = default;
    virtual void doIdleStuff() {}
    virtual int32_t getKnobMode() const { return 0; }
    // [ui]
    virtual bool beginEdit(int32_t) { return false; }
    virtual bool endEdit(int32_t) { return false; }
    // [ui] The frame is about to pass window input (a press, a move, the
    // wheel, a key) to its views, or to answer a paint. On Windows both
    // arrive from the host's message loop, not inside idle: bring the views
    // up to date first, so a gesture starts from the values they show after
    // the latest changes and a paint shows them.
    virtual void beforeWindowInput() {}
    // [ui] The frame's window reports a new scale of the platform's
    // (WindowEvents::onSystemScale).
    virtual void systemScaleChanged(double) {}
};
