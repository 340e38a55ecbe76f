/*
 * Passes a host's calls through two function tables to one EditorView, which opens the panel in
 * the host's window. Table entries find the object through the owner field beside the interface,
 * so both interfaces share one reference count. A successful attach opens the panel and starts the
 * driver, whose idle calls refresh the panel and run the controller's deferred work; removal stops
 * the driver and then closes the panel. Edits made on the panel go to the controller, and the
 * controller's values come back through showValue and currentValue.
 */
#include "vst3/editor_view.h"

#include <cstring>
#include <new>

#include "gui/frame.h"
#include "vst3/wideon_vst3.h"

namespace vst3 {

namespace {

tresult VST3_CALL queryView(IPlugView* v, const TUID& iid, void** obj) { return viewOf(v).queryInterface(&iid, obj); }
uint32_t VST3_CALL addRefView(IPlugView* v) { return viewOf(v).addRef(); }
uint32_t VST3_CALL releaseView(IPlugView* v) { return viewOf(v).release(); }
tresult VST3_CALL isPlatformTypeSupported(IPlugView* v, FIDString type) {
    return viewOf(v).isPlatformTypeSupported(type);
}
tresult VST3_CALL attached(IPlugView* v, void* parent, FIDString type) { return viewOf(v).attached(parent, type); }
tresult VST3_CALL removed(IPlugView* v) { return viewOf(v).removed(); }
// The panel's own window takes the pointer and the keys from the server.
tresult VST3_CALL onWheel(IPlugView*, float) { return kResultFalse; }
// Fills both key slots of the table, down and up, which share one signature.
tresult VST3_CALL onKey(IPlugView*, TChar, int16_t, int16_t) { return kResultFalse; }
tresult VST3_CALL getSize(IPlugView* v, ViewRect* size) { return viewOf(v).getSize(size); }
tresult VST3_CALL onSize(IPlugView* v, ViewRect* newSize) { return viewOf(v).onSize(newSize); }
tresult VST3_CALL onFocus(IPlugView*, TBool) { return kResultOk; }
tresult VST3_CALL setFrame(IPlugView* v, IPlugFrame* frame) { return viewOf(v).setFrame(frame); }
// The user can't drag the view to another size; a new size comes from a change of scale and goes
// to the host through resizeFrame.
tresult VST3_CALL canResize(IPlugView*) { return kResultFalse; }
tresult VST3_CALL checkSizeConstraint(IPlugView* v, ViewRect* rect) { return viewOf(v).checkSizeConstraint(rect); }

// Hosts call by position, so the order must follow IPlugView::Vtbl exactly; entries of the same
// type, such as addRefView and releaseView, would still compile if swapped.
const IPlugView::Vtbl kViewTable = {
    queryView,
    addRefView,
    releaseView,
    isPlatformTypeSupported,
    attached,
    removed,
    onWheel,
    onKey,
    onKey,
    getSize,
    onSize,
    onFocus,
    setFrame,
    canResize,
    checkSizeConstraint,
};

// The cast holds because iface is the first member of ScaleFace, so both have the same address.
EditorView& scaleOwner(IPlugViewContentScaleSupport* s) { return *reinterpret_cast<EditorView::ScaleFace*>(s)->owner; }
tresult VST3_CALL queryScale(IPlugViewContentScaleSupport* s, const TUID& iid, void** obj) {
    return scaleOwner(s).queryInterface(&iid, obj);
}
uint32_t VST3_CALL addRefScale(IPlugViewContentScaleSupport* s) { return scaleOwner(s).addRef(); }
uint32_t VST3_CALL releaseScale(IPlugViewContentScaleSupport* s) { return scaleOwner(s).release(); }
tresult VST3_CALL setContentScaleFactor(IPlugViewContentScaleSupport* s, float factor) {
    return scaleOwner(s).setContentScaleFactor(factor);
}

const IPlugViewContentScaleSupport::Vtbl kScaleTable = {queryScale, addRefScale, releaseScale, setContentScaleFactor};

}  // namespace

// The count starts at 1, and that reference becomes the caller's. Without a driver it is released
// here, which runs the destructor, so the controller gets viewGone and its reference back even for
// a view that was never handed out.
EditorView* EditorView::create(WideonVst3& controller) {
    auto* view = new (std::nothrow) EditorView(controller);
    if (view && !view->driver) {
        view->release();
        return nullptr;
    }
    return view;
}

// The rows read the controller's values when they are first shown.
EditorView::EditorView(WideonVst3& controller)
    : view{{&kViewTable}, this}, scaleSupport{{&kScaleTable}, this}, controller(controller), shown(*this) {
    // Balanced by the release at the end of the destructor, so the controller outlives every use
    // the view makes of it.
    controller.addRef();
    shown.allChanged();
    // The desktop's or the screen's scale changed while attached, the host having given none.
    panel.whenSystemRescales([this] { resizeFrame(); });
    // Stays null where the platform has no view, which create checks.
    driver = makeViewDriver(view.iface, *this);
}

// A host that releases the view still attached gets it removed first.
EditorView::~EditorView() {
    // Stops the driver while the frame is still held; with the panel already closed it does
    // nothing. The frame's reference goes next, then the driver itself.
    removed();
    setFrame(nullptr);
    driver.reset();
    controller.viewGone(*this);
    // Comes last because this may be the controller's final reference, and viewGone still needs
    // it.
    controller.release();
}

// Serves both interfaces, so each leads to the other. FUnknown is answered with the view's face
// whichever one was asked, so a host comparing those pointers sees a single object.
tresult EditorView::queryInterface(const void* iid, void** obj) {
    if (!obj) return kInvalidArgument;
    *obj = nullptr;
    if (!iid) return kInvalidArgument;
    if (sameTuid(kIPlugViewContentScaleSupportIid, iid))
        *obj = &scaleSupport.iface;
    else if (sameTuid(kFUnknownIid, iid) || sameTuid(kIPlugViewIid, iid))
        *obj = &view.iface;
    else
        return kNoInterface;
    addRef();
    return kResultOk;
}

// Relaxed order is enough, since the caller already holds a reference that keeps the object alive.
uint32_t EditorView::addRef() { return refs.fetch_add(1, std::memory_order_relaxed) + 1; }

uint32_t EditorView::release() {
    // The acquire-release order makes other threads' earlier use of the view happen before the
    // delete. The result is kept in a local because the object may be gone by the return.
    const uint32_t left = refs.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (left == 0) delete this;
    return left;
}

tresult EditorView::isPlatformTypeSupported(FIDString type) const {
    return type && std::strcmp(type, viewWindowType()) == 0 ? kResultTrue : kResultFalse;
}

tresult EditorView::attached(void* parent, FIDString type) {
    if (!parent) return kInvalidArgument;
    // These checks run before anything is changed, so a second attach leaves the open panel as it
    // is.
    if (isPlatformTypeSupported(type) != kResultTrue || panel.isOpen() || !driver->offeredBy(frame))
        return kResultFalse;
    // Adopted before the window opens, while the frame is asked for the new size only once the
    // driver runs, so a refused attach ends without that request.
    const bool resized = panel.adoptSystemScale(parent);  // where the host gave no scale
    if (!panel.open(parent)) return kResultFalse;
    if (!driver->start(frame, panel.getFrame()->window())) {
        panel.close();
        return kResultFalse;
    }
    if (resized) resizeFrame();
    return kResultOk;
}

tresult EditorView::removed() {
    if (!panel.isOpen()) return kResultFalse;
    // The host takes its handlers back before the connection they wait on closes.
    driver->stop();
    panel.close();
    return kResultOk;
}

// Answers from the panel's rectangle, so it needs no open window.
tresult EditorView::getSize(ViewRect* size) const {
    if (!size) return kInvalidArgument;
    const CRect& rect = panel.getRect();
    *size = {rect.left, rect.top, rect.right, rect.bottom};
    return kResultOk;
}

tresult EditorView::onSize(const ViewRect* newSize) const {
    if (!newSize) return kInvalidArgument;
    const CRect& rect = panel.getRect();
    // Only width and height count, not the position: if the panel were 600 by 400, {10, 20, 610,
    // 420} would be accepted and {0, 0, 610, 420} refused.
    const bool same = newSize->right - newSize->left == rect.width() && newSize->bottom - newSize->top == rect.height();
    return same ? kResultTrue : kResultFalse;
}

tresult EditorView::setFrame(IPlugFrame* newFrame) {
    // The new frame gains its reference before the old one loses its own, so setting the same
    // frame again can't drop its count to zero in between. Null just lets the old frame go.
    if (newFrame) newFrame->vtbl->addRef(newFrame);
    if (frame) frame->vtbl->release(frame);
    frame = newFrame;
    return kResultOk;
}

tresult EditorView::checkSizeConstraint(ViewRect* rect) const {
    if (!rect) return kInvalidArgument;
    const CRect& size = panel.getRect();
    rect->right = rect->left + size.width();
    rect->bottom = rect->top + size.height();
    return kResultTrue;
}

tresult EditorView::setContentScaleFactor(float factor) {
    if (!CScale::accepts(factor)) return kResultFalse;
    // The scale reaches the panel whether or not it is open; the frame is asked only when setScale
    // reports true and a window exists. A factor in range gets kResultOk either way.
    if (panel.setScale(factor) && panel.isOpen()) resizeFrame();
    return kResultOk;
}

void EditorView::resizeFrame() {
    // No frame is held before the host's first setFrame or after it passes null, so there is
    // nobody to ask.
    if (!frame) return;
    ViewRect size{};
    getSize(&size);
    frame->vtbl->resizeView(frame, &view.iface, &size);
}

void EditorView::showValue(int32_t index) { shown.changed(index); }

void EditorView::idle() {
    panel.idle();
    // With the panel closed, a tick doesn't reach the controller.
    if (panel.isOpen()) controller.onTimer();
}

void EditorView::beginEdit(int32_t index) { controller.beginEdit(index); }

// The row then shows what the controller holds, as after a host's set.
float EditorView::performEdit(int32_t index, float value) {
    controller.editByUser(index, value);
    return controller.shownValue(index);
}

void EditorView::endEdit(int32_t index) { controller.endEdit(index); }

float EditorView::currentValue(int32_t index) { return controller.shownValue(index); }

}  // namespace vst3
