#include "clap/plugin_descriptor.h"

#include "engine/product_names.h"

namespace {

// A stereo effect that changes the stereo image and level, nothing else.
constexpr const char* kFeatures[] = {"audio-effect", "stereo", "utility", nullptr};

// The project's version, given by the build (CMake's project()).
constexpr ClapPluginDescriptor kDescriptor = {
    kClapVersion,
    kClapPluginId,
    kEffectName,
    kVendor,
    "",
    "",
    "",
    WIDEON_VERSION,
    "Stereo field: left/right exchange, mid and side gains, rotation and output level",
    kFeatures};

}  // namespace

const ClapPluginDescriptor& pluginDescriptor() { return kDescriptor; }
