#include "gui/bitmap.h"

#include <atomic>

#include "gui/png_decoder.h"
#include "gui/resource_lookup.h"

namespace {
std::atomic<int32_t> liveBitmaps{0};
}

CBitmap::CBitmap(int32_t resourceId) {
    const ResourceData resource = findResource("PNG", resourceId);
    if (resource.data) pixels = decodePng(resource.data, resource.size);
    ++liveBitmaps;
}

CBitmap::~CBitmap() { --liveBitmaps; }

void CBitmap::draw(DrawContext& context, const CRect& dest, CPoint offset) const {
    if (!pixels.isEmpty()) context.drawImage(pixels, dest, offset);
}

int32_t CBitmap::liveCount() { return liveBitmaps; }
