// The loop of the passes that sum any number of rows, a block of columns at a time, in registers.
#pragma once

#include <algorithm>

#include "core/simd.h"

namespace teskvog::TESKVOG_BUILD::resize {

// Calls body(V{}, i) for vectors V of Lane that cover `count` values. The last may overlap the one before it, and a row
// shorter than a block goes lane by lane.
template <class Lane, class Body>
[[gnu::flatten]] void forEachBlock(ptrdiff_t count, Body body) {
    constexpr int block = 4 * lanesOf<Wide<Lane>>;  // four sums in flight hide the latency of an addition
    if (count < block) {
        for (ptrdiff_t i = 0; i < count; ++i) body(Vec<Lane, 1>{}, i);
        return;
    }
    for (ptrdiff_t i = 0; i < count; i += block) body(Vec<Lane, block>{}, std::min(i, count - block));
}

}  // namespace teskvog::TESKVOG_BUILD::resize
