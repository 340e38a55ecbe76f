// A slider moving a handle image over a track image, value 0 at the left end.
#pragma once

#include "gui/bitmap.h"
#include "gui/control.h"

enum CSliderStyle : int32_t {
    kHorizontal = 1 << 0,
    kVertical = 1 << 1,
    kLeft = 1 << 3,
    kRight = 1 << 4,
};

class CHorizontalSlider : public CControl {
public:
    // [ui] The handle travels from minPos to maxPos (frame x of its left
    // edge); the track is drawn from `offset` within its image. Keeps its own
    // references to both images.
    CHorizontalSlider(const CRect& size, CControlListener* listener, int32_t tag, int32_t minPos, int32_t maxPos,
                      CBitmap* handle, CBitmap* background, const CPoint& offset, int32_t style = kLeft);

    void draw(DrawContext& context) override;

    // [ui] Gestures: a press jumps to the pointer and drags (Shift: a tenth of
    // the pointer's way from where Shift went down); Ctrl-click sets the
    // default; a wheel notch or an arrow key steps 0.1 (Shift 0.01). Each is
    // bracketed by beginEdit and endEdit of the tag; a step inside this
    // slider's own drag belongs to the drag, and while another control's
    // gesture is open a gesture here changes nothing.
    bool onMouseDown(CPoint where, uint32_t buttons) override;
    bool onMouseMoved(CPoint where, uint32_t buttons) override;
    bool onMouseUp(CPoint where, uint32_t buttons) override;
    bool onWheel(CPoint where, float distance, uint32_t buttons) override;
    bool onKeyDown(int32_t virtualKey, uint32_t modifiers) override;
    // [ui] A drag cut off stops dragging.
    void cancelGesture() override;

    // [ui] Left edge of the handle for the current value.
    int32_t handleLeft() const;
    // [ui] The value under the pointer's x, limited to 0..1.
    float pointerValue(int32_t x) const;

protected:
    ~CHorizontalSlider() override;

    CBitmap* handle;
    CBitmap* background;
    CPoint offset;
    int32_t style;
    int32_t minPos;
    int32_t range;  // maxPos - minPos, never negative

private:
    // A gesture of one change: its own bracket, or within the drag under way.
    void changeInOneStep(float v);
    void step(float amount);

    bool dragging = false;
    bool fine = false;      // Shift held during the drag
    float fineBase = 0.0f;  // the value when Shift went down
};
