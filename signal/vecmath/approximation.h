// The reductions and evaluation schemes that several functions share.
#pragma once

#include <numbers>

#include "signal/vecmath/encoding.h"

namespace teskvog::TESKVOG_BUILD {

inline constexpr float pi = std::numbers::pi_v<float>;
inline constexpr float halfPi = pi / 2;
inline constexpr float log2e = 1.44269502F;
inline constexpr float ln2 = 0.693147182F;

// The high part ends in nine zero bits, so its product with an exponent is exact.
inline constexpr float ln2High = 0.693145752F;
inline constexpr float ln2Low = 1.42860677e-06F;

// Adding one of these pushes the fraction out of the significand, leaving round(x) in the low bits.
inline constexpr float shifter = 0x1.8p23F;
inline constexpr double doubleShifter = 0x1.8p52;

// A polynomial by Horner's rule, the highest coefficient first.
template <class V, class Leading, class Next, class... Rest>
V horner(V x, Leading leading, Next next, Rest... rest) {
    V sum = leading * x + next;
    ((sum = sum * x + rest), ...);
    return sum;
}

// For magnitudes below 2^22.
inline float nearestWhole(float x) { return (x + shifter) - shifter; }

// x = n ln 2 + rest, with n whole and |rest| at most about ln 2 / 2.
template <class V>
struct Octaves {
    V n, rest;
};

template <class V>
Octaves<V> splitIntoOctaves(V x) {
    const V n = nearestWhole(x * log2e);
    return {n, (x - n * ln2High) - n * ln2Low};
}

// A positive normal x = 2^exponent (1 + offset), with the offset in [-1/3, 1/3).
struct NearOne {
    F32x8 exponent, offset;
};

// 3x / 2 is in the next binade exactly when the significand of x is 4/3 or more, so it has the exponent that is wanted.
// The two exponent fields then differ in their last bit, and that bit turns a field of 127 into 126.
inline NearOne splitNearOne(F32x8 x) {
    constexpr uint32_t fractionAndNextBit = 2 * Encoding<float>::fractionMask + 1;
    const auto binade = F32x8(bitsOf(x * 1.5F) & bitsOf(infinity));
    const auto significand = F32x8(((bitsOf(x) ^ bitsOf(binade)) & fractionAndNextBit) ^ bitsOf(1.0F));
    return {exponentOf(binade), significand - 1.0F};
}

// ln(1 + f) = f + f^2 q(f), given the coefficients of q.
template <class... Coefficient>
F32x8 lnOfOnePlus(F32x8 f, Coefficient... coefficients) {
    return (horner(f, coefficients...) * f) * f + f;
}

}  // namespace teskvog::TESKVOG_BUILD
