// A stereo effect with a small editor drawn by our own back ends, so the
// editor host and the window code are tested together before the real
// plug-in's editor exists. The editor shows red on the left half and blue on
// the right; a click is reported as an edit of parameter 0 with the value
// x / width. Parameter 0, "Mono", sums the output to mono when on.
#include <cstring>
#include <memory>

#include "gui/draw_context.h"
#include "gui/platform_window.h"
#include "tests/support/fake_stereo_record.h"
#include "vst/plugin_abi.h"

namespace {

// Draws the editor's picture once into an off-screen surface and copies it from there to a window
// created inside the host's parent window. VSTPluginMain allocates an Instance, which later calls
// reach again through the effect's object pointer. The dispatcher opens, idles and closes the
// Editor and finally deletes the Instance. Idle calls show the picture and pump window events, and
// mouse events go straight on to the host callback.
constexpr int16_t kEditorWidth = 200;
constexpr int16_t kEditorHeight = 100;
constexpr CColor kLeftColor{255, 0, 0, 255};
constexpr CColor kRightColor{0, 0, 255, 255};

struct Instance;

class Editor final : public WindowEvents {
public:
    Editor(Instance& instance, void* parent);
    void idle();
    void onPaint(const CRect& area) override { window->present(*surface, area); }
    void onMouseDown(CPoint where, uint32_t buttons) override;
    void onMouseUp(CPoint where, uint32_t buttons) override;

private:
    Instance& owner;
    std::unique_ptr<DrawSurface> surface;
    // Declared after surface, so it is destroyed first and the window never outlives the pixels
    // that onPaint copies.
    std::unique_ptr<PlatformWindow> window;
    bool shown = false;
};

struct Instance {
    AEffect effect{};
    audioMasterCallback master = nullptr;
    float mono = 0.0f;
    // The order is top, left, bottom, right, so the height comes before the width. It lives in the
    // instance because effEditGetRect gives the host a pointer to it, not a copy.
    ERect rect{0, 0, kEditorHeight, kEditorWidth};
    std::unique_ptr<Editor> editor;
};

Instance& self(AEffect* effect) { return *static_cast<Instance*>(effect->object); }

Editor::Editor(Instance& instance, void* parent)
    : owner(instance), surface(createDrawSurface(kEditorWidth, kEditorHeight)) {
    surface->context().fillRect({0, 0, kEditorWidth / 2, kEditorHeight}, kLeftColor);
    surface->context().fillRect({kEditorWidth / 2, 0, kEditorWidth, kEditorHeight}, kRightColor);
    window = createPlatformWindow(parent, kEditorWidth, kEditorHeight, *this);
}

void Editor::idle() {
    // The first idle call copies the whole picture without waiting for a paint event. Later
    // repairs are left to onPaint.
    if (!shown) {
        window->present(*surface, {0, 0, kEditorWidth, kEditorHeight});
        shown = true;
    }
    window->pumpEvents();
}

void Editor::onMouseDown(CPoint where, uint32_t) {
    AEffect* effect = &owner.effect;
    owner.master(effect, audioMasterBeginEdit, 0, 0, nullptr, 0.0f);
    // A click at x = 50 reports 50 / 200 = 0.25. Only the host is told: mono keeps its value until
    // the host calls setParameter.
    owner.master(effect, audioMasterAutomate, 0, 0, nullptr, static_cast<float>(where.x) / kEditorWidth);
}

void Editor::onMouseUp(CPoint, uint32_t) { owner.master(&owner.effect, audioMasterEndEdit, 0, 0, nullptr, 0.0f); }

void copyText(void* ptr, const char* text) { std::strcpy(static_cast<char*>(ptr), text); }

intptr_t VST_CALLBACK dispatcher(AEffect* effect, int32_t opcode, int32_t index, intptr_t, void* ptr, float) {
    Instance& instance = self(effect);
    switch (opcode) {
        // The AEffect record is a member of the instance, so this frees it too, along with an
        // editor that is still open. The host must not use the record after effClose.
        case effClose: delete &instance; return 1;
        case effGetParamName:
            if (index == 0) copyText(ptr, "Mono");
            return 0;
        case effGetParamLabel: copyText(ptr, ""); return 0;
        case effGetParamDisplay: copyText(ptr, instance.mono >= 0.5f ? "On" : "Off"); return 0;
        case effGetEffectName: copyText(ptr, "Fake Editor"); return 1;
        case effEditGetRect: *static_cast<ERect**>(ptr) = &instance.rect; return 1;
        case effEditOpen: instance.editor = std::make_unique<Editor>(instance, ptr); return 1;
        case effEditClose: instance.editor.reset(); return 1;
        case effEditIdle:
            if (instance.editor) instance.editor->idle();
            return 1;
        default: return 0;
    }
}

void VST_CALLBACK setParameter(AEffect* effect, int32_t index, float value) {
    if (index == 0) self(effect).mono = value;
}

float VST_CALLBACK getParameter(AEffect* effect, int32_t index) { return index == 0 ? self(effect).mono : 0.0f; }

void VST_CALLBACK processReplacing(AEffect* effect, float** inputs, float** outputs, int32_t frames) {
    const bool mono = self(effect).mono >= 0.5f;
    for (int32_t i = 0; i < frames; ++i) {
        // Both inputs are read before either output is written, so processing in place gives the
        // right result. In mono, 0.5 and 0.1 become 0.3 on both sides.
        const float left = inputs[0][i];
        const float right = inputs[1][i];
        outputs[0][i] = mono ? (left + right) * 0.5f : left;
        outputs[1][i] = mono ? (left + right) * 0.5f : right;
    }
}

}  // namespace

extern "C" __attribute__((visibility("default"))) AEffect* VSTPluginMain(audioMasterCallback master) {
    auto* instance = new Instance;
    instance->master = master;
    AEffect& effect = instance->effect;
    fillStereoRecord(effect, {dispatcher, setParameter, getParameter, processReplacing}, instance);
    effect.numParams = 1;
    // The bit is added rather than assigned, which keeps the flags fillStereoRecord may have set.
    effect.flags |= effFlagsHasEditor;
    effect.uniqueID = fourCharCode('F', 'k', 'E', 'd');
    effect.version = 1;
    return &effect;
}
