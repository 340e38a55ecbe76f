// The LV2 editor: the same panel as the VST editor, inside the host's parent
// window. It may run in another process than the plug-in, so the panel shows
// a copy of the six values of its own (editor/shown_parameters.h) and makes
// its texts from them. Both ways the values are the ports' quantities (factors,
// degrees: engine/parameter_units.h), so host, plug-in and UI agree. The
// user's changes go out through the host's write function, bracketed by
// ui:touch when the host offers it; port events from the host move the
// sliders and are not written back.
#include <lv2/atom/atom.h>
#include <lv2/core/lv2.h>
#include <lv2/options/options.h>
#include <lv2/ui/ui.h>
#include <lv2/urid/urid.h>

#include <cstring>
#include <new>

#include "editor/shown_parameters.h"
#include "engine/module_export.h"
#include "engine/parameter_units.h"
#include "gui/platform_window.h"
#include "lv2/port_layout.h"

namespace {

const void* findFeature(const LV2_Feature* const* features, const char* uri) {
    for (const LV2_Feature* const* f = features; f && *f; ++f)
        if (std::strcmp((*f)->URI, uri) == 0) return (*f)->data;
    return nullptr;
}

// The host's ui:scaleFactor option, a float: its key and type as the host's
// URID map gives them (0 without a map: no option can match).
struct ScaleOption {
    LV2_URID key = 0;
    LV2_URID floatType = 0;

    explicit ScaleOption(const LV2_URID_Map* map) {
        if (!map) return;
        key = map->map(map->handle, LV2_UI__scaleFactor);
        floatType = map->map(map->handle, LV2_ATOM__Float);
    }
    bool isKey(const LV2_Options_Option& o) const { return key != 0 && o.key == key; }
    // The factor in an option of this key, or 0 when it holds no float.
    float value(const LV2_Options_Option& o) const {
        if (!isKey(o) || o.type != floatType || o.size != sizeof(float) || !o.value) return 0.0f;
        float factor;
        std::memcpy(&factor, o.value, sizeof factor);
        return factor;
    }
    // The factor among the options (ended by a zero key and value), or 0.
    float find(const LV2_Options_Option* options) const {
        for (const LV2_Options_Option* o = options; o && (o->key != 0 || o->value != nullptr); ++o)
            if (isKey(*o)) return value(*o);
        return 0.0f;
    }
};

class WideonLv2Ui final : private EditorFormat {
public:
    // [ui] Without a write function nothing could reach the plug-in.
    WideonLv2Ui(LV2UI_Write_Function write, LV2UI_Controller controller, const LV2UI_Touch* touch,
                const LV2UI_Resize* resize, ScaleOption scaleOption)
        : write(write), controller(controller), touch(touch), resize(resize), scaleOption(scaleOption), shown(*this) {
        // The desktop's scale changed while shown, the host having given none.
        panel.whenSystemRescales([this] {
            if (this->resize) this->resize->ui_resize(this->resize->handle, size().width(), size().height());
        });
    }

    // [ui] Builds the panel inside the parent; the X11 window id, or null
    // when no window could be made there.
    LV2UI_Widget open(void* parent) {
        if (!panel.open(parent)) return nullptr;
        CFrame* frame = panel.getFrame();
        return frame ? frame->window().nativeHandle() : nullptr;
    }
    const CRect& size() const { return panel.getRect(); }
    // [ui] Before open: the host's scale among its options, or where it
    // gives none the platform's.
    void takeScale(const LV2_Options_Option* options, void* parent) {
        const float scale = scaleOption.find(options);
        if (scale > 0.0f)
            panel.setScale(scale);
        else
            panel.adoptSystemScale(parent);
    }
    // [ui] The options interface's set: a new ui:scaleFactor redraws the
    // panel at it in the same window and tells the host the size.
    uint32_t setOptions(const LV2_Options_Option* options) {
        uint32_t status = LV2_OPTIONS_SUCCESS;
        for (const LV2_Options_Option* o = options; o && (o->key != 0 || o->value != nullptr); ++o) {
            if (!scaleOption.isKey(*o)) {
                status |= LV2_OPTIONS_ERR_BAD_KEY;
                continue;
            }
            const float scale = scaleOption.value(*o);
            if (!CScale::accepts(scale)) {
                status |= LV2_OPTIONS_ERR_BAD_VALUE;
                continue;
            }
            if (panel.setScale(scale) && resize) resize->ui_resize(resize->handle, size().width(), size().height());
        }
        return status;
    }

    // [ui] A port's quantity from the host: shown, not written back. Only a
    // plain float (format 0) is a value; events of other formats are not.
    void portEvent(uint32_t port, uint32_t bufferSize, uint32_t format, const void* buffer) {
        const int32_t index = parameterOfPort(port);
        if (index < 0 || format != 0 || bufferSize != sizeof(float) || !buffer) return;
        float quantity;
        std::memcpy(&quantity, buffer, sizeof quantity);
        shown.show(index, normalisedValue(index, quantity));
    }

    // [ui]
    void idle() { panel.idle(); }

private:
    void beginEdit(int32_t index) override {
        if (touch) touch->touch(touch->handle, controlPort(index), true);
    }
    // The slider's value goes out as the port's quantity; the UI then holds
    // what the plug-in makes of that quantity, which for degrees may be a
    // step of the last place beside the slider's value.
    float performEdit(int32_t index, float value) override {
        const float quantity = unitValue(index, value);
        write(controller, controlPort(index), sizeof quantity, 0, &quantity);
        return normalisedValue(index, quantity);
    }
    void endEdit(int32_t index) override {
        if (touch) touch->touch(touch->handle, controlPort(index), false);
    }
    // Never asked: every value comes in by portEvent, on this thread, and no
    // row is marked changed.
    float currentValue(int32_t index) override { return shown.getParameter(index); }

    LV2UI_Write_Function write;
    LV2UI_Controller controller;
    const LV2UI_Touch* touch;
    const LV2UI_Resize* resize;
    ScaleOption scaleOption;
    ShownParameters shown;
    WideonGui& panel = shown.panel();
};

LV2UI_Handle instantiate(const LV2UI_Descriptor*, const char*, const char*, LV2UI_Write_Function write,
                         LV2UI_Controller controller, LV2UI_Widget* widget, const LV2_Feature* const* features) {
    void* parent = const_cast<void*>(findFeature(features, LV2_UI__parent));
    if (!parent || !write || !widget) return nullptr;
    auto* touch = static_cast<const LV2UI_Touch*>(findFeature(features, LV2_UI__touch));
    auto* resize = static_cast<const LV2UI_Resize*>(findFeature(features, LV2_UI__resize));
    const ScaleOption scaleOption(static_cast<const LV2_URID_Map*>(findFeature(features, LV2_URID__map)));
    auto* ui = new (std::nothrow) WideonLv2Ui(write, controller, touch, resize, scaleOption);
    if (!ui) return nullptr;
    ui->takeScale(static_cast<const LV2_Options_Option*>(findFeature(features, LV2_OPTIONS__options)), parent);
    LV2UI_Widget shown = ui->open(parent);
    if (!shown) {
        // No display, or a parent that does not exist there: no UI, rather
        // than an empty one the host would keep.
        delete ui;
        return nullptr;
    }
    *widget = shown;
    if (resize) resize->ui_resize(resize->handle, ui->size().width(), ui->size().height());
    return ui;
}

void cleanup(LV2UI_Handle ui) { delete static_cast<WideonLv2Ui*>(ui); }

void portEvent(LV2UI_Handle ui, uint32_t port, uint32_t bufferSize, uint32_t format, const void* buffer) {
    static_cast<WideonLv2Ui*>(ui)->portEvent(port, bufferSize, format, buffer);
}

int idle(LV2UI_Handle ui) {
    static_cast<WideonLv2Ui*>(ui)->idle();
    return 0;
}

const LV2UI_Idle_Interface kIdleInterface = {idle};

// The options the UI reads: ui:scaleFactor alone, and it is not reported back.
uint32_t getOptions(LV2_Handle, LV2_Options_Option*) { return LV2_OPTIONS_ERR_BAD_KEY; }
uint32_t setOptions(LV2_Handle ui, const LV2_Options_Option* options) {
    return static_cast<WideonLv2Ui*>(ui)->setOptions(options);
}

const LV2_Options_Interface kOptionsInterface = {getOptions, setOptions};

const void* extensionData(const char* uri) {
    if (std::strcmp(uri, LV2_UI__idleInterface) == 0) return &kIdleInterface;
    if (std::strcmp(uri, LV2_OPTIONS__interface) == 0) return &kOptionsInterface;
    return nullptr;
}

const LV2UI_Descriptor kDescriptor = {kUiUri, instantiate, cleanup, portEvent, extensionData};

}  // namespace

// [any] The one UI of this library at index 0; null for any other index.
WIDEON_EXPORT const LV2UI_Descriptor* lv2ui_descriptor(uint32_t index) { return index == 0 ? &kDescriptor : nullptr; }
