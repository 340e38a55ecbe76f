// The editor as a VST3 host reaches it: the controller's IPlugView, which
// opens the same panel as the other formats inside the host's window and is
// driven by the host's means (view_driver.h). The panel's gestures go to the
// host's component handler through the controller, and values the host sets
// on the controller show on the sliders. The view holds a reference on its
// controller, so a host may release the two in either order.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "editor/shown_parameters.h"
#include "vst3/plug_view_interfaces.h"
#include "vst3/view_driver.h"

namespace vst3 {

class WideonVst3;

class EditorView final : private EditorFormat, private ViewWork {
public:
    // [ui] A view of `controller` holding one reference; null when memory
    // runs out or the platform has no view.
    static EditorView* create(WideonVst3& controller);

    // [any] FUnknown, shared with the driver's handlers.
    tresult queryInterface(const void* iid, void** obj);
    uint32_t addRef();
    uint32_t release();

    // [ui] IPlugView.
    tresult isPlatformTypeSupported(FIDString type) const;
    // The panel inside `parent`, driven from the frame's means: refused for
    // another window type, without a frame that offers them, when already
    // attached, and when no window can be made in the parent.
    tresult attached(void* parent, FIDString type);
    // The driver stopped and the panel closed (a gesture still open ends).
    tresult removed();
    tresult getSize(ViewRect* size) const;
    // The panel's one size is accepted, any other refused.
    tresult onSize(const ViewRect* newSize) const;
    // Keeps a reference on the frame until the next setFrame or the view's end.
    tresult setFrame(IPlugFrame* newFrame);
    // Puts the panel's size at the rectangle's top left corner.
    tresult checkSizeConstraint(ViewRect* rect) const;

    // [ui] IPlugViewContentScaleSupport: the host's scale, 1 to 4 (refused
    // outside), before or after attached; an attached panel takes the new
    // size in its window and the frame is asked for it.
    tresult setContentScaleFactor(float factor);

    // [any] The controller's value of row `index` (0..5) changed: the row
    // shows it at the next idle.
    void showValue(int32_t index);

    struct Face {
        IPlugView iface;
        EditorView* owner;
    };
    Face view;
    struct ScaleFace {
        IPlugViewContentScaleSupport iface;
        EditorView* owner;
    };
    ScaleFace scaleSupport;

private:
    explicit EditorView(WideonVst3& controller);
    ~EditorView();

    // [ui] Asks the frame for the panel's size.
    void resizeFrame();

    void beginEdit(int32_t index) override;
    float performEdit(int32_t index, float value) override;
    void endEdit(int32_t index) override;
    float currentValue(int32_t index) override;
    // The driver's work: the panel's, then the controller's deferred work,
    // for a host whose run loop comes with the frame alone.
    void idle() override;

    std::atomic<uint32_t> refs{1};
    WideonVst3& controller;
    ShownParameters shown;
    WideonGui& panel = shown.panel();
    std::unique_ptr<ViewDriver> driver;
    IPlugFrame* frame = nullptr;
};

// [any] The host's pointer is the face's first member.
inline EditorView& viewOf(IPlugView* iface) { return *reinterpret_cast<EditorView::Face*>(iface)->owner; }

}  // namespace vst3
