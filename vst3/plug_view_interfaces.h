// The editor's part of the VST3 binary interface: the view a controller
// creates, the host's frame around it and the size record, in slot order as
// hosts are compiled against them. Their ids, and the Linux run loop with
// its two handlers, are in vst3_interfaces.h.
#pragma once

#include <cstddef>
#include <cstdint>

#include "vst3/vst3_interfaces.h"

namespace vst3 {

// The view type IEditController::createView is asked for.
constexpr const char* kEditorViewType = "editor";

// The window types of IPlugView::attached: an X11 Window id on Linux, an
// HWND on Windows.
constexpr const char* kPlatformTypeX11EmbedWindowID = "X11EmbedWindowID";
constexpr const char* kPlatformTypeHWND = "HWND";

// A view's rectangle in pixels, right and bottom exclusive.
struct ViewRect {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
};
static_assert(sizeof(ViewRect) == 16);

struct IPlugFrame;

struct IPlugView {
    struct Vtbl {
        VST3_FUNKNOWN_SLOTS(IPlugView);
        tresult(VST3_CALL* isPlatformTypeSupported)(IPlugView* self, FIDString type);
        tresult(VST3_CALL* attached)(IPlugView* self, void* parent, FIDString type);
        tresult(VST3_CALL* removed)(IPlugView* self);
        tresult(VST3_CALL* onWheel)(IPlugView* self, float distance);
        tresult(VST3_CALL* onKeyDown)(IPlugView* self, TChar key, int16_t keyCode, int16_t modifiers);
        tresult(VST3_CALL* onKeyUp)(IPlugView* self, TChar key, int16_t keyCode, int16_t modifiers);
        tresult(VST3_CALL* getSize)(IPlugView* self, ViewRect* size);
        tresult(VST3_CALL* onSize)(IPlugView* self, ViewRect* newSize);
        tresult(VST3_CALL* onFocus)(IPlugView* self, TBool state);
        tresult(VST3_CALL* setFrame)(IPlugView* self, IPlugFrame* frame);
        tresult(VST3_CALL* canResize)(IPlugView* self);
        tresult(VST3_CALL* checkSizeConstraint)(IPlugView* self, ViewRect* rect);
    };
    const Vtbl* vtbl;
};
static_assert(offsetof(IPlugView::Vtbl, isPlatformTypeSupported) == 3 * sizeof(void*));
static_assert(offsetof(IPlugView::Vtbl, getSize) == 9 * sizeof(void*));
static_assert(sizeof(IPlugView::Vtbl) == 15 * sizeof(void*));

// The host's side of a view: where it asks for another size.
struct IPlugFrame {
    struct Vtbl {
        VST3_FUNKNOWN_SLOTS(IPlugFrame);
        tresult(VST3_CALL* resizeView)(IPlugFrame* self, IPlugView* view, ViewRect* newSize);
    };
    const Vtbl* vtbl;
};
static_assert(sizeof(IPlugFrame::Vtbl) == 4 * sizeof(void*));

// A view's answer to the host's scale for its content (screens of higher
// density): one method after FUnknown's.
constexpr TUID kIPlugViewContentScaleSupportIid = makeTuid(0x65ED9690, 0x8AC44525, 0x8AADEF7A, 0x72EA703F);
struct IPlugViewContentScaleSupport {
    struct Vtbl {
        VST3_FUNKNOWN_SLOTS(IPlugViewContentScaleSupport);
        tresult(VST3_CALL* setContentScaleFactor)(IPlugViewContentScaleSupport* self, float factor);
    };
    const Vtbl* vtbl;
};
static_assert(sizeof(IPlugViewContentScaleSupport::Vtbl) == 4 * sizeof(void*));

// The run loop's tables as this header's views use them.
static_assert(sizeof(IRunLoop::Vtbl) == 7 * sizeof(void*));
static_assert(sizeof(IEventHandler::Vtbl) == 4 * sizeof(void*));
static_assert(sizeof(ITimerHandler::Vtbl) == 4 * sizeof(void*));

}  // namespace vst3
