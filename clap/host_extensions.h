// What this plug-in asks of its host, found once at init: the host's
// clap.params (values rescanned, flushes requested), its timers for the
// editor and its clap.preset-load. Each call does nothing when the host
// offers no such extension.
#pragma once

#include "clap/clap_abi.h"
#include "clap/clap_gui_abi.h"
#include "clap/clap_preset_abi.h"

class HostExtensions {
public:
    // [main] Keeps the record; calls nothing (create_plugin may not).
    explicit HostExtensions(const ClapHost* host) : host(host) {}

    // [main] Asks the host for its extensions; from init on.
    void find();

    // [main] The host reads every parameter's value again; it records none
    // of them as automation.
    void rescanValues() const;
    // [any but audio] The host will call process or flush soon.
    void requestFlush() const;
    // [main] A timer calling the plug-in's on_timer every periodMs; false
    // when the host has no timers or gave none.
    bool registerTimer(uint32_t periodMs, ClapId& id) const;
    void unregisterTimer(ClapId id) const;
    // [main] The host hears which preset the plug-in loaded.
    void presetLoaded(uint32_t kind, const char* location, const char* loadKey) const;
    // [main] The editor's size changed: the host is asked to resize its window.
    void requestResize(uint32_t width, uint32_t height) const;

private:
    template <typename Extension>
    const Extension* extension(const char* id) const;

    const ClapHost* host;
    const ClapHostParams* params = nullptr;
    const ClapHostTimerSupport* timers = nullptr;
    const ClapHostPresetLoad* presets = nullptr;
    const ClapHostGui* gui = nullptr;
};
