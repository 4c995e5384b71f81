// The arithmetic of a scale factor f, which multiplies an exact result by 2^-f.
#pragma once

#include <algorithm>
#include <limits>

#include "core/intrinsics.h"
#include "core/precision.h"

namespace teskvog::TESKVOG_BUILD {

// From here on every sum of two unsigned 16-bit values rounds to 0, and from here down every non-zero one saturates.
inline constexpr int factorThatZeroes16u = 18;
inline constexpr int factorThatSaturates16 = -16;

// v / 2^shift, rounded half to even, for an integer or a vector of them. The shift is at least 1, and the lanes have
// room for v + 2^(shift - 1).
template <class V>
V shiftRightToEven(V v, int shift) {
    const V half = (V{} + 1) << (shift - 1);
    return (v + (half - 1) + ((v >> shift) & 1)) >> shift;
}

// v * 2^-scaleFactor, saturated, for a vector of unsigned lanes and any negative factor.
template <class V>
V scaleUpSaturated(V v, int scaleFactor) {
    using Limits = std::numeric_limits<LaneOf<V>>;
    const int shift = -std::max(scaleFactor, -Limits::digits);
    const auto largestThatFits = splat<V>(Limits::max() >> shift);
    return v << std::min(shift, Limits::digits - 1) | V(v > largestThatFits);
}

// 2^-scaleFactor, with the factor clamped so that its product with any 16-bit integer is exact.
inline double clampedScale(int scaleFactor) { return powerOfTwo<double>(-std::clamp(scaleFactor, -1008, 1022)); }

}  // namespace teskvog::TESKVOG_BUILD
