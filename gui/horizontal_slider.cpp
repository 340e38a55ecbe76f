/*
 * Turns pointer, wheel and key input into a value from 0 to 1 and draws a handle image over a
 * track at the place that value gives. The 1x positions kept by the constructor are turned by
 * scaled into the frame-pixel fields that drawing and pointer mapping share, so scaled must run
 * again whenever the scale changes. A drag holds one edit open from press to release, while other
 * input goes through changeInOneStep.
 */
#include "gui/horizontal_slider.h"

#include <algorithm>
#include <cmath>

#include "gui/frame.h"
#include "gui/image_filter.h"
#include "gui/platform_window.h"
#include "gui/virtual_key.h"

CHorizontalSlider::CHorizontalSlider(const CRect& size, CControlListener* listener, int32_t tag, int32_t minPos,
                                     int32_t maxPos, CBitmap* handle, CBitmap* background, const CPoint& offset,
                                     int32_t style)
    : CControl(size, listener, tag),
      handle(handle),
      background(background),
      offset(offset),
      style(style | kHorizontal),
      minPos(minPos),
      range(std::max(0, maxPos - minPos)) {
    if (handle) handle->remember();
    if (background) background->remember();
    // Inside a constructor this call reaches this class's own scaled, which reads minPos, range
    // and both images, so it comes after they are set.
    scaled(CScale());
}

// Works from the kept 1x numbers each time, so rounding does not build up over repeated changes.
// The track fitting reads size, which must already be in the new frame pixels.
void CHorizontalSlider::scaled(const CScale& scale) {
    const int32_t layoutLeft = getLayoutSize().left;
    // The pointer holds the handle by its middle: whole 1x pixels, as the
    // layout's positions are, then scaled.
    const int32_t handleWidth = handle ? handle->getWidth() : 0;
    const int32_t zero = layoutLeft + handleWidth / 2 - 1;
    pixelOffset = {scale.pixels(offset.x), scale.pixels(offset.y)};
    minStep = scale.pixels(minPos - layoutLeft);
    travel = static_cast<float>(scale.length(range));
    // Left unrounded, like travel: with left 10, a handle 20 wide and range 100, zero is 19. At
    // scale 2, zeroX is 38 and travel 200, so x 138 gives 0.5.
    zeroX = static_cast<float>(scale.length(zero));
    // Each edge rounds on its own, so at a scale the rectangle can come out a
    // pixel wider or taller than the track's image (rounded from the track's
    // own size); the track then is stretched by that pixel to cover it.
    fittedTrack.reset();
    if (background && !scale.isOne()) {
        const PixelImage& track = background->image();
        // At 1.25, edges 1 and 6 round to 1 and 8, a width of 7, while a 5-pixel image rounds to
        // 6. The offset is added because drawing starts that far into the image.
        const int32_t width = std::max(track.width, size.width() + pixelOffset.x);
        const int32_t height = std::max(track.height, size.height() + pixelOffset.y);
        if (!track.isEmpty() && (width != track.width || height != track.height))
            fittedTrack = std::make_shared<const PixelImage>(resizedImage(track, width, height));
    }
}

CHorizontalSlider::~CHorizontalSlider() {
    if (handle) handle->forget();
    if (background) background->forget();
}

int32_t CHorizontalSlider::handleLeft() const {
    // Values outside 0..1 are kept but drawn at the ends.
    const float shown = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
    // NaN had to be replaced above, since std::clamp passes it through and converting it to an
    // integer is undefined.
    const auto moved = static_cast<int32_t>(std::floor(travel * shown));
    return size.left + std::max(minStep, moved);
}

void CHorizontalSlider::draw(DrawContext& context) {
    if (fittedTrack)
        context.drawImage(*fittedTrack, size, pixelOffset);
    else if (background)
        background->draw(context, size, pixelOffset);
    if (handle) {
        const int32_t left = handleLeft();
        const PixelImage& pixels = handle->image();
        const CRect handleRect(left, size.top, left + pixels.width, size.top + pixels.height);
        // The handle starts at or right of size.left and exactly at size.top, so the intersection
        // can trim only its right and bottom, never shift its origin.
        handle->draw(context, handleRect.intersection(size));
    }
    drewValue();
}

float CHorizontalSlider::pointerValue(int32_t x) const {
    // A maxPos at or below minPos leaves range 0, and travel would then be a zero divisor.
    if (range <= 0) return 0.0f;
    return std::clamp((static_cast<float>(x) - zeroX) / travel, 0.0f, 1.0f);
}

bool CHorizontalSlider::onMouseDown(CPoint where, uint32_t buttons) {
    if (!(buttons & kLButton)) return false;
    if (frame) frame->setFocusView(this);
    // Matches Ctrl with the left button and nothing else; with Shift added it is an ordinary fine
    // press.
    if ((buttons & (kLButton | kMButton | kRButton | kShift | kControl | kAlt)) == (kLButton | kControl)) {
        changeInOneStep(defaultValue);
        return false;  // no drag follows
    }
    if (!beginEdit()) return false;
    dragging = true;
    fine = (buttons & kShift) != 0;
    fineBase = value;
    // A Shift press leaves the value alone until the pointer moves.
    if (!fine) changeByUser(pointerValue(where.x));
    return true;
}

bool CHorizontalSlider::onMouseMoved(CPoint where, uint32_t buttons) {
    if (!dragging) return false;
    const float p = pointerValue(where.x);
    const bool shift = (buttons & kShift) != 0;
    if (shift && !fine) fineBase = value;  // Shift just went down: no jump
    fine = shift;
    // With fineBase 0.5 and the pointer at 0.7, the value becomes 0.52. Letting Shift go returns
    // to the pointer's own value at the next move.
    changeByUser(fine ? fineBase + (p - fineBase) / 10.0f : p);
    return true;
}

bool CHorizontalSlider::onMouseUp(CPoint, uint32_t) {
    if (!dragging) return false;
    // Cleared before endEdit, so a mouse event arriving from inside that call finds no drag to
    // continue.
    dragging = false;
    endEdit();
    return true;
}

void CHorizontalSlider::cancelGesture() {
    dragging = false;
    fine = false;
    CControl::cancelGesture();
}

void CHorizontalSlider::changeInOneStep(float v) {
    // Ends only an edit it began itself; closing the drag's edit here would leave the drag
    // changing values outside any bracket.
    const bool ownGesture = !isEditing();
    if (ownGesture && !beginEdit()) return;
    changeByUser(v);
    if (ownGesture) endEdit();
}

void CHorizontalSlider::step(float amount) { changeInOneStep(value + amount); }

bool CHorizontalSlider::onWheel(CPoint, float distance, uint32_t buttons) {
    step(distance * ((buttons & kShift) ? 0.01f : 0.1f));
    return true;
}

bool CHorizontalSlider::onKeyDown(int32_t virtualKey, uint32_t modifiers) {
    const float amount = (modifiers & kShift) ? 0.01f : 0.1f;
    switch (virtualKey) {
        case kKeyRight:
        case kKeyUp: step(amount); return true;
        case kKeyLeft:
        case kKeyDown: step(-amount); return true;
        default: return false;
    }
}
