#include "host/check/guarded_memory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "host/host_error.h"

namespace vsthost {

GuardedMemory::GuardedMemory(std::size_t bytes) {
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    usableSize_ = (bytes + page - 1) / page * page;
    if (usableSize_ == 0) {
        usableSize_ = page;
    }
    mappingSize_ = usableSize_ + 2 * page;
    void* mapping = mmap(nullptr, mappingSize_, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapping == MAP_FAILED) {
        throw HostError(std::string("cannot map guarded memory: ") + std::strerror(errno));
    }
    mapping_ = static_cast<std::byte*>(mapping);
    usable_ = mapping_ + page;
    if (mprotect(usable_, usableSize_, PROT_READ | PROT_WRITE) != 0) {
        const int error = errno;
        munmap(mapping_, mappingSize_);
        throw HostError(std::string("cannot map guarded memory: ") + std::strerror(error));
    }
}

GuardedMemory::GuardedMemory(GuardedMemory&& other) noexcept
    : mapping_(other.mapping_),
      mappingSize_(other.mappingSize_),
      usable_(other.usable_),
      usableSize_(other.usableSize_) {
    other.mapping_ = nullptr;
}

GuardedMemory::~GuardedMemory() {
    if (mapping_ != nullptr) {
        munmap(mapping_, mappingSize_);
    }
}

}  // namespace vsthost
