#include "gui/shared_images.h"

#include <atomic>

#include "gui/png_decoder.h"
#include "gui/resource_lookup.h"

namespace {

struct Decoded {
    int32_t id;
    PixelImage image;
    Decoded* next;
};

// A list that only grows, so readers walk it without a lock. Constant
// initialised (no guard of the runtime's), freed when the module goes.
class DecodedList {
public:
    constexpr DecodedList() = default;
    ~DecodedList() {
        Decoded* d = head.load(std::memory_order_acquire);
        while (d) {
            Decoded* next = d->next;
            delete d;
            d = next;
        }
    }
    DecodedList(const DecodedList&) = delete;
    DecodedList& operator=(const DecodedList&) = delete;

    const PixelImage* find(int32_t id, Decoded* from) const {
        for (Decoded* d = from; d; d = d->next)
            if (d->id == id) return &d->image;
        return nullptr;
    }

    const PixelImage* get(int32_t id) {
        Decoded* seen = head.load(std::memory_order_acquire);
        if (const PixelImage* image = find(id, seen)) return image;
        const ResourceData resource = findResource("PNG", id);
        if (!resource.data) return nullptr;
        auto* made = new Decoded{id, decodePng(resource.data, resource.size), seen};
        if (made->image.isEmpty()) {
            delete made;
            return nullptr;
        }
        // Another thread's decoding that got in first is kept instead.
        while (!head.compare_exchange_weak(made->next, made, std::memory_order_acq_rel, std::memory_order_acquire)) {
            if (const PixelImage* image = find(id, made->next)) {
                delete made;
                return image;
            }
        }
        return &made->image;
    }

private:
    std::atomic<Decoded*> head{nullptr};
};

DecodedList sharedImages;

}  // namespace

const PixelImage* sharedImage(int32_t resourceId) { return sharedImages.get(resourceId); }
