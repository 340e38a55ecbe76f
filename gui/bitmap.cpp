/*
 * Finds a PNG resource by number, decodes it once at construction and lends the pixels to
 * whichever context draws; a build switch adds a count of live objects.
 */
#include "gui/bitmap.h"

#include <atomic>

#include "gui/png_decoder.h"
#include "gui/resource_lookup.h"

namespace {
#ifdef WIDEON_COUNT_BITMAPS
// Test builds only: the module itself keeps no count.
std::atomic<int32_t> liveBitmaps{0};
void countBitmaps(int32_t change) { liveBitmaps += change; }
#else
void countBitmaps(int32_t) {}
#endif
}  // namespace

CBitmap::CBitmap(int32_t resourceId) {
    const ResourceData resource = findResource("PNG", resourceId);
    if (resource.data) pixels = decodePng(resource.data, resource.size);
    // Counted even when nothing was decoded, since the destructor subtracts one regardless.
    countBitmaps(1);
}

CBitmap::~CBitmap() { countBitmaps(-1); }

void CBitmap::draw(DrawContext& context, const CRect& dest, CPoint offset) const {
    if (!pixels.isEmpty()) context.drawImage(pixels, dest, offset);
}

#ifdef WIDEON_COUNT_BITMAPS
int32_t CBitmap::liveCount() { return liveBitmaps; }
#endif
