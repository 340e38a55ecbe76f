// The top view: a window in the host's parent window, the background image
// and the views, drawn in the order added into an off-screen surface that
// the window shows.
#pragma once

#include <memory>
#include <vector>

#include "gui/bitmap.h"
#include "gui/platform_window.h"
#include "gui/view.h"

class CControl;
class VSTGUIEditorInterface;

class CFrame : public CView {
public:
    // [ui] Opens a child window of `systemWindow` (null: no window, drawing
    // off-screen only) reporting gestures to `editor`. `size` is the 1x
    // panel's; window, surface and views are `scale` times it.
    CFrame(const CRect& size, void* systemWindow, VSTGUIEditorInterface* editor, CScale scale = {});
    // [ui] Deletes every view and drops the background's reference.
    ~CFrame() override;
    // [ui] The owner is done with the frame: no input reaches the views any
    // more, a gesture still open ends (its end-edit is the last the editor
    // hears), and no control reports to the editor or its listener after
    // that. The frame drops the owner's reference: it is deleted now, or when
    // the event or idle call it is handling returns if the owner closes it
    // from inside one (a host closing the editor on a gesture's notification).
    void close();
    bool isClosed() const { return closed; }
    // [ui] False when a parent window was given but no window could be made
    // in it (no display, a parent that does not exist there).
    bool windowMade() const { return !wantedWindow || platform->nativeHandle() != nullptr; }

    // [ui] The frame keeps its own reference and draws the image under all views.
    void setBackground(CBitmap* bitmap);
    // [ui] The frame at another scale in the same window: a gesture still
    // open ends, every view and the background go, the surface and the
    // window take the new size; the owner adds the views again.
    void rescale(const CScale& newScale);
    // [ui] Takes over the view's reference and gives it the frame's scale.
    bool addView(CView* view);
    const CScale& getScale() const { return scale; }
    // [ui] Draws the views whose state changed since they were last drawn and
    // shows them; then handles the window's pending events.
    void idle();
    void draw(DrawContext& context) override;

    VSTGUIEditorInterface* getEditor() const { return editor; }
    DrawSurface& surface() { return *offscreen; }
    PlatformWindow& window() { return *platform; }
    // [ui] Views currently held, and how many the last redraw drew; for tests and tools.
    size_t viewCount() const { return views.size(); }
    CView* getView(size_t i) const { return i < views.size() ? views[i] : nullptr; }
    size_t lastRedrawCount() const { return redrawCount; }

    void setFocusView(CView* view) { focus = view; }
    CView* getFocusView() const { return focus; }

    // [ui] The one gesture open in the frame (CControl::beginEdit says how
    // one opens), or null. beginGesture sends the editor's begin-edit, and
    // endGesture its end-edit once, for the control whose gesture is open;
    // each sends last, as the host may close the frame from inside.
    CControl* gestureControl() const { return gesture; }
    bool beginGesture(CControl& control);
    void endGesture(CControl& control);
    // [ui] Every way a gesture stops early ends here: the window lost the
    // press, a move came with no button held, the same button was pressed
    // again, the frame closes. The open
    // gesture ends as its control's own end would; nothing when none is open.
    void cancelGesture();

    // [ui] The window needs `area` shown again.
    void onPaint(const CRect& area);
    // [ui] Input, routed to the view under the pointer, the view that took the
    // press, or the focused view.
    bool onMouseDown(CPoint where, uint32_t buttons) override;
    bool onMouseMoved(CPoint where, uint32_t buttons) override;
    bool onMouseUp(CPoint where, uint32_t buttons) override;
    // [ui] The window says the press it holds will see no release.
    void onMouseCancel();
    bool onWheel(CPoint where, float distance, uint32_t buttons) override;
    bool onKeyDown(int32_t virtualKey, uint32_t modifiers) override;

private:
    // What the window back end reports, passed on to the frame.
    class WindowEventsToFrame : public WindowEvents {
    public:
        explicit WindowEventsToFrame(CFrame& frame) : frame(frame) {}
        void onPaint(const CRect& area) override {
            if (frame.closed) return;
            // A paint shows the latest values too, not only an idle: some
            // hosts never idle the editor while they paint it.
            frame.beforeWindowInput();
            if (!frame.closed) frame.onPaint(area);
        }
        void onMouseDown(CPoint where, uint32_t buttons) override {
            if (!takeInput()) return;
            CKeepAlive alive(frame);
            frame.onMouseDown(where, buttons);
        }
        void onMouseMoved(CPoint where, uint32_t buttons) override {
            if (!takeInput()) return;
            CKeepAlive alive(frame);
            frame.onMouseMoved(where, buttons);
        }
        void onMouseUp(CPoint where, uint32_t buttons) override {
            if (!takeInput()) return;
            CKeepAlive alive(frame);
            frame.onMouseUp(where, buttons);
        }
        void onMouseCancel() override {
            if (frame.closed) return;
            CKeepAlive alive(frame);
            frame.onMouseCancel();
        }
        void onWheel(CPoint where, float distance, uint32_t buttons) override {
            if (!takeInput()) return;
            CKeepAlive alive(frame);
            frame.onWheel(where, distance, buttons);
        }
        bool onKeyDown(int32_t, int32_t virtualKey, uint32_t modifiers) override {
            if (!takeInput()) return false;
            CKeepAlive alive(frame);
            return frame.onKeyDown(virtualKey, modifiers);
        }
        void onSystemScale(double factor) override {
            if (frame.closed) return;
            CKeepAlive alive(frame);
            frame.systemScaleChanged(factor);
        }

    private:
        // Input after a close is dropped; before, the views are brought up to date.
        bool takeInput() {
            if (frame.closed) return false;
            frame.beforeWindowInput();
            return !frame.closed;
        }

        CFrame& frame;
    };

    // Lets the editor bring the views up to date before window input or a paint reaches them.
    void beforeWindowInput();
    // Tells the editor of the platform's new scale for the window.
    void systemScaleChanged(double factor);
    // Draws the background and every view in `area`; returns what changed.
    CRect redrawDirty();
    void drawBackground(DrawContext& context, const CRect& area);
    CView* viewAt(CPoint where) const;

    VSTGUIEditorInterface* editor;
    CRect layout;  // the 1x panel
    CScale scale;
    bool wantedWindow;
    bool closed = false;
    CBitmap* background = nullptr;
    std::vector<CView*> views;
    CView* mouseCapture = nullptr;
    uint32_t captureButton = 0;  // the press that took mouseCapture
    CControl* gesture = nullptr;
    CView* focus = nullptr;
    bool drawnOnce = false;
    size_t redrawCount = 0;
    WindowEventsToFrame windowEvents{*this};
    std::unique_ptr<DrawSurface> offscreen;
    std::unique_ptr<PlatformWindow> platform;
};
