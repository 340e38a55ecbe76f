// What the tests that load and unload a library many times measure.
#pragma once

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

}  // namespace editortest
