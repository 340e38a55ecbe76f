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

    std::byte* begin() const { return usable_; }
    std::size_t size() const { return usableSize_; }

private:
    std::byte* mapping_ = nullptr;
    std::size_t mappingSize_ = 0;
    std::byte* usable_ = nullptr;
    std::size_t usableSize_ = 0;
};

}  // namespace vsthost
