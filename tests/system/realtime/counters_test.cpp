// The counters themselves: they must see every way a loaded module can
// allocate or lock, and nothing from other threads.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <thread>

#include "call_counters.h"
#include "tests/support/loaded_module.h"

namespace realtime {
namespace {

struct Probe {
    const char* function;
    bool allocates;
    bool locks;
};

const Probe kProbes[] = {
    {"probeMalloc", true, false},       {"probeCalloc", true, false},   {"probeRealloc", true, false},
    {"probeAlignedAlloc", true, false}, {"probeNew", true, false},      {"probeNewArray", true, false},
    {"probeAlignedNew", true, false},   {"probeStdMutex", false, true}, {"probePthreadMutex", false, true},
    {"probeNothing", false, false},
};

class RealtimeCounters : public ::testing::TestWithParam<Probe> {};

TEST_P(RealtimeCounters, SeeWhatALoadedModuleDoes) {
    const Probe& probe = GetParam();
    const testsupport::LoadedModule module(PROBE_MODULE_PATH);
    const auto call = module.function<void (*)()>(probe.function);
    call();  // binds the module's lazy symbols outside the count
    CountedSection section;
    call();
    const CallCounts counts = section.stop();
    EXPECT_EQ(counts.allocations > 0, probe.allocates) << counts.allocations;
    EXPECT_EQ(counts.releases > 0, probe.allocates) << counts.releases;
    EXPECT_EQ(counts.locks > 0, probe.locks) << counts.locks;
}

INSTANTIATE_TEST_SUITE_P(Probes, RealtimeCounters, ::testing::ValuesIn(kProbes),
                         [](const auto& info) { return std::string(info.param.function); });

// The other thread allocates while this one counts; this one only waits,
// spinning on atomics, which neither allocate nor lock.
TEST(RealtimeCountersThreads, IgnoreOtherThreads) {
    std::atomic<int> stage{0};
    std::thread other([&stage] {
        while (stage.load() != 1) std::this_thread::yield();
        void* volatile pointer = std::malloc(32);
        std::free(pointer);
        stage.store(2);
    });
    CountedSection section;
    stage.store(1);
    while (stage.load() != 2) std::this_thread::yield();
    const CallCounts counts = section.stop();
    other.join();
    EXPECT_TRUE(counts.none()) << counts.allocations << " " << counts.releases << " " << counts.locks;
}

}  // namespace
}  // namespace realtime
