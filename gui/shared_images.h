// The module's denser drawings, decoded once: every editor of the module, in
// any instance, draws from the same pixels.
#pragma once

#include <cstdint>

#include "gui/pixel_image.h"

// [ui] The PNG resource `resourceId` decoded, kept until the module is
// unloaded; null when the module has no such resource or it does not decode.
// Safe from several windows' threads at once: one decoding is kept, the
// others are dropped.
const PixelImage* sharedImage(int32_t resourceId);
