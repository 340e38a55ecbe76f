// Where the build put the bundle, and an LV2 search path that holds it and
// the system's bundles (the class and extension vocabularies) and nothing else.
#pragma once

#include <string>

namespace lv2test {

constexpr const char* kBundleDir = WIDEON_LV2_BUNDLE;

// A directory holding a link wideon.lv2 to the bundle, made once per process.
const std::string& bundleParent();
// bundleParent(), then the system's LV2 folder.
std::string searchPath();

}  // namespace lv2test
