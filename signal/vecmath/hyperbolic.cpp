// Hyperbolic sine, cosine and tangent.
#include "signal/vecmath/tables/hyperbolic.h"

#include <cmath>

#include "signal/vecmath/approximation.h"
#include "signal/vecmath/frame.h"
#include "signal/vecmath/gather.h"
#include "signal/vecmath/kernels.h"

namespace teskvog::TESKVOG_BUILD {
namespace {

// ---- Sine and cosine ----

constexpr float vectorLimit = 87.3365326F;
constexpr float overflowLimit = 89.4159927F;

// a = n ln 2 + r with |r| at most ln 2 / 2, and the two functions at n ln 2, which are sums of powers of two.
struct Anchor {
    F32x8 r, sinh, cosh;
};

Anchor nearestAnchor(F32x8 a) {
    const auto [n, r] = splitIntoOctaves(a);
    const F32x8 rising = powerOfTwo(n, -1);
    const F32x8 falling = powerOfTwo(-n, -1);
    return {r, rising - falling, rising + falling};
}

// value cosh r + slope sinh r, which is the addition theorem of either function.
F32x8 stepFromAnchor(F32x8 r, F32x8 value, F32x8 slope) {
    const F32x8 square = r * r;
    const F32x8 even = horner(square, 0.0421481915F, 0.499963254F);
    const F32x8 odd = horner(square, 0.168751448F, 0.999935687F);
    return r * ((even * value) * r + odd * slope) + value;
}

// Worst error 8.03e-5, at 0.34662056.
Lanes hyperbolicSine(F32x8 x) {
    const F32x8 a = absolute(x);
    const Anchor anchor = nearestAnchor(a);
    return {withSignOf(x, stepFromAnchor(anchor.r, anchor.sinh, anchor.cosh)), ~(a <= vectorLimit)};
}

// Worst error 3.21e-5, at 7.97126389.
Lanes hyperbolicCosine(F32x8 x) {
    const F32x8 a = absolute(x);
    const Anchor anchor = nearestAnchor(a);
    return {stepFromAnchor(anchor.r, anchor.cosh, anchor.sinh), ~(a < vectorLimit)};
}

// e^a / 2 = 2^(m/64 - 1) e^w. Beyond the vector limit e^-a adds nothing to either function.
double halfExponential(double a) {
    constexpr double stepsPerUnit = 92.332482616893657;
    constexpr TwoParts<double> step{0.010830424696223417, 2.5728046223276691e-14};  // ln 2 / 64
    const double shifted = a * stepsPerUnit + doubleShifter;
    const double steps = shifted - doubleShifter;
    const double w = (a - steps * step.high) - steps * step.low;
    const double q =
        horner(w, 0.0013888870459233254, 0.0083333419951404971, 0.041666666666770519, 0.16666666666657881, 0.5);
    const double expMinusOne = (q * w) * w + w;

    const auto m = static_cast<int32_t>(bitsOf(shifted));
    const auto [high, low] = vogExp2FracTable[m % 64];
    return ((expMinusOne * high + low) + high) * powerOfTwo<double>(m / 64 - 1);
}

vogResult ownvogsCosh_32f_Special(const float* pX, float* pResult) {
    const float x = *pX;
    if (!std::isfinite(x)) {
        *pResult = x * x;
        return vogOk;
    }
    if (std::fabs(x) >= overflowLimit) {
        *pResult = infinity;
        return vogWarnResultOverflow;
    }
    *pResult = static_cast<float>(halfExponential(std::fabs(x)));
    return vogOk;
}

vogResult ownvogsSinh_32f_Special(const float* pX, float* pResult) {
    const vogResult status = ownvogsCosh_32f_Special(pX, pResult);
    *pResult = std::copysign(*pResult, *pX);
    return status;
}

// ---- Tangent ----

F32x4 cubicOfRow(U32x4 row, F32x4 a) {
    const auto [constant, slope] = gatherFields(vogTanhTable, row, &CubicRow::constant);
    const auto [square, cube] = gatherFields(vogTanhTable, row, &CubicRow::square);
    return convert<float>(horner(convert<double>(a), cube, square, slope, constant));
}

// A cubic in double precision for each sixteenth of a binade. Worst error 6.70e-8, at 0.00782430731.
Lanes hyperbolicTangent(F32x8 x) {
    constexpr float inFirstRow = 0x1.fp-6F;
    constexpr float inLastRow = 10;
    constexpr int bitsWithinRow = 19;
    // The last row is the constant 1, which an infinity would spoil. A NaN passes this minimum, but not the maximum.
    const F32x8 a = minimum(splat<F32x8>(inLastRow), absolute(x));
    const U32x8 row = (bitsOf(maximum(a, splat<F32x8>(inFirstRow))) - bitsOf(inFirstRow)) >> bitsWithinRow;
    return {withSignOf(x, concat(cubicOfRow(lowHalf(row), lowHalf(a)), cubicOfRow(highHalf(row), highHalf(a))))};
}

}  // namespace

vogResult ownvogsSinh_32f_A11(const float* pSrc, float* pDst, int len) {
    return runFrameH<32, hyperbolicSine, ownvogsSinh_32f_Special>(pDst, len, pSrc);
}

vogResult ownvogsCosh_32f_A11(const float* pSrc, float* pDst, int len) {
    return runFrameH<32, hyperbolicCosine, ownvogsCosh_32f_Special>(pDst, len, pSrc);
}

vogResult ownvogsTanh_32f_A11(const float* pSrc, float* pDst, int len) {
    return runFrameH<32, hyperbolicTangent>(pDst, len, pSrc);
}

}  // namespace teskvog::TESKVOG_BUILD
