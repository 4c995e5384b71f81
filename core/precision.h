// For code that is written once over float and double.
#pragma once

#include <limits>

#include "core/simd.h"

namespace teskvog::TESKVOG_BUILD {

// The one of two named routines, tables or constants that is meant for Real.
template <class Real, class Single, class Double>
constexpr auto& byPrecision(Single& for32f, Double& for64f) {
    if constexpr (std::is_same_v<Real, float>) {
        return for32f;
    } else {
        return for64f;
    }
}

// The layout of the bits.
template <class Real>
struct Encoding {
    using Bits = std::conditional_t<sizeof(Real) == 4, uint32_t, uint64_t>;
    static constexpr int fractionBits = std::numeric_limits<Real>::digits - 1;
    static constexpr int bias = std::numeric_limits<Real>::max_exponent - 1;
    static constexpr Bits fractionMask = (Bits{1} << fractionBits) - 1;
};

// 2^exponent. One step below the normal exponents gives 0, and one step above them infinity.
template <class Real>
constexpr Real powerOfTwo(int exponent) {
    using E = Encoding<Real>;
    return bitCast<Real>(static_cast<typename E::Bits>(exponent + E::bias) << E::fractionBits);
}

}  // namespace teskvog::TESKVOG_BUILD
