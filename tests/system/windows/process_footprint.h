// How much memory this process holds, as Windows counts it and as its heaps
// do: what a test compares before and after loading a DLL many times.
#pragma once

#include <windows.h>
// windows.h first: psapi.h builds on its types.
#include <psapi.h>

#include <cstddef>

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

}  // namespace testsupport
