/*
 * Serves the replaced allocation functions from malloc and free, noting each requested size in one
 * shared atomic maximum.
 */
#include "tests/gui/allocation_watch.h"

#include <atomic>
#include <cstdlib>
#include <new>

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
std::atomic<size_t> largest{0};
}

void resetLargestAllocation() { largest = 0; }
size_t largestAllocation() { return largest; }

void* operator new(std::size_t size) {
    size_t seen = largest.load();
    // A failed exchange reloads seen, so the loop ends once the stored maximum reaches size,
    // before malloc can refuse.
    while (size > seen && !largest.compare_exchange_weak(seen, size)) {
    }
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
