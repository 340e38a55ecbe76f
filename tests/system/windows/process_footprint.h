// How much memory this process holds, as Windows counts it and as its heaps
// do: what a test compares before and after loading a DLL many times.
#pragma once

#include <gtest/gtest.h>

#include <windows.h>
// windows.h first: psapi.h builds on its types.
#include <psapi.h>

#include <cstddef>
#include <cstdio>

namespace testsupport {

struct Footprint {
    size_t privateBytes = 0;  // Windows' private bytes (Wine reports none)
    size_t workingSet = 0;
    size_t heapBytes = 0;  // in use in the process's heaps, where malloc takes its memory
};

inline size_t heapBytesInUse() {
    HANDLE heaps[64];
    const DWORD count = GetProcessHeaps(64, heaps);
    size_t busy = 0;
    for (DWORD i = 0; i < count && i < 64; ++i) {
        if (!HeapLock(heaps[i])) continue;
        PROCESS_HEAP_ENTRY entry{};
        while (HeapWalk(heaps[i], &entry))
            if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) busy += entry.cbData;
        HeapUnlock(heaps[i]);
    }
    return busy;
}

inline Footprint footprint() {
    PROCESS_MEMORY_COUNTERS_EX counters{};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters), sizeof counters);
    return {counters.PrivateUsage, counters.WorkingSetSize, heapBytesInUse()};
}

inline size_t growth(size_t from, size_t to) { return to > from ? to - from : 0; }

// Runs loadAndUnload (one load, use and unload of a module) 200 times and
// expects the process to hold no more after them than before: in its heaps
// (where malloc takes its memory) no more than 64 kB, a third of a byte
// lost at each load's every allocation, and no more private bytes (which
// Wine does not count) than 256 kB. A lost C++ runtime pool is 73 kB a
// load, 14.6 MB in all; a lock the runtime makes once a load, 849 bytes a
// load, 170 kB. The working set is printed, not judged: under load Wine's
// grew by 956 kB over the 200 loads with the heaps the same to the byte.
inline void expectTwoHundredLoadsLeaveTheProcessAsLarge(void (*loadAndUnload)()) {
    // The first cycles set up what the process keeps for any DLL (the loader's, the heap's own).
    for (int i = 0; i < 10; ++i) ASSERT_NO_FATAL_FAILURE(loadAndUnload());
    const Footprint before = footprint();
    for (int i = 0; i < 200; ++i) ASSERT_NO_FATAL_FAILURE(loadAndUnload());
    const Footprint after = footprint();
    std::printf("after 200 loads: private bytes %zu to %zu, working set %zu to %zu, heaps %zu to %zu\n",
                before.privateBytes, after.privateBytes, before.workingSet, after.workingSet, before.heapBytes,
                after.heapBytes);
    EXPECT_LT(growth(before.heapBytes, after.heapBytes), 64 * 1024);
    EXPECT_LT(growth(before.privateBytes, after.privateBytes), 256 * 1024);
}

}  // namespace testsupport
