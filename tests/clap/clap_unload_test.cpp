// The Windows CLAP module loaded and unloaded over and over, as a host does
// that scans its plug-ins or opens project after project: each cycle gives
// back what it took, the memory of the C++ runtime linked into the module
// too.
#include <gtest/gtest.h>

#include <windows.h>

#include "tests/clap/clap_test_host.h"
#include "tests/system/windows/process_footprint.h"

namespace {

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
    testsupport::expectTwoHundredLoadsLeaveTheProcessAsLarge(loadAndUnload);
}

}  // namespace
