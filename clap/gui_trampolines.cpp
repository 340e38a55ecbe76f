/*
 * Fills the two function tables through which a host drives the editor window and its timer. Calls
 * that concern the window go to the ClapEditor of the instance behind the plug-in record, while
 * questions with one fixed answer, such as whether the window can be resized, are settled here.
 * Output pointers and window records are tested for null before they are turned into the
 * references the editor's methods take.
 */
#include "clap/gui_trampolines.h"

#include "clap/clap_editor.h"
#include "clap/editor_window.h"
#include "clap/wideon_clap.h"

namespace {

ClapEditor& editor(const ClapPlugin* plugin) { return WideonClap::of(plugin).editor(); }

bool isApiSupported(const ClapPlugin*, const char* api, bool floating) {
    return ClapEditor::apiSupported(api, floating);
}

bool preferredApi(const ClapPlugin*, const char** api, bool* floating) {
    // Both outputs make up one answer, so neither is written unless both are there.
    if (!api || !floating) return false;
    *api = kEditorWindowApi;
    *floating = false;
    return true;
}

bool create(const ClapPlugin* plugin, const char* api, bool floating) { return editor(plugin).create(api, floating); }

void destroy(const ClapPlugin* plugin) { editor(plugin).destroy(); }

bool setScale(const ClapPlugin* plugin, double scale) { return editor(plugin).setScale(scale); }

bool getSize(const ClapPlugin* plugin, uint32_t* width, uint32_t* height) {
    // The null tests must stay first in the chain, since the dereferences after them bind the
    // references that size fills.
    return width && height && editor(plugin).size(*width, *height);
}

bool canResize(const ClapPlugin*) { return false; }

// The fixed size's hints: hosts that ask for them before every open are
// told there is nothing to resize rather than nothing to tell.
bool resizeHints(const ClapPlugin* plugin, ClapGuiResizeHints* hints) {
    if (!hints) return false;
    editor(plugin).resizeHints(*hints);
    return true;
}

// The one size there is fits; no other is adjusted to it.
bool adjustSize(const ClapPlugin* plugin, uint32_t* width, uint32_t* height) {
    return width && height && editor(plugin).isOwnSize(*width, *height);
}

// Stores no size: the answer is just whether the request matches the editor's own.
bool setSize(const ClapPlugin* plugin, uint32_t width, uint32_t height) {
    return editor(plugin).isOwnSize(width, height);
}

bool setParent(const ClapPlugin* plugin, const ClapWindow* window) {
    return window && editor(plugin).setParent(*window);
}

// For floating windows only, which the editor never is.
bool setTransient(const ClapPlugin*, const ClapWindow*) { return false; }

void suggestTitle(const ClapPlugin*, const char*) {}

bool show(const ClapPlugin* plugin) { return editor(plugin).show(); }

bool hide(const ClapPlugin* plugin) { return editor(plugin).hide(); }

// Filled by position, so the order must follow ClapPluginGui's members; show and hide have the
// same signature, and swapping them would still compile.
constexpr ClapPluginGui kGui = {isApiSupported, preferredApi, create,       destroy,    setScale,
                                getSize,        canResize,    resizeHints,  adjustSize, setSize,
                                setParent,      setTransient, suggestTitle, show,       hide};

void onTimer(const ClapPlugin* plugin, ClapId id) { editor(plugin).onTimer(id); }

constexpr ClapPluginTimerSupport kTimers = {onTimer};

}  // namespace

const ClapPluginGui* guiExtension() { return &kGui; }

const ClapPluginTimerSupport* timerExtension() { return &kTimers; }
