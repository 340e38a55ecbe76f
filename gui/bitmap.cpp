/*
 * Turns PNG resources into the pixels a bitmap draws. Each constructor settles the image and its
 * 1x layout size, so draw only hands pixels on. Images decoded here belong to the bitmap, while
 * shared denser drawings are borrowed.
 */
#include "gui/bitmap.h"

#include <atomic>

#include "gui/image_filter.h"
#include "gui/png_decoder.h"
#include "gui/resource_lookup.h"
#include "gui/shared_images.h"

namespace {
#ifdef WIDEON_COUNT_BITMAPS
// Test builds only: the module itself keeps no count.
std::atomic<int32_t> liveBitmaps{0};
void countBitmaps(int32_t change) { liveBitmaps += change; }
#else
void countBitmaps(int32_t) {}
#endif

// A missing resource gives an empty image, not null, so the constructors and draw can dereference
// pixels untested.
std::shared_ptr<const PixelImage> decodedResource(int32_t resourceId) {
    const ResourceData resource = findResource("PNG", resourceId);
    auto image = std::make_shared<PixelImage>();
    if (resource.data) *image = decodePng(resource.data, resource.size);
    return image;
}

// The module's own copy, which a bitmap shares without owning.
std::shared_ptr<const PixelImage> borrowed(const PixelImage* image) {
    // Aliasing an empty owner gives a pointer without a reference count: its release frees
    // nothing, so the image must outlive the bitmap.
    return std::shared_ptr<const PixelImage>(std::shared_ptr<const PixelImage>(), image);
}

}  // namespace

CBitmap::CBitmap(int32_t resourceId) : pixels(decodedResource(resourceId)) {
    layoutWidth = pixels->width;
    layoutHeight = pixels->height;
    countBitmaps(1);
}

CBitmap::CBitmap(const CImageSet& images, const CScale& scale) {
    countBitmaps(1);
    const double s = scale.factor();
    if (!scale.isOne()) {
        // The drawing closest above the scale, else the densest there is.
        struct Density {
            int32_t id, factor;
        };
        // Ascending density lets the loop stop at the first drawing that reaches the scale: 1.5
        // stops at 2x, 2.5 passes 2x for 3x, and 4 ends with 3x.
        const Density denser[] = {{images.at2x, 2}, {images.at3x, 3}};
        const PixelImage* chosen = nullptr;
        int32_t factor = 1;
        for (const Density& d : denser) {
            if (d.id == 0) continue;
            const PixelImage* image = sharedImage(d.id);
            if (!image) continue;
            chosen = image, factor = d.factor;
            if (d.factor >= s) break;
        }
        std::shared_ptr<const PixelImage> source = chosen ? borrowed(chosen) : decodedResource(images.at1x);
        layoutWidth = source->width / factor;
        layoutHeight = source->height / factor;
        const int32_t width = scale.pixels(layoutWidth), height = scale.pixels(layoutHeight);
        // At scale 2 a 2x drawing 200 wide has layout width 100 and needs 200 again, so it is
        // shared; at 1.5 it is resampled to 150.
        if (source->width == width && source->height == height)
            pixels = std::move(source);
        else
            pixels = std::make_shared<const PixelImage>(resizedImage(*source, width, height));
        return;
    }
    pixels = decodedResource(images.at1x);
    layoutWidth = pixels->width;
    layoutHeight = pixels->height;
}

CBitmap::~CBitmap() { countBitmaps(-1); }

void CBitmap::draw(DrawContext& context, const CRect& dest, CPoint offset) const {
    if (!pixels->isEmpty()) context.drawImage(*pixels, dest, offset);
}

#ifdef WIDEON_COUNT_BITMAPS
int32_t CBitmap::liveCount() { return liveBitmaps; }
#endif
