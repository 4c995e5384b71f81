// Element-wise floating-point arithmetic.
#include <bit>
#include <cfloat>
#include <cmath>

#include "signal/vector/elementwise.h"
#include "signal/vector/memory.h"

namespace teskvog::TESKVOG_BUILD {
namespace {

constexpr auto sum = [](auto a, auto b) { return a + b; };
constexpr auto difference = [](auto a, auto b) { return a - b; };
constexpr auto product = [](auto a, auto b) { return a * b; };

void ownvogsAbs_32f(const float* src, float* dst, int len) {
    mapLanes(dst, len, [](F32x8 x) { return absolute(x); }, src);
}

void ownvogsAbs_32s(const int32_t* src, int32_t* dst, int len) {
    const auto saturatedAbsolute = [](I32x4 x) {
        // All ones in a negative lane, else 0. Flipping by it and subtracting it negates just the
        // negative lanes. The lanes are unsigned so that INT32_MIN wraps to the magnitude
        // 0x80000000.
        const auto sign = U32x4(x >> 31);
        const U32x4 magnitude = (U32x4(x) ^ sign) - sign;
        // Subtracting the top bit turns 0x80000000 into 0x7FFFFFFF, so INT32_MIN yields INT32_MAX;
        // for -5 the magnitude is 5, its top bit is 0 and nothing changes.
        return I32x4(magnitude - (magnitude >> 31));  // only 2^31 has the top bit
    };
    mapLanes<4>(dst, len, saturatedAbsolute, src);
}

// Takes the reciprocal of the divisor as `factor`, so the loop multiplies instead of dividing.
// With offset 2 and factor 0.25, an x of 10 gives (10 - 2) * 0.25 = 2.
template <class Real>
void shiftAndScale(Real offset, Real factor, const Real* src, Real* dst, int len) {
    mapLanes(dst, len, [=](auto x) { return (x - offset) * factor; }, src);
}

constexpr auto& ownvogsNormalize_32f = shiftAndScale<float>;
constexpr auto& ownvogsNormalize_64f = shiftAndScale<double>;

}  // namespace

vogResult vogsAdd_32f(const float* pSrc1, const float* pSrc2, float* pDst, int len) {
    return checkAndMap(pDst, len, sum, pSrc1, pSrc2);
}

// The first source is the one subtracted: the operands are swapped, so 3 in pSrc1 and 10 in pSrc2
// give 7.
vogResult vogsSub_32f(const float* pSrc1, const float* pSrc2, float* pDst, int len) {
    return checkAndMap(pDst, len, difference, pSrc2, pSrc1);
}

vogResult vogsMul_32f(const float* pSrc1, const float* pSrc2, float* pDst, int len) {
    return checkAndMap(pDst, len, product, pSrc1, pSrc2);
}

vogResult vogsAdd_32f_I(const float* pSrc, float* pSrcDst, int len) { return vogsAdd_32f(pSrcDst, pSrc, pSrcDst, len); }
vogResult vogsSub_32f_I(const float* pSrc, float* pSrcDst, int len) { return vogsSub_32f(pSrc, pSrcDst, pSrcDst, len); }
vogResult vogsMul_32f_I(const float* pSrc, float* pSrcDst, int len) { return vogsMul_32f(pSrcDst, pSrc, pSrcDst, len); }

vogResult vogsMul_64f_I(const double* pSrc, double* pSrcDst, int len) {
    return checkAndMap(pSrcDst, len, product, pSrcDst, pSrc);
}

// Each F64x4 holds two complex values, so `product`, which works lane by lane, would not do here.
vogResult vogsMul_64fc(const vogComplex64f* pSrc1, const vogComplex64f* pSrc2, vogComplex64f* pDst, int len) {
    return checkAndMap(pDst, len, [](F64x4 a, F64x4 b) { return multiplyComplex(a, b); }, pSrc1, pSrc2);
}

vogResult vogsAddC_32f(const float* pSrc, float* pDst, int len, float val) {
    // Not only a shortcut: in the default rounding -0 + 0 is +0, while the copy keeps -0. In
    // place, copyBytes sees equal pointers and writes nothing.
    if (val == 0) return ownvogsCopy_32f(pSrc, pDst, len);
    return checkAndMap(pDst, len, [val](auto x) { return x + val; }, pSrc);
}

vogResult vogsAddC_32f_I(float* pSrcDst, int len, float val) { return vogsAddC_32f(pSrcDst, pSrcDst, len, val); }

vogResult vogsAddC_64f_I(double* pSrcDst, int len, double val) {
    // Nothing would change in place, but the arguments are still checked, as they are for other
    // values.
    if (val == 0) return checkVectors(len, pSrcDst);
    return checkAndMap(pSrcDst, len, [val](auto x) { return x + val; }, pSrcDst);
}

vogResult vogsSubC_32f(const float* pSrc, float* pDst, int len, float val) {
    if (val == 0) return vogsCopy_32f(pSrc, pDst, len);
    return checkAndMap(pDst, len, [val](auto x) { return x - val; }, pSrc);
}

vogResult vogsSubC_32f_I(float* pSrcDst, int len, float val) { return vogsSubC_32f(pSrcDst, pSrcDst, len, val); }

// Has no shortcut for 0, since 0 - x still negates.
vogResult vogsSubCRev_32f(const float* pSrc, float* pDst, int len, float val) {
    return checkAndMap(pDst, len, [val](auto x) { return val - x; }, pSrc);
}

vogResult vogsMulC_32f(const float* pSrc, float* pDst, int len, float val) {
    // Checked before the shortcuts, because vogsZero_32f is given pDst alone and could not report
    // a bad pSrc.
    if (const vogResult error = checkVectors(len, pSrc, pDst)) return error;
    if (val == 0) return vogsZero_32f(pDst, len);
    if (val == 1) return vogsCopy_32f(pSrc, pDst, len);
    mapLanes(pDst, len, [val](auto x) { return x * val; }, pSrc);
    return vogOk;
}

vogResult vogsMulC_32f_I(float* pSrcDst, int len, float val) { return vogsMulC_32f(pSrcDst, pSrcDst, len, val); }

vogResult vogsMulC_64f_I(double* pSrcDst, int len, double val) {
    if (val == 0) return vogsZero_64f(pSrcDst, len);
    if (val == 1) return checkVectors(len, pSrcDst);
    return checkAndMap(pSrcDst, len, [val](auto x) { return x * val; }, pSrcDst);
}

vogResult vogsDivC_32f(const float* pSrc, float* pDst, int len, float val) {
    // 1 / 2^-128 is 2^128, just beyond FLT_MAX, so from here down the reciprocal would be
    // infinite. Dividing stays finite where the quotient is: 2^-10 / 2^-130 is 2^120.
    constexpr float largestWithoutReciprocal = 0x1p-128F;
    if (const vogResult error = checkVectors(len, pSrc, pDst)) return error;
    // Comes before any store, so pDst is left as it was.
    if (val == 0) return vogErrZeroDivisor;
    // Compared as bits, which order magnitudes as the values do: comparing a float with a subnormal one raises the
    // denormal exception. A NaN lies above.
    const auto magnitudeBits = [](float x) { return std::bit_cast<uint32_t>(x) & ~std::bit_cast<uint32_t>(-0.0F); };
    // Rounds twice, once for 1 / val and once for the product, so a result can differ from x / val
    // in the last place. An infinite val has the reciprocal 0 and ends in vogsZero_32f.
    if (magnitudeBits(val) > magnitudeBits(largestWithoutReciprocal)) return vogsMulC_32f(pSrc, pDst, len, 1 / val);
    mapLanes(pDst, len, [val](auto x) { return x / val; }, pSrc);
    return vogOk;
}

vogResult vogsDivC_32f_I(float* pSrcDst, int len, float val) { return vogsDivC_32f(pSrcDst, pSrcDst, len, val); }

vogResult vogsNormalize_32f(const float* pSrc, float* pDst, int len, float vSub, float vDiv) {
    if (const vogResult error = checkVectors(len, pSrc, pDst)) return error;
    // Refuses subnormal divisors along with 0, which keeps 1 / vDiv finite: at FLT_MIN it is
    // 2^126. A NaN fails the comparison and is let through, so the results are NaN.
    if (std::fabs(vDiv) < FLT_MIN) return vogErrZeroDivisor;
    ownvogsNormalize_32f(vSub, 1 / vDiv, pSrc, pDst, len);
    return vogOk;
}

vogResult vogsNormalize_64f(const double* pSrc, double* pDst, int len, double vSub, double vDiv) {
    if (const vogResult error = checkVectors(len, pSrc, pDst)) return error;
    // The same rule in double precision, where 1 / DBL_MIN is 2^1022.
    if (std::fabs(vDiv) < DBL_MIN) return vogErrZeroDivisor;
    ownvogsNormalize_64f(vSub, 1 / vDiv, pSrc, pDst, len);
    return vogOk;
}

vogResult vogsSqr_32f_I(float* pSrcDst, int len) {
    return checkAndMap(pSrcDst, len, [](auto x) { return x * x; }, pSrcDst);
}

vogResult vogsAbs_32f(const float* pSrc, float* pDst, int len) {
    if (const vogResult error = checkVectors(len, pSrc, pDst)) return error;
    ownvogsAbs_32f(pSrc, pDst, len);
    return vogOk;
}

vogResult vogsAbs_32f_I(float* pSrcDst, int len) { return vogsAbs_32f(pSrcDst, pSrcDst, len); }

vogResult vogsAbs_32s_I(int32_t* pSrcDst, int len) {
    if (const vogResult error = checkVectors(len, pSrcDst)) return error;
    ownvogsAbs_32s(pSrcDst, pSrcDst, len);
    return vogOk;
}

}  // namespace teskvog::TESKVOG_BUILD
