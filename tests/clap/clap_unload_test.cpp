// The Windows CLAP module loaded and unloaded over and over, as a host does
// that scans its plug-ins or opens project after project: each cycle gives
// back what it took, the memory of the C++ runtime linked into the module
// too.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>

#include "tests/clap/clap_test_host.h"
#include "tests/system/windows/process_footprint.h"

namespace {

using testsupport::footprint;
using testsupport::Footprint;
using testsupport::growth;

// Loads the module, runs an instance through a block, ends it and unloads the module.
void loadAndUnload() {
    {
        ClapModule module;
        ClapInstance instance(module);
        instance.activate();
        StereoBlock block(64);
        ASSERT_EQ(block.process(instance, EventList()), kClapProcessContinueIfNotQuiet);
    }
    ASSERT_EQ(GetModuleHandleA(WIDEON_CLAP_PATH), nullptr) << "the module stays loaded: nothing to measure";
}

TEST(ClapUnload, TwoHundredLoadsLeaveTheProcessAsLarge) {
    // The first cycles set up what the process keeps for any DLL (the loader's, the heap's own).
    for (int i = 0; i < 10; ++i) ASSERT_NO_FATAL_FAILURE(loadAndUnload());
    const Footprint before = footprint();
    for (int i = 0; i < 200; ++i) ASSERT_NO_FATAL_FAILURE(loadAndUnload());
    const Footprint after = footprint();
    std::printf("after 200 loads: private bytes %zu to %zu, working set %zu to %zu, heaps %zu to %zu\n",
                before.privateBytes, after.privateBytes, before.workingSet, after.workingSet, before.heapBytes,
                after.heapBytes);
    // A lost runtime pool is 73 kB a load, 14.6 MB in all.
    constexpr size_t kBound = 256 * 1024;
    EXPECT_LT(growth(before.privateBytes, after.privateBytes), kBound);
    EXPECT_LT(growth(before.workingSet, after.workingSet), kBound);
    EXPECT_LT(growth(before.heapBytes, after.heapBytes), kBound);
}

}  // namespace
