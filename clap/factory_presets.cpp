/*
 * Lists the factory programs for a host's preset browser and turns a chosen entry's load key back
 * into a program number. The host creates the one provider through the factory, calls init, which
 * declares a location inside the plug-in, then asks for that location's metadata and gets an entry
 * per program. The tables are constant and shared; the only allocated state is a Provider, made by
 * createProvider and freed by providerDestroy.
 */
#include "clap/factory_presets.h"

#include <cstring>
#include <iterator>
#include <new>

#include "clap/plugin_descriptor.h"
#include "engine/product_names.h"
#include "engine/parameter_model.h"

namespace {

// A program's key is its number; hosts keep it and hand it back as it is.
constexpr const char* kLoadKeys[] = {"0", "1", "2", "3"};
// Ties the key list to the program count: both providerMetadata and programOfLoadKey index it by
// program number, so a program added without a key stops the build.
static_assert(std::size(kLoadKeys) == kNumPrograms);

constexpr ClapPresetDiscoveryProviderDescriptor kProviderDescriptor = {kClapVersion, kClapPresetProviderId,
                                                                       "Factory programs", kVendor};

constexpr ClapPresetDiscoveryLocation kLocation = {kClapPresetIsFactoryContent, "Factory programs",
                                                   kClapPresetLocationPlugin, nullptr};

constexpr ClapUniversalPluginId kPluginId = {"clap", kClapPluginId};

// The indexer a provider reports to, kept with the provider's record.
struct Provider {
    ClapPresetDiscoveryProvider record;
    const ClapPresetDiscoveryIndexer* indexer;
};

bool providerInit(const ClapPresetDiscoveryProvider* provider) {
    const auto* indexer = static_cast<const Provider*>(provider->providerData)->indexer;
    return indexer->declareLocation && indexer->declareLocation(indexer, &kLocation);
}

void providerDestroy(const ClapPresetDiscoveryProvider* provider) {
    delete static_cast<const Provider*>(provider->providerData);
}

bool providerMetadata(const ClapPresetDiscoveryProvider*, uint32_t kind, const char* location,
                      const ClapPresetDiscoveryMetadataReceiver* receiver) {
    // Answers only for the location providerInit declares, plug-in kind with a null path. The
    // receiver's other callbacks used below are optional, but without beginPreset no entry can be
    // started.
    if (kind != kClapPresetLocationPlugin || location || !receiver || !receiver->beginPreset) return false;
    for (int32_t k = 0; k < kNumPrograms; ++k) {
        // A receiver that refuses an entry ends the listing, yet the result is still true:
        // stopping early does not count as a failure.
        if (!receiver->beginPreset(receiver, kFactoryPrograms[k].name, kLoadKeys[k])) break;
        if (receiver->addPluginId) receiver->addPluginId(receiver, &kPluginId);
        if (receiver->setFlags) receiver->setFlags(receiver, kClapPresetIsFactoryContent);
    }
    return true;
}

const void* providerExtension(const ClapPresetDiscoveryProvider*, const char*) { return nullptr; }

uint32_t providerCount(const ClapPresetDiscoveryFactory*) { return 1; }

const ClapPresetDiscoveryProviderDescriptor* providerDescriptor(const ClapPresetDiscoveryFactory*, uint32_t index) {
    return index == 0 ? &kProviderDescriptor : nullptr;
}

// Calls nothing of the indexer's: that waits for init.
const ClapPresetDiscoveryProvider* createProvider(const ClapPresetDiscoveryFactory*,
                                                  const ClapPresetDiscoveryIndexer* indexer, const char* id) {
    if (!indexer || !id || std::strcmp(id, kClapPresetProviderId) != 0) return nullptr;
    auto* provider = new (std::nothrow) Provider{
        {&kProviderDescriptor, nullptr, providerInit, providerDestroy, providerMetadata, providerExtension}, indexer};
    if (!provider) return nullptr;
    // The address is known only after the allocation, so the pointer back to the whole Provider is
    // set here; providerInit and providerDestroy depend on it.
    provider->record.providerData = provider;
    return &provider->record;
}

constexpr ClapPresetDiscoveryFactory kFactory = {providerCount, providerDescriptor, createProvider};

}  // namespace

const ClapPresetDiscoveryFactory& presetDiscoveryFactory() { return kFactory; }

int32_t programOfLoadKey(const char* loadKey) {
    if (!loadKey) return -1;
    // Compares whole strings: "2" gives 2, while "02" or "4" falls through to -1.
    for (int32_t k = 0; k < kNumPrograms; ++k)
        if (std::strcmp(loadKey, kLoadKeys[k]) == 0) return k;
    return -1;
}
