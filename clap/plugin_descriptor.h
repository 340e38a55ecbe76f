// What the factory tells hosts of the one plug-in, from the engine's product
// names and the project's version.
#pragma once

#include "clap/clap_abi.h"
#include "engine/product_names.h"

// The vendor's domain reversed, then the product.
constexpr const char* kClapPluginId = kClapId;

// [any] The plug-in's descriptor, for the life of the module.
const ClapPluginDescriptor& pluginDescriptor();

// The preset provider of the factory programs: the plug-in's id, then its role.
constexpr const char* kClapPresetProviderId = "studio.tessel.wideon.factory-programs";
