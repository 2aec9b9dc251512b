// Large zeroed blocks (a price map, a map picture) straight from the system, backed by
// huge pages where the system offers them: a full-size map otherwise costs some twenty
// thousand page faults at its first writing.
#pragma once

#include <cstddef>

namespace korvalin {

// A zeroed block of `bytes`; throws std::bad_alloc when there is no memory.
unsigned char* allocateBlock(std::size_t bytes);
// Gives back a block of allocateBlock with the same size; null is ignored.
void releaseBlock(unsigned char* block, std::size_t bytes) noexcept;

}  // namespace korvalin
