// The CLAP editor's records as this plug-in uses them: clap.gui, the
// host's window record, and the timers both sides of clap.timer-support
// (CLAP has no idle call, so the editor runs from a timer of the host's).
// Our own declarations from the interface's published description (1.2).
#pragma once

#include <cstddef>
#include <cstdint>

#include "clap/clap_abi.h"

extern "C" {

// clap.gui (main thread). Sizes are physical pixels.
constexpr const char* kClapExtGui = "clap.gui";

// The host's window: api names its system ("x11", "win32", "cocoa",
// "wayland"), the union holds that system's handle.
struct ClapWindow {
    const char* api;
    union {
        unsigned long x11;
        void* win32;
        void* cocoa;
        void* ptr;
    };
};

struct ClapGuiResizeHints {
    bool canResizeHorizontally;
    bool canResizeVertically;
    bool preserveAspectRatio;
    uint32_t aspectRatioWidth;
    uint32_t aspectRatioHeight;
};

struct ClapPluginGui {
    bool (*isApiSupported)(const ClapPlugin* plugin, const char* api, bool isFloating);
    // *api is set to the plug-in's own constant, never a copy.
    bool (*getPreferredApi)(const ClapPlugin* plugin, const char** api, bool* isFloating);
    bool (*create)(const ClapPlugin* plugin, const char* api, bool isFloating);
    void (*destroy)(const ClapPlugin* plugin);
    bool (*setScale)(const ClapPlugin* plugin, double scale);
    bool (*getSize)(const ClapPlugin* plugin, uint32_t* width, uint32_t* height);
    bool (*canResize)(const ClapPlugin* plugin);
    bool (*getResizeHints)(const ClapPlugin* plugin, ClapGuiResizeHints* hints);
    bool (*adjustSize)(const ClapPlugin* plugin, uint32_t* width, uint32_t* height);
    bool (*setSize)(const ClapPlugin* plugin, uint32_t width, uint32_t height);
    bool (*setParent)(const ClapPlugin* plugin, const ClapWindow* window);
    bool (*setTransient)(const ClapPlugin* plugin, const ClapWindow* window);
    void (*suggestTitle)(const ClapPlugin* plugin, const char* title);
    bool (*show)(const ClapPlugin* plugin);
    bool (*hide)(const ClapPlugin* plugin);
};

// The host's side of clap.gui (main thread, but request_* any thread).
struct ClapHostGui {
    void (*resizeHintsChanged)(const ClapHost* host);
    bool (*requestResize)(const ClapHost* host, uint32_t width, uint32_t height);
    bool (*requestShow)(const ClapHost* host);
    bool (*requestHide)(const ClapHost* host);
    void (*closed)(const ClapHost* host, bool wasDestroyed);
};

// clap.timer-support (main thread), the same id on both sides: the host
// calls the plug-in's on_timer for each timer the plug-in registered with it.
constexpr const char* kClapExtTimerSupport = "clap.timer-support";

struct ClapPluginTimerSupport {
    void (*onTimer)(const ClapPlugin* plugin, ClapId timerId);
};

struct ClapHostTimerSupport {
    // The host may lengthen a short period; 30 Hz is allowed.
    bool (*registerTimer)(const ClapHost* host, uint32_t periodMs, ClapId* timerId);
    bool (*unregisterTimer)(const ClapHost* host, ClapId timerId);
};

}  // extern "C"

#if defined(__x86_64__) || defined(_M_X64)
static_assert(sizeof(ClapWindow) == 16);
static_assert(sizeof(ClapGuiResizeHints) == 12);
static_assert(offsetof(ClapGuiResizeHints, aspectRatioWidth) == 4);
static_assert(sizeof(ClapPluginGui) == 120);
static_assert(offsetof(ClapPluginGui, setParent) == 80);
static_assert(sizeof(ClapHostGui) == 40);
static_assert(sizeof(ClapPluginTimerSupport) == 8);
static_assert(sizeof(ClapHostTimerSupport) == 16);
#endif
