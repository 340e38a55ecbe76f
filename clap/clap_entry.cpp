// The module's one export, clap_entry, and the factories behind it: the
// plug-in's and the factory programs' preset discovery.
#include <atomic>
#include <cstring>

#include "clap/clap_abi.h"
#include "clap/factory_presets.h"
#include "clap/plugin_descriptor.h"
#include "clap/plugin_trampolines.h"
#include "engine/module_export.h"

namespace {

// Hosts may call init and deinit more than once; the factory is there
// between the first init and the last deinit.
std::atomic<int> gInitCount{0};

uint32_t pluginCount(const ClapPluginFactory*) { return 1; }

const ClapPluginDescriptor* descriptorAt(const ClapPluginFactory*, uint32_t index) {
    return index == 0 ? &pluginDescriptor() : nullptr;
}

const ClapPlugin* createPlugin(const ClapPluginFactory*, const ClapHost* host, const char* id) {
    if (!host || !id || std::strcmp(id, kClapPluginId) != 0) return nullptr;
    return createWideonPlugin(host);
}

constexpr ClapPluginFactory kFactory = {pluginCount, descriptorAt, createPlugin};

bool entryInit(const char*) {
    gInitCount.fetch_add(1);
    return true;
}

void entryDeinit() {
    int count = gInitCount.load();
    while (count > 0 && !gInitCount.compare_exchange_weak(count, count - 1)) {
    }
}

const void* entryFactory(const char* id) {
    if (gInitCount.load() == 0 || !id) return nullptr;
    if (std::strcmp(id, kClapPluginFactoryId) == 0) return &kFactory;
    if (std::strcmp(id, kClapPresetDiscoveryFactoryId) == 0) return &presetDiscoveryFactory();
    return nullptr;
}

}  // namespace

extern "C" WIDEON_EXPORT const ClapPluginEntry clap_entry;
const ClapPluginEntry clap_entry = {kClapVersion, entryInit, entryDeinit, entryFactory};
