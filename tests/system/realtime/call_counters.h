// Counts allocator and mutex calls made on one thread between two markers.
// The counting functions replace malloc and friends, the global operator
// new and delete, and pthread_mutex_lock for the whole process, modules
// loaded later with dlopen included; calls on other threads, or outside a
// counted section, pass through uncounted.
#pragma once

#include <cstddef>

namespace realtime {

struct CallCounts {
    std::size_t allocations = 0;  // malloc, calloc, realloc, aligned forms, operator new
    std::size_t releases = 0;     // free, operator delete
    std::size_t locks = 0;        // pthread_mutex_lock and pthread_mutex_trylock

    bool none() const { return allocations == 0 && releases == 0 && locks == 0; }
};

// Counts on the constructing thread until stop() or destruction.
class CountedSection {
public:
    CountedSection();
    ~CountedSection();
    CountedSection(const CountedSection&) = delete;
    CountedSection& operator=(const CountedSection&) = delete;

    // Ends counting; the counts so far.
    CallCounts stop();
};

}  // namespace realtime
