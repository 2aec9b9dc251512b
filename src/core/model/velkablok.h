// Large zeroed blocks (a price map, a map picture) straight from the system, backed by
// huge pages where the system offers them: a full-size map otherwise costs some twenty
// thousand page faults at its first writing.
#pragma once

#include <cstddef>
#include <new>
#include <utility>
#include <vector>

namespace korvalin {

// A zeroed block of `bytes`; throws std::bad_alloc when there is no memory.
unsigned char* allocateBlock(std::size_t bytes);
// Gives back a block of allocateBlock with the same size; null is ignored.
void releaseBlock(unsigned char* block, std::size_t bytes) noexcept;

// For the search's picture-sized arrays: a vector whose big buffers come from allocateBlock.
template <class T>
struct TBlockAllocator {
    using value_type = T;
    TBlockAllocator() = default;
    template <class U>
    TBlockAllocator(const TBlockAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return reinterpret_cast<T*>(allocateBlock(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept {
        releaseBlock(reinterpret_cast<unsigned char*>(p), n * sizeof(T));
    }
    // Elements are left as the block gives them (zeroed), not written once more.
    template <class U>
    void construct(U* p) noexcept {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... A>
    void construct(U* p, A&&... a) {
        ::new (static_cast<void*>(p)) U(std::forward<A>(a)...);
    }
    template <class U>
    bool operator==(const TBlockAllocator<U>&) const noexcept { return true; }
};
template <class T>
using TBlockVector = std::vector<T, TBlockAllocator<T>>;

}  // namespace korvalin
