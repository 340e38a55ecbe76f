/*
 * Draws the views into an off-screen surface, shows the changed part in the window and routes the
 * window's input back to the views. An idle call redraws, presents and then pumps events, which
 * return through windowEvents. Editor calls may close the frame from inside, so state is settled
 * before each call and closed is tested again where work follows.
 */
#include "gui/frame.h"

#include "gui/control.h"
#include "gui/vstgui_editor_interface.h"

CFrame::CFrame(const CRect& size, void* systemWindow, VSTGUIEditorInterface* editor, CScale scale)
    : CView(scale.rect(size)),
      editor(editor),
      layout(size),
      scale(scale),
      wantedWindow(systemWindow != nullptr),
      offscreen(createDrawSurface(this->size.width(), this->size.height())) {
    // Made last, since the window is handed windowEvents, which leads back into this frame. Here
    // this->size is the scaled rectangle, while plain size is the 1x parameter.
    platform = createPlatformWindow(systemWindow, this->size.width(), this->size.height(), windowEvents);
}

CFrame::~CFrame() {
    // The window goes first, so it can't report input to views already released.
    platform.reset();
    for (CView* view : views) view->forget();
    if (background) background->forget();
}

void CFrame::close() {
    if (closed) return;
    // Set before the gesture is cancelled: a nested close returns at once, and the control's
    // listener is no longer told, though the editor still gets its end-edit.
    closed = true;
    // Before the editor is forgotten, so the host hears the end of it.
    cancelGesture();
    editor = nullptr;
    mouseCapture = nullptr;
    // Must stay last, as it may delete the frame.
    forget();
}

bool CFrame::beginGesture(CControl& control) {
    if (closed || gesture) return false;
    // Stored before the editor hears of it, so the control already counts as editing inside that
    // call. The closed test afterwards needs the caller to keep the frame alive.
    gesture = &control;
    if (editor) editor->beginEdit(control.getTag());
    return !closed;
}

void CFrame::endGesture(CControl& control) {
    if (gesture != &control) return;
    // Cleared first, so a close from inside the editor's endEdit finds no open gesture and sends
    // no second one.
    gesture = nullptr;
    if (editor) editor->endEdit(control.getTag());
}

void CFrame::cancelGesture() {
    mouseCapture = nullptr;
    if (CControl* control = gesture) control->cancelGesture();
}

void CFrame::rescale(const CScale& newScale) {
    if (closed) return;
    // Has to run while the views still exist, because the open gesture points at one of them.
    cancelGesture();
    focus = nullptr;
    for (CView* view : views) view->forget();
    views.clear();
    // Also resets drawnOnce, so the new surface gets a full first draw.
    setBackground(nullptr);
    scale = newScale;
    size = scale.rect(layout);
    offscreen = createDrawSurface(size.width(), size.height());
    platform->resize(size.width(), size.height());
}

void CFrame::setBackground(CBitmap* bitmap) {
    // Taking the new reference before dropping the old one keeps the bitmap alive when the same
    // one is set again.
    if (bitmap) bitmap->remember();
    if (background) background->forget();
    background = bitmap;
    drawnOnce = false;
}

bool CFrame::addView(CView* view) {
    if (!view) return false;
    view->attached(this, scale);
    views.push_back(view);
    return true;
}

void CFrame::drawBackground(DrawContext& context, const CRect& area) {
    // The area's corner doubles as the image offset, so a view at (30, 40) gets the background
    // from pixel (30, 40).
    if (background) background->draw(context, area, CPoint{area.left, area.top});
}

void CFrame::draw(DrawContext& context) {
    drawBackground(context, size);
    for (CView* view : views) {
        view->draw(context);
        view->setDirty(false);
    }
}

CRect CFrame::redrawDirty() {
    DrawContext& context = offscreen->context();
    redrawCount = 0;
    if (!drawnOnce) {
        draw(context);
        drawnOnce = true;
        redrawCount = views.size();
        return size;
    }
    // Views do not overlap: each dirty one is redrawn over its own piece of background.
    CRect changed;
    for (CView* view : views) {
        if (!view->isDirty()) continue;
        drawBackground(context, view->getViewSize());
        view->draw(context);
        view->setDirty(false);
        ++redrawCount;
        changed = changed.united(view->getViewSize());
    }
    return changed;
}

void CFrame::idle() {
    if (closed) return;
    CKeepAlive alive(*this);  // its events may close it
    const CRect changed = redrawDirty();
    if (!changed.isEmpty()) platform->present(*offscreen, changed);
    platform->pumpEvents();
}

void CFrame::onPaint(const CRect& area) {
    redrawDirty();
    platform->present(*offscreen, area.intersection(size));
}

CView* CFrame::viewAt(CPoint where) const {
    // Searched backwards because later views are drawn on top.
    for (auto it = views.rbegin(); it != views.rend(); ++it)
        if ((*it)->getViewSize().pointInside(where)) return *it;
    return nullptr;
}

bool CFrame::onMouseDown(CPoint where, uint32_t buttons) {
    // The button that holds the capture pressed again: its release went elsewhere.
    if (mouseCapture && (buttons & captureButton)) cancelGesture();
    CView* view = viewAt(where);
    if (!view || !view->onMouseDown(where, buttons)) return false;
    // The view's handler may have closed the frame, which cleared the capture; it must not be set
    // again.
    if (closed) return true;
    mouseCapture = view;
    captureButton = buttons & (kLButton | kMButton | kRButton);
    return true;
}

bool CFrame::onMouseMoved(CPoint where, uint32_t buttons) {
    if (!mouseCapture) return false;
    // The press's release went elsewhere (the window was hidden meanwhile,
    // say): plain pointer motion is no drag.
    if ((buttons & (kLButton | kMButton | kRButton)) == 0) {
        cancelGesture();
        return false;
    }
    return mouseCapture->onMouseMoved(where, buttons);
}

bool CFrame::onMouseUp(CPoint where, uint32_t buttons) {
    CView* view = mouseCapture;
    // Released before the view is called, so the handler runs with no capture held.
    mouseCapture = nullptr;
    return view && view->onMouseUp(where, buttons);
}

void CFrame::onMouseCancel() {
    // A gesture begun without a captured press is left open.
    if (mouseCapture) cancelGesture();
}

bool CFrame::onWheel(CPoint where, float distance, uint32_t buttons) {
    CView* view = viewAt(where);
    return view && view->onWheel(where, distance, buttons);
}

bool CFrame::onKeyDown(int32_t virtualKey, uint32_t modifiers) {
    if (closed || !focus) return false;
    CKeepAlive alive(*this);  // the key's gesture may close it
    return focus->onKeyDown(virtualKey, modifiers);
}

void CFrame::systemScaleChanged(double factor) {
    if (editor) editor->systemScaleChanged(factor);
}

void CFrame::beforeWindowInput() {
    if (editor) editor->beforeWindowInput();
}
