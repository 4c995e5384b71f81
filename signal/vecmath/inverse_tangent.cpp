// Inverse tangent of one and of two arguments. A slope beyond 1 is turned over: atan t = pi/2 + atan(-1/t).
#include "signal/vecmath/tables/inverse_tangent.h"

#include <cmath>

#include "signal/vecmath/approximation.h"
#include "signal/vecmath/frame.h"
#include "signal/vecmath/kernels.h"

namespace teskvog::TESKVOG_BUILD {
namespace {

// -1 / x, by one Newton step from the estimate.
F32x8 negatedReciprocal(F32x8 x) {
    const F32x8 estimate = reciprocalEstimate(x);
    return (x * estimate - 2.0F) * estimate;
}

// An odd polynomial of degree 7 on [-1, 1], as two short chains. Worst error 2.25e-4, at 0.698780358.
F32x8 angleOfSlope(F32x8 t) {
    const F32x8 square = t * t;
    const F32x8 fourth = square * square;
    return (horner(fourth, -0.043525815F, -0.325505346F) * square + horner(fourth, 0.154571936F, 0.999775231F)) * t;
}

// The sign goes in last, so that a NaN keeps its own whichever way the compiler orders operands.
Lanes inverseTangent(F32x8 x) {
    const F32x8 a = absolute(x);
    const I32x8 direct = a <= 1.0F;
    const F32x8 angle = angleOfSlope(direct ? a : negatedReciprocal(a)) + where(~direct, halfPi);
    return {withSignOf(x, angle), a == infinity};
}

// For an infinity.
vogResult ownvogsAtan_32f_Special(const float* pX, float* pResult) {
    *pResult = std::copysign(halfPi, *pX);
    return vogOk;
}

Lanes angleOfPoint(F32x8 y, F32x8 x) {
    const I32x8 shallow = absolute(y) < absolute(x);
    const F32x8 smaller = minimum(absolute(y), absolute(x));  // NaN if x is
    const F32x8 larger = maximum(absolute(x), absolute(y));   // NaN if y is
    const F32x8 slope = flipSigns(smaller, where(shallow, -0.0F)) * negatedReciprocal(larger);
    const F32x8 inFirstQuadrant = angleOfSlope(slope) + where(~shallow, halfPi);
    const F32x8 inUpperHalf = withSignOf(x, inFirstQuadrant) + where(x <= 0.0F, pi);
    return {withSignOf(y, inUpperHalf), ~((smaller >= 0x1p-125F) & (larger < 0x1p123F))};
}

// atan t for t in [0, 1], to double precision: a step of at most 1/8 from the nearest quarter.
double preciseAngleOfSlope(double t) {
    const int quarters = static_cast<int>(8 * t + 1) / 2;
    const double anchor = quarters / 4.0;
    const double r = (t - anchor) / (1 + anchor * t);
    const double p = horner(r * r, -0.06313688776899645, 0.07683539769703819, -0.0909079559611586, 0.11111110301985087,
                            -0.1428571428262597, 0.19999999999994408, -0.3333333333333333);
    return vogAtanTable[quarters] + (r + r * (r * r) * p);
}

// For coordinates that are not negative. Two zeros lie on the x axis, two infinities on the diagonal.
double preciseFirstQuadrant(double y, double x) {
    if (y == 0) return 0;
    if (y == x) return std::numbers::pi / 4;
    return y < x ? preciseAngleOfSlope(y / x) : std::numbers::pi / 2 - preciseAngleOfSlope(x / y);
}

vogResult ownvogsAtan2_32f_Special(const float* pY, const float* pX, float* pResult) {
    const float y = *pY;
    const float x = *pX;
    if (std::isnan(y) || std::isnan(x)) {
        *pResult = std::isnan(y) ? y + y : x + x;
        return vogOk;
    }
    const double angle = preciseFirstQuadrant(std::fabs(y), std::fabs(x));
    *pResult = std::copysign(static_cast<float>(std::signbit(x) ? std::numbers::pi - angle : angle), y);
    return vogOk;
}

}  // namespace

vogResult ownvogsAtan_32f_A11(const float* pSrc, float* pDst, int len) {
    return runFrameH<32, inverseTangent, ownvogsAtan_32f_Special>(pDst, len, pSrc);
}

vogResult ownvogsAtan2_32f_A11(const float* pSrc1, const float* pSrc2, float* pDst, int len) {
    return runFrameH<32, angleOfPoint, ownvogsAtan2_32f_Special>(pDst, len, pSrc1, pSrc2);
}

}  // namespace teskvog::TESKVOG_BUILD
