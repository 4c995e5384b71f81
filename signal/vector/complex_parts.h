// Eight complex values, taken apart.
#pragma once

#include "core/halves.h"
#include "teskvog/types.h"

namespace teskvog::TESKVOG_BUILD {

struct ComplexParts {
    F32x8 re, im;
};

// The loads put each value into the half where it ends up, because AVX shuffles cheaply only within halves.
inline ComplexParts loadParts(const vogComplex32f* src) {
    const F32x8 a = concat(load<F32x4>(src), load<F32x4>(src + 4));
    const F32x8 b = concat(load<F32x4>(src + 2), load<F32x4>(src + 6));
    return {unzip<0>(a, b), unzip<1>(a, b)};
}

// Fewer than eight. The spare lanes hold (1, 1), which is no special value to any routine.
inline ComplexParts loadFirstParts(const vogComplex32f* src, size_t count) {
    const auto padded = loadFirst(src, 2 * count, splat<Vec<float, 16>>(1));
    return {evenLanes(lowHalf(padded), highHalf(padded)), oddLanes(lowHalf(padded), highHalf(padded))};
}

}  // namespace teskvog::TESKVOG_BUILD
