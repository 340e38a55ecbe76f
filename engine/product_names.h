// The product's facts as every plug-in format and package shows them: the one
// table. The formats' code and the build (cmake/packaging_facts.cmake, which
// reads the texts here) take them from it; the version comes from the
// top-level project().
#pragma once

#include <cstdint>

constexpr const char* kEffectName = "wideon (Optimized)";
constexpr const char* kVendor = "Tessel studio";
// Where the packages send their users' mail (the Debian package's maintainer).
constexpr const char* kMaintainerAddress = "wideon@tessel.invalid";

// VST 2.4: the vendor's version of the effect and its four-character id.
constexpr int32_t kVstVendorVersion = 1;
constexpr char kVstUniqueId[] = "Vq7k";

// LV2: the plug-in's URI and its minor and micro version.
constexpr const char* kLv2PluginUri = "urn:tessel-studio:wideon";
constexpr int kLv2MinorVersion = 2;
constexpr int kLv2MicroVersion = 0;

// CLAP: the vendor's domain reversed, then the product.
constexpr const char* kClapId = "studio.tessel.wideon";

// VST3: the audio effect class, four 32-bit words: 'Vq7k' as the VST 2.4
// module's id, then our own words.
constexpr uint32_t kVst3ClassIdWords[4] = {0x5671376B, 0x57564333, 0x2A951A34, 0x0E41DA4D};
