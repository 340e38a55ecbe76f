/*
 * Maps whole pages with an inaccessible page on either side. The object owns the mapping, and a
 * move leaves its source with nothing to unmap.
 */
#include "host/check/guarded_memory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "host/common/host_error.h"

namespace vsthost {

GuardedMemory::GuardedMemory(std::size_t bytes) {
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    // Rounds up to whole pages: with 4096-byte pages, 5000 bytes become 8192 and the mapping
    // 16384. Writes into the rounding slack do not fault.
    usableSize = (bytes + page - 1) / page * page;
    if (usableSize == 0) {
        usableSize = page;
    }
    mappingSize = usableSize + 2 * page;
    void* address = mmap(nullptr, mappingSize, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (address == MAP_FAILED) {
        throw HostError(std::string("cannot map guarded memory: ") + std::strerror(errno));
    }
    mapping = static_cast<std::byte*>(address);
    usable = mapping + page;
    if (mprotect(usable, usableSize, PROT_READ | PROT_WRITE) != 0) {
        // Saved first, since munmap may change errno; the destructor does not run after a throwing
        // constructor.
        const int error = errno;
        munmap(mapping, mappingSize);
        throw HostError(std::string("cannot map guarded memory: ") + std::strerror(error));
    }
}

GuardedMemory::GuardedMemory(GuardedMemory&& other) noexcept
    : mapping(other.mapping), mappingSize(other.mappingSize), usable(other.usable), usableSize(other.usableSize) {
    other.mapping = nullptr;
}

GuardedMemory::~GuardedMemory() {
    if (mapping != nullptr) {
        munmap(mapping, mappingSize);
    }
}

}  // namespace vsthost
