// The kit's editor base: a fixed 1x rectangle drawn at the host's scale, the
// frame while open, redraws on idle and the host's keys passed to the frame.
// Knows no plug-in format: the derived editor says where the frame's gesture
// brackets go.
#pragma once

#include <functional>
#include <utility>

#include "gui/frame.h"
#include "gui/geometry.h"
#include "gui/scale.h"
#include "gui/vstgui_editor_interface.h"

class AEffGUIEditor : public VSTGUIEditorInterface {
public:
    AEffGUIEditor() = default;
    ~AEffGUIEditor() override = default;

    AEffGUIEditor(const AEffGUIEditor&) = delete;
    AEffGUIEditor& operator=(const AEffGUIEditor&) = delete;

    // [any] The editor's size in physical pixels at its scale, valid before
    // the first open too.
    const CRect& getRect() const { return rect; }
    // [ui] The scale the panel is drawn at (1 to 4; factors outside are
    // taken as the nearest end). getRect follows at once; an open editor's
    // frame takes the new size in the same window (a host's handle to it
    // stays good) and its views are built again (buildViews). False when the
    // scale was that already.
    bool setScale(double factor);
    const CScale& getScale() const { return scale; }
    // [ui] Before open, for formats whose host may give no scale: unless
    // setScale was called, the platform's own for a window in `parent`
    // (gui/backend.h, systemScale). True when that changed the size.
    bool adoptSystemScale(void* parent);
    // [ui] Once the panel took the platform's scale (adoptSystemScale, with
    // no scale of the host's), it follows the platform's changes while open:
    // the desktop's on X11, the screen's on Windows. Each change that
    // resizes the open panel then calls `tell`, for the format to ask its
    // host for the new size.
    void whenSystemRescales(std::function<void()> tell) { systemRescaled = std::move(tell); }
    void systemScaleChanged(double factor) override;
    // [ui] Records the host's parent window (an X11 Window id or an HWND);
    // a derived editor builds its frame inside it.
    virtual bool open(void* parentWindow);
    // [ui] Forgets the parent window; a derived editor deletes its frame first.
    virtual void close();
    // [ui]
    bool isOpen() const { return frame != nullptr; }
    // [ui] Called by the host regularly while open: lets the frame draw what
    // changed and handle its window's events; does nothing when re-entered.
    virtual void idle();
    // [ui] A key the host forwards (a VirtualKey, modifiers as kShift, kControl,
    // kAlt); true if a view used it.
    virtual bool onKeyDown(int32_t virtualKey, uint32_t modifiers);

    CFrame* getFrame() const { return frame; }

protected:
    // [ui] Adds the views to the frame; open calls it, and setScale again
    // after the frame dropped them.
    virtual void buildViews() {}
    // [any] The panel's rectangle in its 1x layout; derived editors set it once.
    void setLayoutRect(const CRect& layout);
    const CRect& getLayoutRect() const { return layoutRect; }

    CRect rect{};  // layoutRect at the scale
    CFrame* frame = nullptr;
    void* systemWindow = nullptr;

private:
    // The panel at `next`, an open one in its window at once; false when it was at it.
    bool applyScale(const CScale& next);

    CRect layoutRect{};
    CScale scale;
    bool scaleGiven = false;     // by the host, through setScale
    bool followsSystem = false;  // took the platform's scale, none given
    std::function<void()> systemRescaled;
    bool inIdle = false;
};
