// A slider moving a handle image over a track image, value 0 at the left end.
#pragma once

#include <memory>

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
    // edge, in the 1x layout as the rectangle is); the track is drawn from
    // `offset` within its image. Keeps its own references to both images,
    // which are drawn at the frame's scale.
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

    // [ui] Left edge of the handle for the current value, in frame pixels.
    int32_t handleLeft() const;
    // [ui] The value under the pointer's x (frame pixels), limited to 0..1:
    // at scale s, x gives what x / s gives at 1x.
    float pointerValue(int32_t x) const;

protected:
    ~CHorizontalSlider() override;
    // The travel, the handle's first position and the point the pointer
    // holds it by, s times their 1x lengths.
    void scaled(const CScale& scale) override;

    CBitmap* handle;
    CBitmap* background;
    CPoint offset;
    int32_t style;
    int32_t minPos;
    int32_t range;        // maxPos - minPos at 1x, never negative
    CPoint pixelOffset;   // offset, in frame pixels
    int32_t minStep = 0;  // minPos - the rectangle's left, in frame pixels
    float travel = 0.0f;  // range, in frame pixels
    float zeroX = 0.0f;   // the frame x that the value 0 puts under the pointer
    // The track stretched over the whole rectangle, where the edges' rounding
    // at a scale made the rectangle a pixel larger than the track's image.
    std::shared_ptr<const PixelImage> fittedTrack;

private:
    // A gesture of one change: its own bracket, or within the drag under way.
    void changeInOneStep(float v);
    void step(float amount);

    bool dragging = false;
    bool fine = false;      // Shift held during the drag
    float fineBase = 0.0f;  // the value when Shift went down
};
