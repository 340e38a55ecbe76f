// What the tests that load and unload a library many times measure.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

namespace editortest {

// [any] This process's resident memory in kilobytes, from /proc.
inline long residentKilobytes() {
    std::ifstream statm("/proc/self/statm");
    long total = 0, resident = 0;
    statm >> total >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Growth after the first cycles is bounded by a few kilobytes a cycle; a
// library that sets up its drawing library anew on each load grows by about
// a megabyte a cycle. Runs `cycle` a few times to settle, then 100 times.
template <typename Cycle>
void expectResidentMemoryFlat(Cycle cycle) {
    for (int i = 0; i < 5; ++i) ASSERT_NO_FATAL_FAILURE(cycle());
    const long before = residentKilobytes();
    constexpr int kCycles = 100;
    for (int i = 0; i < kCycles; ++i) ASSERT_NO_FATAL_FAILURE(cycle());
    const long grown = residentKilobytes() - before;
    testing::Test::RecordProperty("grownKilobytes", static_cast<int>(grown));
    EXPECT_LT(grown, 4096) << "resident memory grew by " << grown << " kB over " << kCycles << " cycles";
}

}  // namespace editortest
