// The editor opened in a real window, idled and closed again and again, as
// a user opening and closing it does.
#include <cstdint>
#include <string>

#include "host/check/checks.h"
#include "host/check/context.h"
#include "host/check/module.h"
#include "host/common/editor_size.h"
#include "host/common/editor_window.h"
#include "host/common/host_error.h"

namespace vsthost {
namespace {

constexpr int kCycles = 20;
constexpr int kIdles = 10;
// Larger than most editors; a parent bigger than its child is harmless.
constexpr int kWindowWidth = 1024;
constexpr int kWindowHeight = 768;

EditorSize editorSize(CheckContext& context, const CheckInstance& instance) {
    context.step("effEditGetRect");
    return queryEditorSize(instance.effect());
}

void openIdleClose(CheckContext& context, const CheckInstance& instance, EditorWindow& window, int cycle) {
    const std::string which = " (cycle " + std::to_string(cycle + 1) + ")";
    // Hosts size their window from the rectangle before opening; many
    // plug-ins know it only once open, so only the second answer counts.
    editorSize(context, instance);
    context.step("effEditOpen" + which);
    if (instance.dispatch(effEditOpen, 0, 0, reinterpret_cast<void*>(static_cast<uintptr_t>(window.id()))) == 0) {
        context.fail("effEditOpen answered 0" + which);
    }
    const EditorSize size = editorSize(context, instance);
    if (size.empty()) {
        context.fail("effEditGetRect gives " + sizeText(size) + " while open" + which);
    }
    for (int i = 0; i < kIdles; ++i) {
        context.step("effEditIdle" + which);
        instance.dispatch(effEditIdle);
        window.pumpEvents();
    }
    context.step("effEditClose" + which);
    instance.dispatch(effEditClose);
    window.pumpEvents();
}

}  // namespace

void checkEditor(CheckContext& context) {
    CheckInstance instance(context);
    if ((instance.effect().flags & effFlagsHasEditor) == 0) {
        context.skip("no editor (effFlagsHasEditor clear)");
    }
    DisplayHandle display;
    try {
        display = openDisplay();
    } catch (const HostError& error) {
        context.skip(std::string("no display (") + error.what() + ")");
    }
    EditorWindow window(display.get(), kWindowWidth, kWindowHeight, "vsthost check");
    instance.open();
    for (int cycle = 0; cycle < kCycles; ++cycle) {
        openIdleClose(context, instance, window, cycle);
    }
    context.remark(std::to_string(kCycles) + " open/idle/close cycles at " + sizeText(editorSize(context, instance)));
}

}  // namespace vsthost
