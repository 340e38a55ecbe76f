// The editor's edit ring on its own: every slot usable, none more, the edits
// out in the order they went in across the wrap, and room again after a pop.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "clap/edit_ring.h"

namespace {

constexpr uint32_t kCapacity = EditRing::kCapacity;

// The n-th edit of a run, each one told apart by all three fields.
Edit nth(uint32_t n) {
    const Edit::Kind kinds[] = {Edit::Begin, Edit::Value, Edit::End};
    return {kinds[n % 3], static_cast<int32_t>(n % 6), static_cast<float>(n)};
}

void expectEdit(const Edit& got, uint32_t n) {
    const Edit want = nth(n);
    EXPECT_EQ(got.kind, want.kind) << n;
    EXPECT_EQ(got.index, want.index) << n;
    EXPECT_EQ(got.value, want.value) << n;
}

class EditRingAlone : public testing::Test {
protected:
    std::unique_ptr<EditRing> ring = std::make_unique<EditRing>();
    uint32_t pushed = 0, popped = 0;

    bool push() { return ring->push(nth(pushed)) && (++pushed, true); }
    void popAndCheck() {
        Edit edit;
        ASSERT_TRUE(ring->pop(edit)) << popped;
        expectEdit(edit, popped++);
    }
};

TEST_F(EditRingAlone, EverySlotIsUsableAndNoneMore) {
    Edit edit;
    EXPECT_FALSE(ring->pop(edit));
    EXPECT_TRUE(ring->hasRoom(kCapacity));
    EXPECT_FALSE(ring->hasRoom(kCapacity + 1));
    for (uint32_t n = 0; n < kCapacity; ++n) {
        ASSERT_TRUE(ring->hasRoom(kCapacity - n)) << n;
        ASSERT_FALSE(ring->hasRoom(kCapacity - n + 1)) << n;
        ASSERT_TRUE(push()) << n;
    }
    EXPECT_FALSE(ring->hasRoom(1));
    EXPECT_TRUE(ring->hasRoom(0));
    EXPECT_FALSE(push());
    for (uint32_t n = 0; n < kCapacity; ++n) popAndCheck();
    EXPECT_FALSE(ring->pop(edit));
    EXPECT_TRUE(ring->hasRoom(kCapacity));
}

TEST_F(EditRingAlone, APopGivesBackOneSlot) {
    for (uint32_t n = 0; n <= kCapacity; ++n) push();
    ASSERT_EQ(pushed, kCapacity);
    popAndCheck();
    EXPECT_TRUE(ring->hasRoom(1));
    EXPECT_FALSE(ring->hasRoom(2));
    EXPECT_TRUE(push());
    EXPECT_FALSE(push());
    EXPECT_FALSE(ring->hasRoom(1));
}

// Fill levels from empty to full, many times round: the order holds
// wherever the slots wrap.
TEST_F(EditRingAlone, OrderHoldsAcrossTheWrap) {
    const uint32_t kLevels[] = {1, 3, kCapacity - 1, kCapacity, 7, kCapacity / 2 + 1};
    for (int round = 0; round < 4; ++round) {
        for (uint32_t level : kLevels) {
            SCOPED_TRACE(testing::Message() << "round " << round << ", " << level << " edits");
            for (uint32_t n = 0; n < level; ++n) ASSERT_TRUE(push());
            EXPECT_EQ(ring->hasRoom(1), level < kCapacity);
            for (uint32_t n = 0; n < level; ++n) ASSERT_NO_FATAL_FAILURE(popAndCheck());
            Edit edit;
            EXPECT_FALSE(ring->pop(edit));
        }
    }
    EXPECT_GT(pushed, 4 * kCapacity);
}

}  // namespace
