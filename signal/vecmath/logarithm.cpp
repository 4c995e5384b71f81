// log x = e log 2 + log(1 + f), with f in [-1/3, 1/3).
#include "signal/vecmath/tables/logarithm.h"

#include <cmath>

#include "signal/vecmath/approximation.h"
#include "signal/vecmath/frame.h"
#include "signal/vecmath/kernels.h"

namespace teskvog::TESKVOG_BUILD {
namespace {

// One comparison does for both ends, given the product that splitNearOne needs anyway: 3x / 2 exceeds x only if x is
// positive and finite, and it exceeds the float below 3 FLT_MIN / 2 only from FLT_MIN on.
I32x8 notPositiveNormal(F32x8 x) { return ~(x * 1.5F > maximum(x, splat<F32x8>(0x1.7ffffep-126F))); }

// Degree 4. Worst error 7.00e-4, at 1.33333337.
Lanes coarseLn(F32x8 x) {
    const auto [e, f] = splitNearOne(x);
    return {e * ln2 + lnOfOnePlus(f, -0.267846942F, 0.352845669F, -0.5F), notPositiveNormal(x)};
}

// Degree 8. Worst error 3.66e-7, at 1.33341503.
Lanes fineLn(F32x8 x) {
    const auto [e, f] = splitNearOne(x);
    const F32x8 w =
        lnOfOnePlus(f, -0.151772052F, 0.169648811F, -0.164624572F, 0.198225036F, -0.250046641F, 0.333365649F, -0.5F);
    return {e * ln2 + w, notPositiveNormal(x)};
}

// Degree 5. Worst error 5.94e-5, at 1.33334136.
Lanes coarseLog10(F32x8 x) {
    constexpr float log10Of2 = 0.30103001F;
    const auto [e, f] = splitNearOne(x);
    const F32x8 p = horner(f, 0.100466065F, -0.119593509F, 0.144034356F, -0.216831714F, 0.43430084F);
    return {p * f + e * log10Of2, notPositiveNormal(x)};
}

// Degree 9, its terms taken in pairs to shorten the chain. Worst error 1.94e-7, at 1.37177229.
Lanes fineLog10(F32x8 x) {
    constexpr TwoParts<float> log10Of2{0.30103302F, -3.02435365e-06F};
    constexpr float log10OfE = 0.434294492F;
    const auto [e, f] = splitNearOne(x);
    const F32x8 p = horner(f * f, horner(f, 0.0626901686F, -0.0668953881F), horner(f, 0.060381975F, -0.0712798163F),
                           horner(f, 0.0869361609F, -0.108608484F), horner(f, 0.144763544F, -0.217146948F));
    const F32x8 w = (p * f + log10OfE) * f + e * log10Of2.low;
    return {e * log10Of2.high + w, notPositiveNormal(x)};
}

// ---- Subnormal arguments ----

// The significand m times the factor of the nearest table row, less `centre`. Cutting m in two with the shifter `cut`
// keeps the product of its high part exact.
template <class Real>
struct TableStep {
    LogarithmRow<Real> row;
    Real high, low;
};

template <class Real>
TableStep<Real> stepByTable(Real x, const LogarithmRow<Real>* table, Real cut, Real centre) {
    constexpr Real toSixtyFourths = powerOfTwo<Real>(Encoding<Real>::fractionBits - 6) + 1;
    const Real m = withExponent(x, 0);
    const LogarithmRow<Real> row = table[bitsOf(m + toSixtyFourths) & 127];
    const Real high = (m + cut) - cut;
    return {row, row.factor * high - centre, row.factor * (m - high)};
}

float lnOfSubnormal(float x) {
    constexpr TwoParts<double> lnOf2{0.69314718055989033, 5.4979230187083712e-14};
    const double wide = x;
    const double k = exponentOf(wide);
    const auto [row, u, v] = stepByTable(wide, vogLnTable, 0x1p21, 1.0);
    const double r = u + v;
    const double p = horner(r, -0.1250214602960357, 0.14287568838521461, -0.16666666518849779, 0.19999999911565072,
                            -0.25000000000003386, 0.33333333333334386, -0.5) *
                     (r * r);
    return static_cast<float>((((p + (k * lnOf2.high + row.high)) + (k * lnOf2.low + row.low)) + u) + v);
}

// The table's factors carry 256 / ln 10, so the leading term of the series is (u + v) / 256.
float log10OfSubnormal(float x) {
    constexpr TwoParts<float> log10Of2{0.30078125F, 0.000248745666F};
    constexpr int lift = 40;
    const float normal = x * powerOfTwo<float>(lift);
    const auto k = static_cast<float>(exponentOf(normal) - lift);
    const auto [row, u, v] = stepByTable(normal, vogLog10Table, 0x1p13F, vogLog10Table[0].factor);
    const float w = horner(u + v, -2.32244151e-18F, 2.95526328e-16F, -3.83248493e-14F, 5.11313257e-12F,
                           -7.10595638e-10F, 1.05338401e-07F, -1.75672358e-05F, 0x1p-8F - 1);
    const float high = k * log10Of2.high + row.high;
    const float low = k * log10Of2.low + row.low;
    return (high + u) + (u * w + ((low + v * w) + v));
}

template <auto ofSubnormal>
vogResult specialLogarithm(const float* pX, float* pResult) {
    const float x = *pX;
    if (x == 0) {
        *pResult = -infinity;
        return vogWarnPole;
    }
    if (x < 0) {
        *pResult = defaultNan;
        return vogWarnOutOfDomain;
    }
    *pResult = std::isfinite(x) ? ofSubnormal(x) : x * x;
    return vogOk;
}

constexpr auto& ownvogsLn_32f_Special = specialLogarithm<lnOfSubnormal>;
constexpr auto& ownvogsLog10_32f_Special = specialLogarithm<log10OfSubnormal>;

}  // namespace

vogResult ownvogsLn_32f_A11(const float* pSrc, float* pDst, int len) {
    return runFrameH<32, coarseLn, ownvogsLn_32f_Special>(pDst, len, pSrc);
}

vogResult ownvogsLn_32f_A21(const float* pSrc, float* pDst, int len) {
    return runFrameH<32, fineLn, ownvogsLn_32f_Special>(pDst, len, pSrc);
}

vogResult ownvogsLog10_32f_A11(const float* pSrc, float* pDst, int len) {
    return runFrameH<32, coarseLog10, ownvogsLog10_32f_Special>(pDst, len, pSrc);
}

vogResult ownvogsLog10_32f_A21(const float* pSrc, float* pDst, int len) {
    return runFrameH<32, fineLog10, ownvogsLog10_32f_Special>(pDst, len, pSrc);
}

}  // namespace teskvog::TESKVOG_BUILD
