// Sine, cosine and tangent. Each has a fast path, which subtracts multiples of pi in three parts, and a path for large
// arguments, which reduces exactly and expands around the nearest of 256 points a turn.
#include <cmath>

#include "signal/vecmath/approximation.h"
#include "signal/vecmath/frame.h"
#include "signal/vecmath/gather.h"
#include "signal/vecmath/kernels.h"
#include "signal/vecmath/tables/sine.h"
#include "signal/vecmath/tables/tangent.h"
#include "signal/vecmath/trig_reduction.h"

namespace teskvog::TESKVOG_BUILD {
namespace {

constexpr float inversePi = 0.318309873F;

// x - n pi / divisor. The first two parts of pi have 8 and 11 bits, so their products are exact up to the limits below.
template <int divisor>
F32x8 subtractMultiple(F32x8 x, F32x8 n) {
    constexpr float parts[] = {3.140625F / divisor, 9.67502594e-04F / divisor, 1.50995803e-07F / divisor};
    return ((x - n * parts[0]) - n * parts[1]) - n * parts[2];
}

constexpr float sineLimit = 10000;
constexpr float tangentLimit = 8256;

// Whether a sum with the shifter holds an odd number. The bits that are kept spell 2^23 or 2^23 + 1.
I32x8 holdsOdd(F32x8 shifted) { return F32x8(bitsOf(shifted) & bitsOf(0x1p23F + 1)) != 0x1p23F; }

I32x8 notFinite(F32x8 x) { return ~(absolute(x) < infinity); }

// For an infinity or a NaN.
vogResult specialAngle(const float* pX, float* pResult) {
    const float x = *pX;
    *pResult = std::isinf(x) ? defaultNan : x * x;
    return std::isinf(x) ? vogWarnOutOfDomain : vogOk;
}

constexpr auto& ownvogsSin_32f_Special = specialAngle;
constexpr auto& ownvogsCos_32f_Special = specialAngle;
constexpr auto& ownvogsTan_32f_Special = specialAngle;

// ---- Sine and cosine ----

// An odd quintic on [-pi/2, pi/2].
F32x8 sineOfRest(F32x8 r) {
    const F32x8 square = r * r;
    return (horner(square, 0.00765654491F, -0.166129187F) * square) * r + r;
}

// Worst error 1.39e-4, at 9740.50879.
Lanes fastSine(F32x8 x) {
    const F32x8 a = absolute(x);
    const F32x8 shifted = a * inversePi + shifter;
    const F32x8 r = subtractMultiple<1>(a, shifted - shifter);
    return {flipSigns(sineOfRest(r), signBits(F32x8(I32x8(x) ^ holdsOdd(shifted)))), a > sineLimit};
}

// sin(x + pi/2), where the rounded sum only chooses the multiple. Worst error 1.41e-4, at 9738.93848.
Lanes fastCosine(F32x8 x) {
    const F32x8 shifted = (x + halfPi) * inversePi + shifter;
    const F32x8 r = subtractMultiple<1>(x, (shifted - shifter) - 0.5F);
    const auto signOfOdd = F32x8(bitsOf(shifted) << 31);
    return {sineOfRest(flipSigns(r, signOfOdd)), absolute(x) > sineLimit};
}

// g(point + r) = g(point) cos r + g'(point) sin r, keeping the rounding errors of the leading terms.
// Worst error 6.32e-8, at 1.52684704e27.
template <const SineRow* table>
Lanes sineFromTable(F32x8 x) {
    const auto [point, r, rLow] = ownvogsTrigReduce_32f(x);
    const auto [slopeRest, value, valueLow, slopeStep] = gatherFields(table, point, &SineRow::slopeRest);

    const F32x8 stepped = value + r * slopeStep;
    const F32x8 leading = slopeRest * r + stepped;
    const F32x8 error = ((stepped - leading) + slopeRest * r) + ((value - stepped) + r * slopeStep);

    const F32x8 square = r * r;
    const F32x8 sineLessRest = (horner(square, 0.00833329186F, -0.166666672F) * square) * r;
    const F32x8 cosineLessOne = horner(square, 0.0416664928F, -0.5F) * square;
    const F32x8 slope = (slopeRest + slopeStep) - r * value;
    return {leading + ((cosineLessOne * value + (rLow * slope + valueLow)) + (sineLessRest * slope + error)),
            notFinite(x)};
}

// ---- Tangent ----

// tan r = P / Q on [-pi/4, pi/4], and -Q / P a quarter turn on. Nearly all the error is that of the
// reciprocal estimate. Worst error 3.16e-4, at 14.2868719.
Lanes fastTangent(F32x8 x) {
    const F32x8 a = absolute(x);
    const F32x8 shifted = a * (2 * inversePi) + shifter;
    const F32x8 r = subtractMultiple<2>(a, shifted - shifter);
    const F32x8 square = r * r;
    const F32x8 p = horner(square, -0.0958017707F, 1.0F) * r;
    const F32x8 q = horner(square, 0.00971685816F, -0.42913577F, 1.0F);

    const I32x8 odd = holdsOdd(shifted);
    const F32x8 quotient = (odd ? q : p) * reciprocalEstimate(odd ? p : q);
    return {flipSigns(quotient, signBits(F32x8(I32x8(x) ^ odd))), a > tangentLimit};
}

// A quartic, and near a pole the pole's own term, by one Newton step from the estimate.
// Worst error 3.62e-7, at 12353.5391.
Lanes tangentFromTable(F32x8 x) {
    const ReducedAngle angle = ownvogsTrigReduce_32f(x);
    const auto fieldsFrom = [&](float TangentRow::* first) {
        return gatherFields(vogTanTable, angle.point % 128, first);
    };
    const auto [pole, poleLow, poleWeight, constant] = fieldsFrom(&TangentRow::pole);
    const F32x8 slopeStep = fieldsFrom(&TangentRow::slopeStep)[0];
    const auto [slopeRest, square, cube, fourth] = fieldsFrom(&TangentRow::slopeRest);
    const F32x8 y = angle.rest + angle.restLow;

    const F32x8 toPole = pole - y;
    const F32x8 estimate = reciprocalEstimate(toPole);
    const F32x8 weighted = estimate * poleWeight;
    const F32x8 poleTerm = weighted * (1.0F - toPole * estimate) + weighted;
    const F32x8 curve = (fourth * y + cube) * (y * y) + (square * y + slopeRest);
    return {(y * curve + (slopeStep * y + constant)) + poleTerm, notFinite(x)};
}

}  // namespace

vogResult ownvogsSin_32f_A11(const float* pSrc, float* pDst, int len) {
    return runFrameB<32, fastSine, sineFromTable<vogSinTable>, ownvogsSin_32f_Special>(pDst, len, pSrc);
}

vogResult ownvogsCos_32f_A11(const float* pSrc, float* pDst, int len) {
    return runFrameB<32, fastCosine, sineFromTable<vogCosTable>, ownvogsCos_32f_Special>(pDst, len, pSrc);
}

vogResult ownvogsTan_32f_A11(const float* pSrc, float* pDst, int len) {
    return runFrameB<16, fastTangent, tangentFromTable, ownvogsTan_32f_Special>(pDst, len, pSrc);
}

}  // namespace teskvog::TESKVOG_BUILD
