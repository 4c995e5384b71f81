// The ends of a copy or a fill: a short byte count taken apart into its powers of two.
#pragma once

#include "core/simd.h"

namespace teskvog::TESKVOG_BUILD {

template <size_t size>
using Bytes = Vec<uint8_t, size>;

// Calls visit(Bytes<size>{}, offset) for each bit of `bytes` from `size` down, the largest piece at `offset`.
template <size_t size, class Visit>
[[gnu::always_inline]] inline void forEachPiece(size_t bytes, Visit visit, size_t offset = 0) {
    if (bytes & size) visit(Bytes<size>{}, offset);
    if constexpr (size > 1) forEachPiece<size / 2>(bytes, visit, offset + (bytes & size));
}

}  // namespace teskvog::TESKVOG_BUILD
