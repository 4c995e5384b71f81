// e^x = 2^n e^r, with n the whole number nearest to x / ln 2.
#include <cmath>

#include "signal/vecmath/approximation.h"
#include "signal/vecmath/frame.h"
#include "signal/vecmath/kernels.h"

namespace teskvog::TESKVOG_BUILD {
namespace {

constexpr float normalLimit = 87.3365402F;  // -ln 2^-126
constexpr float overflowLimit = 88.7228317F;
constexpr float zeroLimit = -103.972076F;

I32x8 beyondNormalLimit(F32x8 x) { return ~(absolute(x) <= normalLimit); }

// A cubic for 2^r on [-1/2, 1/2]. Worst error 1.83e-4, at 79.3653717.
Lanes cubicExponential(F32x8 x) {
    const F32x8 octaves = x * log2e;
    const F32x8 n = nearestWhole(octaves);
    return {powerOfTwo(n) * horner(octaves - n, 0.0555040054F, 0.242028862F, 0.693178296F, 1.0F), beyondNormalLimit(x)};
}

// A quintic for e^r on [-ln 2 / 2, ln 2 / 2]. Worst error 2.48e-7, at -5.89163828.
Lanes quinticExponential(F32x8 x) {
    const auto [n, r] = splitIntoOctaves(x);
    const F32x8 p = horner(r, 0.00829171948F, 0.0418735221F, 0.166674316F, 0.49999392F, 0.999999881F, 1.0F);
    return {powerOfTwo(n) * p, beyondNormalLimit(x)};
}

// Near the ends of the range 2^n is no normal float, so it is applied in two steps of which only the last rounds.
float exponentialNearLimits(float x) {
    const auto [n, r] = splitIntoOctaves(x);
    const float p = horner(r, 0.00838111248F, 0.0419175252F, 0.166663259F, 0.499988705F, 1.00000012F, 1.00000012F);
    const int lastStep = x < 0 ? -60 : 1;
    return (p * powerOfTwo<float>(static_cast<int>(n) - lastStep)) * powerOfTwo<float>(lastStep);
}

vogResult ownvogsExp_32f_Special(const float* pX, float* pResult) {
    const float x = *pX;
    if (!std::isfinite(x)) {
        *pResult = x < 0 ? 0 : x * x;
        return vogOk;
    }
    if (x > overflowLimit) {
        *pResult = infinity;
        return vogWarnResultOverflow;
    }
    *pResult = x < zeroLimit ? 0 : exponentialNearLimits(x);
    return x < -normalLimit ? vogWarnResultUnderflow : vogOk;
}

}  // namespace

vogResult ownvogsExp_32f_A11(const float* pSrc, float* pDst, int len) {
    return runFrameH<32, cubicExponential, ownvogsExp_32f_Special>(pDst, len, pSrc);
}

vogResult ownvogsExp_32f_A21(const float* pSrc, float* pDst, int len) {
    return runFrameH<32, quinticExponential, ownvogsExp_32f_Special>(pDst, len, pSrc);
}

}  // namespace teskvog::TESKVOG_BUILD
