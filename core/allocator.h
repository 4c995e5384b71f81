// The 64-byte aligned allocator under every plan, state and work buffer.
#pragma once

#include <cstddef>
#include <cstdint>

namespace teskvog {

inline constexpr size_t blockAlignment = 64;

// The C library's entries. Tests replace them to count allocations and to make them fail.
struct AllocatorHooks {
    void* (*malloc)(size_t);
    void* (*calloc)(size_t, size_t);
    void* (*realloc)(void*, size_t);
    void (*free)(void*);
};
extern AllocatorHooks vogAllocatorHooks;

// Both return null for an empty or negative request, and when memory has run out.
void* ownvogMalloc(int32_t n);
void* allocateAligned(size_t bytes);

void ownvogFree(void* p);

}  // namespace teskvog
