// Inverse sine and cosine. Below 1/2 a polynomial in x^2 serves; from there on the same polynomial in w = (1 - |x|) / 2
// does, since asin |x| = pi/2 - 2 asin sqrt w.
#include <cmath>

#include "signal/vecmath/approximation.h"
#include "signal/vecmath/frame.h"
#include "signal/vecmath/kernels.h"

namespace teskvog::TESKVOG_BUILD {
namespace {

// The refinements of the square root are s (1 - e/4 + 3 e^2/32), with the coefficients nudged by a few last places.
constexpr float firstOrder = 0.25000003F;
constexpr float secondOrder = -0.0937500298F;

// Multiplications are the bottleneck here. Carrying w and the polynomial's argument z four times too large turns one of
// them into an addition, and changes no rounding.
// Worst error 3.42e-7, at 0.508986652.
Lanes inverseSine(F32x8 x) {
    const F32x8 a = absolute(x);
    const F32x8 fourW = 2.0F - (a + a);
    const F32x8 fourZ = minimum((a + a) * (a + a), fourW);
    const F32x8 upper = horner(fourZ, 0.0426903032F / 1024, 0.0238239374F / 256) * (fourZ * fourZ) +
                        horner(fourZ, 0.0455576926F / 64, 0.0749436766F / 16);
    const F32x8 excess = (upper * fourZ + 0.166667923F / 4) * fourZ;

    const F32x8 estimate = reciprocalRootEstimate(fourW);
    const F32x8 s = fourW * estimate;
    const F32x8 halfE = fourW * (estimate * estimate) - 1.0F;
    const F32x8 minusTwoRoots = horner(halfE, 4 * secondOrder, 2 * firstOrder) * (s * halfE) - s;

    const I32x8 large = ~(a < 0.5F);
    const F32x8 t = large ? minusTwoRoots : a;
    const auto fromOneOn = I32x8(s);  // there s is defaultNan, whose sign bit is set
    return {flipSigns((excess * t + t) + where(large, halfPi), signBits(x)), fromOneOn};
}

// Worst error 3.20e-5, at 0.999992013.
Lanes inverseCosine(F32x8 x) {
    const F32x8 a = absolute(x);
    const F32x8 twiceW = 1.0F - a;
    const F32x8 w = twiceW * 0.5F;
    const F32x8 z = minimum(a * a, w);
    const I32x8 small = z < w;

    const F32x8 estimate = reciprocalRootEstimate(w);
    const F32x8 s = twiceW * estimate;
    const F32x8 twoRoots = s - firstOrder * (s * (s * estimate - 2.0F));

    const F32x8 t = small ? -a : twoRoots;
    const F32x8 series = horner(z, 0.0960820764F, 0.164515287F, 3.18006023e-05F) * t + t;
    const F32x8 base = small ? splat<F32x8>(halfPi) : where(x < z, pi);
    return {base + flipSigns(series, signBits(x)), a >= 1.0F};
}

// For |x| from 1 on.
vogResult atEndOfDomain(float x, float atMinusOne, float atOne, float* pResult) {
    if (std::fabs(x) > 1) {
        *pResult = defaultNan;
        return vogWarnOutOfDomain;
    }
    *pResult = x < 0 ? atMinusOne : atOne;
    return vogOk;
}

vogResult ownvogsAsin_32f_Special(const float* pX, float* pResult) {
    return atEndOfDomain(*pX, -halfPi, halfPi, pResult);
}
vogResult ownvogsAcos_32f_Special(const float* pX, float* pResult) { return atEndOfDomain(*pX, pi, 0, pResult); }

}  // namespace

// Three vectors a block: a fourth would not fit the registers.
vogResult ownvogsAsin_32f_A11(const float* pSrc, float* pDst, int len) {
    return runFrameH<24, inverseSine, ownvogsAsin_32f_Special>(pDst, len, pSrc);
}

vogResult ownvogsAcos_32f_A11(const float* pSrc, float* pDst, int len) {
    return runFrameH<32, inverseCosine, ownvogsAcos_32f_Special>(pDst, len, pSrc);
}

}  // namespace teskvog::TESKVOG_BUILD
