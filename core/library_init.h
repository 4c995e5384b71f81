// The two values that are fixed when the library is loaded: the thread count and the processor variant.
#pragma once

#include <cstdint>

#include "core/processor.h"

namespace teskvog {

// The slots of a dispatch table.
enum CpuVariant : uint32_t { variantSse2, variantSse3, variantSsse3, variantSse41, variantAvx };
inline constexpr int cpuVariantCount = variantAvx + 1;

[[gnu::visibility("hidden")]] extern CpuVariant vogCpuVariantIndex;

int ownvogGetNumThreads();
vogResult ownvogSetNumThreads(int n);

// Sets both values, whatever status it returns.
vogResult ownvogLibraryInit(const Processor& processor = thisProcessor);

// What the dynamic loader runs. Only its first call has an effect.
void ownvogLibraryLoadInit();

}  // namespace teskvog
