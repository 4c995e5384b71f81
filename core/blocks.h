// Ways to cut a range into pieces, for the kernels that mapLanes does not fit.
#pragma once

#include <algorithm>
#include <bit>

#include "core/simd.h"

namespace teskvog::TESKVOG_BUILD {

// Calls body(offset, count) for consecutive chunks. The last one takes what is left.
template <class Body>
void forEachChunk(ptrdiff_t len, int chunkLength, Body body) {
    for (ptrdiff_t at = 0; at < len; at += chunkLength) {
        body(at, static_cast<int>(std::min<ptrdiff_t>(chunkLength, len - at)));
    }
}

// Calls body.operator()<V>(i) for vectors V of Lane from `first` on, each width for as long as it fits before `end`.
// Returns the first position that is left.
template <class Lane, int... widths, class Body>
[[gnu::flatten]] ptrdiff_t forEachBlock(ptrdiff_t first, ptrdiff_t end, Body body) {
    static_assert((... && std::has_single_bit(unsigned{widths})), "a vector of another width would be padded");
    const auto blocksOf = [&]<int width>() __attribute__((always_inline, flatten)) {
        for (; end - first >= width; first += width) body.template operator()<Vec<Lane, width>>(first);
    };
    (blocksOf.template operator()<widths>(), ...);
    return first;
}

// The same with nothing left over: wide blocks, then narrow ones of which the last may overlap the one before it. That
// one starts at end - narrow, even if this lies before `first`.
template <class Lane, int narrow, int wide, class Body>
[[gnu::flatten]] void coverWithWholeBlocks(ptrdiff_t first, ptrdiff_t end, Body body) {
    if constexpr (wide > narrow) first = forEachBlock<Lane, wide>(first, end, body);
    for (; first < end; first += narrow) body.template operator()<Vec<Lane, narrow>>(std::min(first, end - narrow));
}

// A wide block is four independent vectors, which hide the latency of an addition.
template <class Lane>
inline constexpr int wideBlock = 4 * lanesOf<Wide<Lane>>;

// For a range of any length. One that is shorter than `narrow` goes lane by lane.
template <class Lane, int narrow = wideBlock<Lane>, int wide = wideBlock<Lane>, class Body>
[[gnu::flatten]] void coverWithBlocks(ptrdiff_t first, ptrdiff_t end, Body body) {
    if (end - first >= narrow) return coverWithWholeBlocks<Lane, narrow, wide>(first, end, body);
    forEachBlock<Lane, 1>(first, end, body);
}

}  // namespace teskvog::TESKVOG_BUILD
