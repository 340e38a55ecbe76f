// Running out of memory while an instance is built: null, and nothing left behind.
#include <gtest/gtest.h>

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include <cstdlib>
#include <new>

#include "plugin/entry_point.h"
#include "vst/audio_effect.h"

namespace {
// Counts down by one on each allocation and throws at 0, so a budget of 2 lets two through and
// fails the third and all later ones until -1 is set again.
int allocationsBeforeFailure = -1;  // -1: never fail
int liveAllocations = 0;
}  // namespace

void* operator new(std::size_t size) {
    if (allocationsBeforeFailure == 0) throw std::bad_alloc();
    if (allocationsBeforeFailure > 0) --allocationsBeforeFailure;
    // malloc(0) may return null, which would look like running out of memory, so an empty request
    // takes one byte.
    void* p = std::malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    ++liveAllocations;
    return p;
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept {
    if (!p) return;
    --liveAllocations;
    std::free(p);
}
void operator delete[](void* p) noexcept { operator delete(p); }
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
void operator delete[](void* p, std::size_t) noexcept { operator delete(p); }

namespace {

TEST(OutOfMemory, EveryFailedAllocationGivesNullAndReleasesWhatWasBuilt) {
    int failures = 0;
    // Each round fails one allocation later than the last; the first round that yields an instance
    // closes it, checks the balance and ends the loop.
    for (int budget = 0; budget < 64; ++budget) {
        const int before = liveAllocations;
        allocationsBeforeFailure = budget;
        AudioEffect* effect = createEffectInstance(nullptr);
        // Set back before any check, because the test framework allocates through the same
        // operators.
        allocationsBeforeFailure = -1;
        if (effect) {
            effect->dispatcher(effClose, 0, 0, nullptr, 0.0f);
            EXPECT_EQ(liveAllocations, before);
            break;
        }
        ++failures;
        EXPECT_EQ(liveAllocations, before) << "after failing allocation " << budget;
    }
    EXPECT_GE(failures, 3) << "instance, programs and editor are each allocated";
}

}  // namespace
