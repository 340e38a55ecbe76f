/*
 * Looks up the host's extension records in one pass and wraps the later calls, so that each is
 * skipped when the record or its function pointer is null. Before find has run the records are
 * null, and no wrapper reaches the host.
 */
#include "clap/host_extensions.h"

template <typename Extension>
const Extension* HostExtensions::extension(const char* id) const {
    if (!host || !host->getExtension) return nullptr;
    return static_cast<const Extension*>(host->getExtension(host, id));
}

void HostExtensions::find() {
    params = extension<ClapHostParams>(kClapExtParams);
    timers = extension<ClapHostTimerSupport>(kClapExtTimerSupport);
    presets = extension<ClapHostPresetLoad>(kClapExtPresetLoad);
    gui = extension<ClapHostGui>(kClapExtGui);
}

void HostExtensions::rescanValues() const {
    if (params && params->rescan) params->rescan(host, kClapParamRescanValues);
}

void HostExtensions::requestFlush() const {
    if (params && params->requestFlush) params->requestFlush(host);
}

bool HostExtensions::registerTimer(uint32_t periodMs, ClapId& id) const {
    // Set before any return, so a caller whose request fails holds an id that unregisterTimer
    // ignores.
    id = kClapInvalidId;
    // A host that could start a timer but not stop it is treated as having none.
    if (!timers || !timers->registerTimer || !timers->unregisterTimer) return false;
    if (timers->registerTimer(host, periodMs, &id) && id != kClapInvalidId) return true;
    // The host may have written to id before failing, so it is made invalid again.
    id = kClapInvalidId;
    return false;
}

void HostExtensions::unregisterTimer(ClapId id) const {
    if (timers && timers->unregisterTimer && id != kClapInvalidId) timers->unregisterTimer(host, id);
}

void HostExtensions::presetLoaded(uint32_t kind, const char* location, const char* loadKey) const {
    if (presets && presets->loaded) presets->loaded(host, kind, location, loadKey);
}

void HostExtensions::requestResize(uint32_t width, uint32_t height) const {
    if (gui && gui->requestResize) gui->requestResize(host, width, height);
}
