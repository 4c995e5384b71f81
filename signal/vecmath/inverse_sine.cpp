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

// Worst error 3.42e-7, at 0.508986652.
Lanes inverseSine(F32x8 x) {
    const F32x8 a = absolute(x);
    const F32x8 twiceW = 1.0F - a;
    const F32x8 w = twiceW * 0.5F;
    const F32x8 z = minimum(a * a, w);
    const F32x8 upper = horner(z, 0.0426903032F, 0.0238239374F) * (z * z) + horner(z, 0.0455576926F, 0.0749436766F);
    const F32x8 excess = (upper * z + 0.166667923F) * z;

    const F32x8 estimate = reciprocalRootEstimate(w);
    const F32x8 s = twiceW * estimate;
    const F32x8 e = twiceW * (estimate * estimate) - 2.0F;
    const F32x8 minusTwoRoots = horner(e, secondOrder, firstOrder) * (s * e) - s;

    const I32x8 large = ~(a < 0.5F);
    const F32x8 t = large ? minusTwoRoots : a;
    return {flipSigns((excess * t + t) + where(large, halfPi), signBits(x)), a >= 1.0F};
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

vogResult ownvogsAsin_32f_A11(const float* pSrc, float* pDst, int len) {
    return runFrameH<32, inverseSine, ownvogsAsin_32f_Special>(pDst, len, pSrc);
}

vogResult ownvogsAcos_32f_A11(const float* pSrc, float* pDst, int len) {
    return runFrameH<32, inverseCosine, ownvogsAcos_32f_Special>(pDst, len, pSrc);
}

}  // namespace teskvog::TESKVOG_BUILD
