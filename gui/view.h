// A rectangle of the frame that draws itself. Views are owned by their frame
// once added, and redrawn only when marked dirty.
#pragma once

#include "gui/base_object.h"
#include "gui/draw_context.h"
#include "gui/geometry.h"

class CFrame;

class CView : public CBaseObject {
public:
    explicit CView(const CRect& size) : size(size) {}

    // [ui] Draws the whole view; the frame has drawn what lies beneath.
    virtual void draw(DrawContext& context) = 0;

    // [ui] Input, in frame coordinates; true if the view used the event.
    virtual bool onMouseDown(CPoint, uint32_t) { return false; }
    virtual bool onMouseMoved(CPoint, uint32_t) { return false; }
    virtual bool onMouseUp(CPoint, uint32_t) { return false; }
    virtual bool onWheel(CPoint, float, uint32_t) { return false; }
    virtual bool onKeyDown(int32_t /*virtualKey*/, uint32_t /*modifiers*/) { return false; }

    const CRect& getViewSize() const { return size; }
    bool isDirty() const { return dirty; }
    void setDirty(bool state = true) { dirty = state; }

    // [ui] Set by the frame when it takes the view.
    void attached(CFrame* owner) { frame = owner; }
    CFrame* getFrame() const { return frame; }

protected:
    CRect size;
    CFrame* frame = nullptr;

private:
    bool dirty = true;
};
