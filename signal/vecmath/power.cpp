// x^y = e^(y ln x), for a vector of exponents or for one.
#include "signal/vecmath/tables/power.h"

#include <cfloat>

#include "signal/vecmath/approximation.h"
#include "signal/vecmath/frame.h"
#include "signal/vecmath/gather.h"
#include "signal/vecmath/kernels.h"
#include "signal/vecmath/power_special.h"

namespace teskvog::TESKVOG_BUILD {
namespace {

// An infinite or NaN exponent needs no test of its own: y ln x is then never in range.
I32x8 isOrdinaryBase(F32x8 x) { return (x >= FLT_MIN) & (x < FLT_MAX); }

// ---- A11: single precision, no tables ----

// Two cubics for e^w on [-ln 2 / 2, ln 2 / 2]. The second has the smaller error, but misses 1 at 0.
F32x8 cubicThroughOne(F32x8 w) { return horner(w, 0.165419281F, 0.503705382F, 1.00011802F, 1.0F); }
F32x8 levelledCubic(F32x8 w) { return horner(w, 0.168173298F, 0.505023301F, 0.99993962F, 0.999924481F); }

// The logarithm is of degree 7, because y magnifies its error.
// Worst errors found: 3.63e-4 with the first cubic and 3.21e-4 with the second, both at 1.33336771 ^ -295.126038.
template <auto exponential>
Lanes coarsePower(F32x8 x, F32x8 y) {
    constexpr float normalLimit = 87.30078125F;
    const auto [e, f] = splitNearOne(x);
    const F32x8 p = lnOfOnePlus(f, 0.167194545F, -0.18974027F, 0.198618889F, -0.249080881F, 0.333351225F, -0.5F);
    const F32x8 t = (e * ln2High + (e * ln2Low + p)) * y;
    const F32x8 n = nearestWhole(t * log2e);
    return {exponential(t - n * ln2) * powerOfTwo(n), ~(isOrdinaryBase(x) & (absolute(t) <= normalLimit))};
}

// ---- A24: double precision, one table each way ----

// ln x = ln(1 + r) + a table entry + exponent ln 2. Here m is the significand over 1024 and the reciprocal is a whole
// number within 1 of 1 / m, so their product 1 + r is exact, and r is below 2^-9, for which three terms do.
F64x4 tableLn(F32x4 m, I32x4 reciprocal, F32x4 exponent) {
    const F64x4 r = convert<double>(m) * convert<double>(reciprocal) - 1.0;
    const F64x4 series = r + horner(r, 0.33333333333308374, -0.49999999999988803) * (r * r);
    const F64x4 lnOfRest = gather(vogPowLogTable, reciprocal - 512);
    return (series + lnOfRest) + convert<double>(exponent) * std::numbers::ln2;
}

// e^t = 2^(n/2048) 2^(f/2048), with f in [0, 1] and the last factor taken as linear.
F32x4 tableExponential(F64x4 t) {
    constexpr int stepBits = 11;
    constexpr double stepsPerUnit = 2954.639443740597;  // 2048 / ln 2
    constexpr double slope = 0.00033850805268231294;
    const F64x4 steps = t * stepsPerUnit;
    const F64x4 shifted = (steps - 0.5) + doubleShifter;
    const F64x4 f = steps - (shifted - doubleShifter);
    const auto n = Vec<uint64_t, 4>(shifted);
    const F64x4 entry = gather(vogPowExpTable, n & ((1 << stepBits) - 1));
    const F64x4 significand = entry * (f * slope) + entry;
    return convert<float>(F64x4(decltype(n)(significand) + (n >> stepBits << Encoding<double>::fractionBits)));
}

// The last conversion makes the subnormals, zeros and infinities, so results from 2^-150 to 2^150 stay on this path.
// Worst error found: 9.16e-8, at 0.998925567 ^ -81909.6016.
Lanes finePower(F32x8 x, F32x8 y) {
    constexpr double limit = 103.97210693359375;
    constexpr float halvedUpTo = 724;  // 1024 / sqrt 2: the table takes a larger significand as half of itself
    const auto m = F32x8((bitsOf(x) & Encoding<float>::fractionMask) | bitsOf(0x1p-10F));
    const I32x8 reciprocal = roundToInt(reciprocalEstimate(m));
    const F32x8 exponent = exponentOf(x) + where(convert<float>(reciprocal) <= halvedUpTo, 1);

    const F64x4 low = tableLn(lowHalf(m), lowHalf(reciprocal), lowHalf(exponent)) * convert<double>(lowHalf(y));
    const F64x4 high = tableLn(highHalf(m), highHalf(reciprocal), highHalf(exponent)) * convert<double>(highHalf(y));
    const I32x8 inRange = evenLanes(I32x8(absolute(low) < limit), I32x8(absolute(high) < limit));
    return {concat(tableExponential(low), tableExponential(high)), ~(isOrdinaryBase(x) & inRange)};
}

// ---- Small whole exponents ----

template <int exponent>
Lanes repeatedProduct(F32x8 x) {
    F32x8 product = x;
    for (int k = 1; k < exponent; ++k) product *= x;
    return {product};
}

}  // namespace

vogResult ownvogsPow_32f_A11(const float* pSrc1, const float* pSrc2, float* pDst, int len) {
    return runFrameH<32, coarsePower<cubicThroughOne>, ownvogsPow_32f_Special>(pDst, len, pSrc1, pSrc2);
}

vogResult ownvogsPow_32f_A24(const float* pSrc1, const float* pSrc2, float* pDst, int len) {
    return runFrameH<32, finePower, ownvogsPow_32f_Special>(pDst, len, pSrc1, pSrc2);
}

// The exponent is told by its bits: the exceptions are not masked yet, and comparing a signalling NaN could trap.
vogResult ownvogsPowx_32f_A11(const float* pSrc, float value, float* pDst, int len) {
    switch (bitsOf(value)) {
        case bitsOf(1.0F): return runFrameH<32, repeatedProduct<1>>(pDst, len, pSrc);
        case bitsOf(2.0F): return runFrameH<32, repeatedProduct<2>>(pDst, len, pSrc);
        case bitsOf(3.0F): return runFrameH<32, repeatedProduct<3>>(pDst, len, pSrc);
        case bitsOf(4.0F): return runFrameH<32, repeatedProduct<4>>(pDst, len, pSrc);
        default: return runFrameH<32, coarsePower<levelledCubic>, ownvogsPowx_32f_Special>(pDst, len, pSrc, value);
    }
}

vogResult ownvogsPowx_32f_A24(const float* pSrc, float value, float* pDst, int len) {
    switch (bitsOf(value)) {
        case bitsOf(1.0F): return runFrameH<32, repeatedProduct<1>>(pDst, len, pSrc);
        case bitsOf(2.0F): return runFrameH<32, repeatedProduct<2>>(pDst, len, pSrc);
        default: return runFrameH<32, finePower, ownvogsPowx_32f_Special>(pDst, len, pSrc, value);
    }
}

}  // namespace teskvog::TESKVOG_BUILD
