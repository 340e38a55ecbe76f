// A rectangle of the frame that draws itself. Views are owned by their frame
// once added, and redrawn only when marked dirty. A view is made with its
// rectangle in the panel's 1x layout; the frame that takes it gives it the
// rectangle in its own physical pixels.
#pragma once

#include "gui/base_object.h"
#include "gui/draw_context.h"
#include "gui/geometry.h"
#include "gui/scale.h"

class CFrame;

class CView : public CBaseObject {
public:
    explicit CView(const CRect& size) : size(size), layoutSize(size) {}

    // [ui] Draws the whole view; the frame has drawn what lies beneath.
    virtual void draw(DrawContext& context) = 0;

    // [ui] Input, in frame coordinates; true if the view used the event.
    virtual bool onMouseDown(CPoint, uint32_t) { return false; }
    virtual bool onMouseMoved(CPoint, uint32_t) { return false; }
    virtual bool onMouseUp(CPoint, uint32_t) { return false; }
    virtual bool onWheel(CPoint, float, uint32_t) { return false; }
    virtual bool onKeyDown(int32_t /*virtualKey*/, uint32_t /*modifiers*/) { return false; }

    // [ui] In the frame's physical pixels (before a frame takes it, the 1x rectangle).
    const CRect& getViewSize() const { return size; }
    bool isDirty() const { return dirty; }
    void setDirty(bool state = true) { dirty = state; }

    // [ui] Set by the frame when it takes the view: the frame and its scale.
    void attached(CFrame* owner, const CScale& scale) {
        frame = owner;
        size = scale.rect(layoutSize);
        scaled(scale);
    }
    CFrame* getFrame() const { return frame; }

protected:
    // [ui] A view whose drawing or input has more geometry than its rectangle
    // derives it here, once its frame has taken it.
    virtual void scaled(const CScale&) {}
    // The rectangle in the 1x layout, as given at construction.
    const CRect& getLayoutSize() const { return layoutSize; }

    CRect size;
    CFrame* frame = nullptr;

private:
    CRect layoutSize;  // the 1x rectangle given at construction
    bool dirty = true;
};
