// Floating-point sums in interleaved lanes. The order of the additions is fixed, because it decides the last bits.
//
// `terms` turns a vector of elements into what is added: a vector, or a record of vectors that has a + of its own.
// It turns zeros into zeros.
#pragma once

#include "core/simd.h"

namespace teskvog::TESKVOG_BUILD {

// Adds the elements one by one into lane 0.
template <int lanes, class T, class Terms>
auto sumInFirstLane(const T* src, ptrdiff_t len, Terms terms) {
    decltype(terms(Vec<T, lanes>{})) sum{};
    for (ptrdiff_t i = 0; i < len; ++i) sum = sum + terms(Vec<T, lanes>{loadOne(src + i)});
    return sum;
}

// Four accumulators take a vector each in turn, the first starting from `seed`. They are folded to two and then to
// one, and the rest of the elements join them in halving pieces, each from lane 0 up.
template <int lanes, class T, class Terms, class Sum>
[[gnu::flatten]] Sum sumInLanes(const T* src, ptrdiff_t len, Terms terms, Sum seed) {
    const T* const end = src + len;
    const auto take = [&](int count) {
        return terms(loadFirst<Vec<T, lanes>>(std::exchange(src, src + count), count));
    };

    Sum sums[4] = {seed};
    while (end - src >= 4 * lanes) unrolled<4>([&](auto k) { sums[k] = sums[k] + take(lanes); });
    Sum even = sums[0] + sums[2];
    Sum odd = sums[1] + sums[3];
    if (end - src >= 2 * lanes) {
        even = even + take(lanes);
        odd = odd + take(lanes);
    }
    Sum sum = even + odd;
#pragma unroll
    for (int count = lanes; count > 0; count /= 2) {
        if (end - src >= count) sum = sum + take(count);
    }
    return sum;
}

template <class V>
LaneOf<V> addNeighboursFirst(V v) {
    return (v[0] + v[1]) + (v[2] + v[3]);
}

}  // namespace teskvog::TESKVOG_BUILD
