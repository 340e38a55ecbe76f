// Memory between two inaccessible pages: a plug-in writing past either end
// faults at once, and a pattern written inside shows writes that stayed in.
#pragma once

#include <cstddef>

namespace vsthost {

class GuardedMemory {
public:
    // At least `bytes` usable bytes, whole pages; throws HostError.
    explicit GuardedMemory(std::size_t bytes);
    ~GuardedMemory();
    GuardedMemory(const GuardedMemory&) = delete;
    GuardedMemory& operator=(const GuardedMemory&) = delete;
    GuardedMemory(GuardedMemory&& other) noexcept;
    GuardedMemory& operator=(GuardedMemory&&) = delete;

    std::byte* begin() const { return usable; }
    std::size_t size() const { return usableSize; }

private:
    std::byte* mapping = nullptr;
    std::size_t mappingSize = 0;
    std::byte* usable = nullptr;
    std::size_t usableSize = 0;
};

}  // namespace vsthost
