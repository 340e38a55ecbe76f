// A module that allocates or locks in each of the ways a plug-in might, so
// the tests can show the counters see calls made inside a dlopen'ed module.
#include <pthread.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <new>

#define PROBE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {
// Stored so the compiler cannot drop the calls.
void* volatile gKeep = nullptr;
struct alignas(64) Block {
    char bytes[64];
};
std::unique_ptr<int> gInt;
std::unique_ptr<float[]> gFloats;
std::unique_ptr<Block> gBlock;
std::mutex gMutex;
pthread_mutex_t gPthreadMutex = PTHREAD_MUTEX_INITIALIZER;
}  // namespace

PROBE_EXPORT void probeMalloc() {
    gKeep = std::malloc(24);
    std::free(gKeep);
}
PROBE_EXPORT void probeCalloc() {
    gKeep = std::calloc(3, 8);
    std::free(gKeep);
}
PROBE_EXPORT void probeRealloc() {
    gKeep = std::realloc(nullptr, 40);
    std::free(gKeep);
}
PROBE_EXPORT void probeAlignedAlloc() {
    gKeep = std::aligned_alloc(64, 128);
    std::free(gKeep);
}
PROBE_EXPORT void probeNew() {
    gInt = std::make_unique<int>(7);
    gInt.reset();
}
PROBE_EXPORT void probeNewArray() {
    gFloats = std::make_unique<float[]>(64);
    gFloats.reset();
}
PROBE_EXPORT void probeAlignedNew() {
    gBlock = std::make_unique<Block>();
    gBlock.reset();
}
PROBE_EXPORT void probeStdMutex() { const std::lock_guard<std::mutex> hold(gMutex); }
PROBE_EXPORT void probePthreadMutex() {
    pthread_mutex_lock(&gPthreadMutex);
    pthread_mutex_unlock(&gPthreadMutex);
}
PROBE_EXPORT void probeNothing() { gKeep = nullptr; }
