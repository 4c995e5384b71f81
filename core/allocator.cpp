/*
 * Builds aligned blocks on top of the replaceable hooks. ownvogFree finds the raw address just
 * before the block, so it must only get blocks that were made here, or null.
 */
#include "core/allocator.h"

#include <cstdlib>

#include "core/addresses.h"

namespace teskvog {

constinit AllocatorHooks vogAllocatorHooks{std::malloc, std::calloc, std::realloc, std::free};

void* ownvogMalloc(int32_t n) { return n > 0 ? allocateAligned(static_cast<size_t>(n)) : nullptr; }

// The address that the C library returned is kept just before the block.
void* allocateAligned(size_t bytes) {
    constexpr size_t overhead = sizeof(void*) + blockAlignment;
    // The second test keeps bytes + overhead from wrapping round to a small request.
    if (bytes == 0 || bytes > SIZE_MAX - overhead) return nullptr;
    auto* raw = static_cast<void**>(vogAllocatorHooks.malloc(bytes + overhead));
    if (!raw) return nullptr;
    // Starting at raw + 1 leaves room for the stored address. If raw ends in 0x10, the search
    // starts at 0x18, the block at 0x40, and raw is kept at 0x38.
    void** block = TESKVOG_BUILD::ownvogAlignPtr(raw + 1, blockAlignment);
    block[-1] = raw;
    return block;
}

void ownvogFree(void* p) {
    if (p) vogAllocatorHooks.free(static_cast<void**>(p)[-1]);
}

}  // namespace teskvog
