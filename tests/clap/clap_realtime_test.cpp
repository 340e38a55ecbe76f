// The audio thread's calls of the CLAP plug-in, with parameter events at many
// frames, values mailed by a state load and flush, neither allocate nor lock.
#include <gtest/gtest.h>

#include <vector>

#include "tests/clap/clap_test_host.h"
#include "tests/system/realtime/call_counters.h"

namespace {

constexpr uint32_t kBlockSizes[] = {1, 7, 8, 13, 64, 512, 1023, 4096};

class RealtimeClap : public testing::Test {
protected:
    void SetUp() override {
        for (uint32_t n : kBlockSizes) {
            blocks.emplace_back(n);
            EventList& list = events.emplace_back();
            for (uint32_t t = 0; t < n; t += 5) list.add(t, t % 6, 0.1 * (t % 11));
        }
        MemoryStream other;
        ASSERT_TRUE(instance.state->save(instance.plugin, other.output()));
        saved = other;
        instance.activate();
    }

    void audioLoop() {
        for (std::size_t b = 0; b < blocks.size(); ++b) {
            blocks[b].process(instance, events[b]);
            blocks[b].process(instance, EventList(), true);
            instance.params->flush(instance.plugin, events[b].list(), nullptr);
        }
    }

    ClapModule module;
    ClapInstance instance{module};
    std::vector<StereoBlock> blocks;
    std::vector<EventList> events;
    MemoryStream saved;
};

TEST_F(RealtimeClap, ProcessAndFlushAllocateNothingAndTakeNoLock) {
    audioLoop();                                                        // warm-up: lazy binding, first touch
    ASSERT_TRUE(instance.state->load(instance.plugin, saved.input()));  // mailed to the audio thread
    realtime::CountedSection section;
    audioLoop();
    const realtime::CallCounts counts = section.stop();
    EXPECT_EQ(counts.allocations, 0u);
    EXPECT_EQ(counts.releases, 0u);
    EXPECT_EQ(counts.locks, 0u);
}

// The counters see inside the module: making an instance allocates.
TEST_F(RealtimeClap, CountersSeeAnInstanceBeingMade) {
    realtime::CountedSection section;
    { ClapInstance another(module); }
    EXPECT_GT(section.stop().allocations, 0u);
}

}  // namespace
