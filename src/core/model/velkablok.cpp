#include "velkablok.h"

#include <cstdlib>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace korvalin {

#if defined(__linux__)
namespace {

// Below this, huge pages would waste more than they save.
constexpr std::size_t BigBlock = std::size_t(4) << 20;

}  // namespace
#endif

unsigned char* allocateBlock(std::size_t bytes) {
#if defined(__linux__)
    if (bytes >= BigBlock) {
        void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED) throw std::bad_alloc();
        // Only advice: where huge pages are off, the block works with ordinary ones.
        madvise(p, bytes, MADV_HUGEPAGE);
        return static_cast<unsigned char*>(p);
    }
#endif
    void* p = std::calloc(bytes ? bytes : 1, 1);
    if (!p) throw std::bad_alloc();
    return static_cast<unsigned char*>(p);
}

void releaseBlock(unsigned char* block, [[maybe_unused]] std::size_t bytes) noexcept {
    if (!block) return;
#if defined(__linux__)
    if (bytes >= BigBlock) {
        munmap(block, bytes);
        return;
    }
#endif
    std::free(block);
}

}  // namespace korvalin
