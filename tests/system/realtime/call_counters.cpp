/*
 * Interposes the C allocator, two pthread mutex calls and the global operator new and delete, so
 * that each call first passes a counter and then goes on to the real implementation. The counters
 * and their on/off flag are thread-local, so a section counts only its own thread's calls and
 * needs no lock to do so. A CountedSection zeroes the counts and raises the flag; stop() lowers it
 * and hands the counts back. The operators add no counting of their own: they reach the counters
 * through malloc, posix_memalign and free.
 */
#include "call_counters.h"

#include <dlfcn.h>
#include <malloc.h>
#include <pthread.h>

#include <cstdlib>
#include <new>

// glibc's own entry points, which the replacements forward to.
extern "C" {
// Calling these directly avoids finding the real allocator with dlsym, which may itself allocate
// and so re-enter the replacement.
void* __libc_malloc(size_t size);
void __libc_free(void* pointer);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* pointer, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void* __libc_valloc(size_t size);
void* __libc_pvalloc(size_t size);
}

// Exported from the executable so that modules loaded later bind to these.
#define REALTIME_EXPORT __attribute__((visibility("default")))

namespace realtime {
namespace {

// Plain thread-local data: reading it allocates nothing and calls nothing.
thread_local bool tCounting = false;
thread_local CallCounts tCounts;

void countAllocation() {
    if (tCounting) ++tCounts.allocations;
}
void countRelease() {
    if (tCounting) ++tCounts.releases;
}
void countLock() {
    if (tCounting) ++tCounts.locks;
}

using MutexCall = int (*)(pthread_mutex_t*);

// Looked up on first use: dlsym takes no pthread mutex of its own.
MutexCall nextMutexCall(MutexCall& cache, const char* name) {
    // RTLD_NEXT starts the search after this executable; a default lookup would find the
    // replacement again and recurse without end.
    if (cache == nullptr) cache = reinterpret_cast<MutexCall>(dlsym(RTLD_NEXT, name));
    return cache;
}

MutexCall gLock = nullptr;
MutexCall gTryLock = nullptr;

}  // namespace

// Starts from zero, so a section opened while another runs on the same thread discards the counts
// so far.
CountedSection::CountedSection() {
    tCounts = {};
    tCounting = true;
}

// Ends counting also when the scope is left without stop(); after stop() it changes nothing.
CountedSection::~CountedSection() { tCounting = false; }

CallCounts CountedSection::stop() {
    tCounting = false;
    return tCounts;
}

}  // namespace realtime

using realtime::countAllocation;
using realtime::countLock;
using realtime::countRelease;

extern "C" {

REALTIME_EXPORT void* malloc(size_t size) {
    countAllocation();
    return __libc_malloc(size);
}

REALTIME_EXPORT void free(void* pointer) {
    // Freeing null releases nothing, so it is not counted.
    if (pointer != nullptr) countRelease();
    __libc_free(pointer);
}

REALTIME_EXPORT void* calloc(size_t count, size_t size) {
    countAllocation();
    return __libc_calloc(count, size);
}

REALTIME_EXPORT void* realloc(void* pointer, size_t size) {
    // One allocation whatever happens to the old block: no release is counted, even if the block
    // moves.
    countAllocation();
    return __libc_realloc(pointer, size);
}

REALTIME_EXPORT void* memalign(size_t alignment, size_t size) {
    countAllocation();
    return __libc_memalign(alignment, size);
}

REALTIME_EXPORT void* aligned_alloc(size_t alignment, size_t size) {
    countAllocation();
    return __libc_memalign(alignment, size);
}

REALTIME_EXPORT int posix_memalign(void** out, size_t alignment, size_t size) {
    countAllocation();
    // A power of two shares no bit with the number below it: 16 & 15 is 0 and passes, 24 & 23 is
    // 16 and is refused. The call has already been counted by then, and *out stays untouched on
    // either error.
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return 22;  // EINVAL
    void* pointer = __libc_memalign(alignment, size);
    if (pointer == nullptr) return 12;  // ENOMEM
    *out = pointer;
    return 0;
}

REALTIME_EXPORT void* valloc(size_t size) {
    countAllocation();
    return __libc_valloc(size);
}

REALTIME_EXPORT void* pvalloc(size_t size) {
    countAllocation();
    return __libc_pvalloc(size);
}

REALTIME_EXPORT int pthread_mutex_lock(pthread_mutex_t* mutex) {
    countLock();
    return realtime::nextMutexCall(realtime::gLock, "pthread_mutex_lock")(mutex);
}

REALTIME_EXPORT int pthread_mutex_trylock(pthread_mutex_t* mutex) {
    // Attempts are counted, so a try that finds the mutex busy counts too.
    countLock();
    return realtime::nextMutexCall(realtime::gTryLock, "pthread_mutex_trylock")(mutex);
}

}  // extern "C"

// The global operator new and delete, on top of the counted malloc and free.
namespace {

void* allocate(std::size_t size) {
    // malloc(0) may return null, which would look like exhausted memory here; asking for one byte
    // keeps null meaning failure.
    void* pointer = std::malloc(size != 0 ? size : 1);
    if (pointer == nullptr) throw std::bad_alloc();
    return pointer;
}

void* allocateAligned(std::size_t size, std::align_val_t alignment) {
    void* pointer = nullptr;
    if (posix_memalign(&pointer, static_cast<std::size_t>(alignment), size != 0 ? size : 1) != 0) {
        throw std::bad_alloc();
    }
    return pointer;
}

}  // namespace

REALTIME_EXPORT void* operator new(std::size_t size) { return allocate(size); }
REALTIME_EXPORT void* operator new[](std::size_t size) { return allocate(size); }
REALTIME_EXPORT void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return std::malloc(size != 0 ? size : 1);
}
REALTIME_EXPORT void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return std::malloc(size != 0 ? size : 1);
}
REALTIME_EXPORT void* operator new(std::size_t size, std::align_val_t alignment) {
    return allocateAligned(size, alignment);
}
REALTIME_EXPORT void* operator new[](std::size_t size, std::align_val_t alignment) {
    return allocateAligned(size, alignment);
}
// Every form of delete can end in free, since the plain and the aligned news both take their
// blocks from the same glibc heap; size and alignment are not needed.
REALTIME_EXPORT void operator delete(void* pointer) noexcept { std::free(pointer); }
REALTIME_EXPORT void operator delete[](void* pointer) noexcept { std::free(pointer); }
REALTIME_EXPORT void operator delete(void* pointer, std::size_t) noexcept { std::free(pointer); }
REALTIME_EXPORT void operator delete[](void* pointer, std::size_t) noexcept { std::free(pointer); }
REALTIME_EXPORT void operator delete(void* pointer, std::align_val_t) noexcept { std::free(pointer); }
REALTIME_EXPORT void operator delete[](void* pointer, std::align_val_t) noexcept { std::free(pointer); }
REALTIME_EXPORT void operator delete(void* pointer, std::size_t, std::align_val_t) noexcept { std::free(pointer); }
REALTIME_EXPORT void operator delete[](void* pointer, std::size_t, std::align_val_t) noexcept { std::free(pointer); }
