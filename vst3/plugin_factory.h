// The module's one factory: a static object whose count goes up with each
// host reference and back to zero at the last release. It offers one class,
// the audio effect.
#pragma once

#include "vst3/vst3_interfaces.h"

namespace vst3 {

// [any] The factory with one more reference, for the host to release.
IPluginFactory2* acquireFactory();

}  // namespace vst3
