// The CLAP preset records as this plug-in uses them: the preset-discovery
// factory, through which hosts list presets without an instance, and the
// plug-in's clap.preset-load, which loads one. Our own declarations from the
// interface's published description (1.2).
#pragma once

#include <cstddef>
#include <cstdint>

#include "clap/clap_abi.h"

extern "C" {

constexpr const char* kClapPresetDiscoveryFactoryId = "clap.preset-discovery-factory/2";

// Where a provider's presets are: files (location a path), or inside the
// plug-in itself (location null).
constexpr uint32_t kClapPresetLocationFile = 0;
constexpr uint32_t kClapPresetLocationPlugin = 1;

constexpr uint32_t kClapPresetIsFactoryContent = 1u << 0;
constexpr uint32_t kClapPresetIsUserContent = 1u << 1;
constexpr uint32_t kClapPresetIsDemoContent = 1u << 2;
constexpr uint32_t kClapPresetIsFavorite = 1u << 3;

using ClapTimestamp = uint64_t;  // seconds since 1970; 0 unknown

// A plug-in of any format: abi "clap" and the plug-in's id.
struct ClapUniversalPluginId {
    const char* abi;
    const char* id;
};

struct ClapPresetDiscoveryMetadataReceiver {
    void* receiverData;
    void (*onError)(const ClapPresetDiscoveryMetadataReceiver* receiver, int32_t osError, const char* message);
    // Before any other metadata of a preset; name and load_key are required
    // inside a container. False: the provider calls the receiver no more.
    bool (*beginPreset)(const ClapPresetDiscoveryMetadataReceiver* receiver, const char* name, const char* loadKey);
    void (*addPluginId)(const ClapPresetDiscoveryMetadataReceiver* receiver, const ClapUniversalPluginId* pluginId);
    void (*setSoundpackId)(const ClapPresetDiscoveryMetadataReceiver* receiver, const char* soundpackId);
    void (*setFlags)(const ClapPresetDiscoveryMetadataReceiver* receiver, uint32_t flags);
    void (*addCreator)(const ClapPresetDiscoveryMetadataReceiver* receiver, const char* creator);
    void (*setDescription)(const ClapPresetDiscoveryMetadataReceiver* receiver, const char* description);
    void (*setTimestamps)(const ClapPresetDiscoveryMetadataReceiver* receiver, ClapTimestamp creationTime,
                          ClapTimestamp modificationTime);
    void (*addFeature)(const ClapPresetDiscoveryMetadataReceiver* receiver, const char* feature);
    void (*addExtraInfo)(const ClapPresetDiscoveryMetadataReceiver* receiver, const char* key, const char* value);
};

struct ClapPresetDiscoveryFiletype {
    const char* name;
    const char* description;
    const char* fileExtension;
};

struct ClapPresetDiscoveryLocation {
    uint32_t flags;
    const char* name;
    uint32_t kind;
    const char* location;  // null for kind plugin
};

struct ClapPresetDiscoverySoundpack {
    uint32_t flags;
    const char* id;
    const char* name;
    const char* description;
    const char* homepageUrl;
    const char* vendor;
    const char* imagePath;
    ClapTimestamp releaseTimestamp;
};

struct ClapPresetDiscoveryProviderDescriptor {
    ClapVersion clapVersion;
    const char* id;
    const char* name;
    const char* vendor;
};

struct ClapPresetDiscoveryProvider {
    const ClapPresetDiscoveryProviderDescriptor* desc;
    void* providerData;
    // Declares the provider's locations, file types and sound packs.
    bool (*init)(const ClapPresetDiscoveryProvider* provider);
    void (*destroy)(const ClapPresetDiscoveryProvider* provider);
    bool (*getMetadata)(const ClapPresetDiscoveryProvider* provider, uint32_t locationKind, const char* location,
                        const ClapPresetDiscoveryMetadataReceiver* receiver);
    const void* (*getExtension)(const ClapPresetDiscoveryProvider* provider, const char* extensionId);
};

struct ClapPresetDiscoveryIndexer {
    ClapVersion clapVersion;
    const char* name;
    const char* vendor;
    const char* url;
    const char* version;
    void* indexerData;
    bool (*declareFiletype)(const ClapPresetDiscoveryIndexer* indexer, const ClapPresetDiscoveryFiletype* filetype);
    bool (*declareLocation)(const ClapPresetDiscoveryIndexer* indexer, const ClapPresetDiscoveryLocation* location);
    bool (*declareSoundpack)(const ClapPresetDiscoveryIndexer* indexer, const ClapPresetDiscoverySoundpack* soundpack);
    const void* (*getExtension)(const ClapPresetDiscoveryIndexer* indexer, const char* extensionId);
};

// Every function thread-safe; create may not call the indexer.
struct ClapPresetDiscoveryFactory {
    uint32_t (*count)(const ClapPresetDiscoveryFactory* factory);
    const ClapPresetDiscoveryProviderDescriptor* (*getDescriptor)(const ClapPresetDiscoveryFactory* factory,
                                                                  uint32_t index);
    const ClapPresetDiscoveryProvider* (*create)(const ClapPresetDiscoveryFactory* factory,
                                                 const ClapPresetDiscoveryIndexer* indexer, const char* providerId);
};

// clap.preset-load (main thread): loads the preset a provider listed.
constexpr const char* kClapExtPresetLoad = "clap.preset-load/2";

struct ClapPluginPresetLoad {
    bool (*fromLocation)(const ClapPlugin* plugin, uint32_t locationKind, const char* location, const char* loadKey);
};

struct ClapHostPresetLoad {
    void (*onError)(const ClapHost* host, uint32_t locationKind, const char* location, const char* loadKey,
                    int32_t osError, const char* message);
    // load_key null unless the preset came from a container.
    void (*loaded)(const ClapHost* host, uint32_t locationKind, const char* location, const char* loadKey);
};

}  // extern "C"

#if defined(__x86_64__) || defined(_M_X64)
static_assert(sizeof(ClapUniversalPluginId) == 16);
static_assert(sizeof(ClapPresetDiscoveryMetadataReceiver) == 88);
static_assert(sizeof(ClapPresetDiscoveryFiletype) == 24);
static_assert(sizeof(ClapPresetDiscoveryLocation) == 32);
static_assert(offsetof(ClapPresetDiscoveryLocation, kind) == 16);
static_assert(sizeof(ClapPresetDiscoverySoundpack) == 64);
static_assert(sizeof(ClapPresetDiscoveryProviderDescriptor) == 40);
static_assert(sizeof(ClapPresetDiscoveryProvider) == 48);
static_assert(sizeof(ClapPresetDiscoveryIndexer) == 88);
static_assert(offsetof(ClapPresetDiscoveryIndexer, declareFiletype) == 56);
static_assert(sizeof(ClapPresetDiscoveryFactory) == 24);
static_assert(sizeof(ClapPluginPresetLoad) == 8);
static_assert(sizeof(ClapHostPresetLoad) == 16);
#endif
