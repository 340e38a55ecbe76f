// The module's one export, clap_entry, and the plug-in factory behind it.
#include <atomic>
#include <cstring>

#include "clap/clap_abi.h"
#include "clap/plugin_descriptor.h"
#include "clap/plugin_trampolines.h"

#if defined(_WIN32)
#define WIDEON_CLAP_EXPORT __declspec(dllexport)
#else
#define WIDEON_CLAP_EXPORT __attribute__((visibility("default")))
#endif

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
    return createWideonPlugin();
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
    if (gInitCount.load() == 0 || !id || std::strcmp(id, kClapPluginFactoryId) != 0) return nullptr;
    return &kFactory;
}

}  // namespace

extern "C" WIDEON_CLAP_EXPORT const ClapPluginEntry clap_entry;
const ClapPluginEntry clap_entry = {kClapVersion, entryInit, entryDeinit, entryFactory};
