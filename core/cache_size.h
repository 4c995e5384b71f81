// The size of the processor's largest cache, which decides when a job should bypass it.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "core/processor.h"

namespace teskvog {

// Computed on the first query, whatever the outcome. The size is stored before the status.
struct CachedCacheSize {
    static constexpr vogResult notComputed = 1;

    std::atomic<int32_t> bytes{0};
    std::atomic<vogResult> status{notComputed};
};
extern CachedCacheSize vogMaxCacheSize;

struct CacheDescriptor {
    uint32_t descriptor, bytes;
};

// The second- and third-level caches of CPUID leaf 2, largest first; descriptor 0 ends the table.
extern const CacheDescriptor vogCacheDescriptorTable[];

// The size in the first row that the processor reports, or -1.
int32_t ownvogCacheSizeFromDescriptors(const CacheDescriptor* table, const Processor& processor = thisProcessor);

// The size is 0 with vogWarnCpuInfoMissing and vogWarnCacheInfoMissing.
vogResult ownvogGetMaxCacheSize(int32_t* size, const Processor& processor = thisProcessor);

// False when the size of the cache is not known.
bool exceedsLargestCache(size_t bytes);

}  // namespace teskvog
