// The bits of floating-point numbers.
#pragma once

#include <limits>

#include "core/intrinsics.h"
#include "core/precision.h"

namespace teskvog::TESKVOG_BUILD {

inline constexpr float infinity = std::numeric_limits<float>::infinity();

// What the processor makes of 0 / 0. The compiler, given that division, would choose the other sign.
inline constexpr float defaultNan = bitCast<float>(0xFFC00000U);

template <class Real>
constexpr auto bitsOf(Real x) {
    return bitCast<typename Encoding<Real>::Bits>(x);
}

inline U32x8 bitsOf(F32x8 x) { return U32x8(x); }

// The unbiased exponent field.
template <class Real>
int exponentOf(Real x) {
    using E = Encoding<Real>;
    return static_cast<int>(bitsOf(x) << 1 >> (E::fractionBits + 1)) - E::bias;
}

// The significand of x times 2^exponent, which must be a normal number.
template <class Real>
constexpr Real withExponent(Real x, int exponent) {
    using E = Encoding<Real>;
    return bitCast<Real>((bitsOf(x) & E::fractionMask) | typename E::Bits(exponent + E::bias) << E::fractionBits);
}

// 2^(n + offset) for a whole n; the sum runs from -126 to 127, and -127 gives 0. The exponent field is put in place by
// a product and a conversion, because AVX cannot shift eight lanes.
inline F32x8 powerOfTwo(F32x8 n, float offset = 0) { return F32x8(roundToInt(n * 0x1p23F + (127 + offset) * 0x1p23F)); }

// The unbiased exponent field, by the way back.
inline F32x8 exponentOf(F32x8 x) { return convert<float>(I32x8(bitsOf(x) & bitsOf(infinity))) * 0x1p-23F - 127.0F; }

// v where the mask is set, +0 elsewhere.
inline F32x8 where(I32x8 mask, F32x8 v) { return F32x8(mask & I32x8(v)); }
inline F32x8 where(I32x8 mask, float value) { return where(mask, splat<F32x8>(value)); }

// Sets the sign bit of v in the lanes where x has it.
inline F32x8 withSignOf(F32x8 x, F32x8 v) { return F32x8(bitsOf(v) | bitsOf(signBits(x))); }

}  // namespace teskvog::TESKVOG_BUILD
