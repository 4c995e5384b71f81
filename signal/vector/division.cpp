// Division by the elements of a vector, through the refined estimate of their reciprocals.
#include <cmath>

#include "signal/vector/elementwise.h"
#include "signal/vector/estimates.h"
#include "signal/vector/two_threads.h"

namespace teskvog::TESKVOG_BUILD {
namespace {

constexpr int shortestShared = 4096;

constexpr int32_t quietNan = 0x7FC00000;
constexpr int32_t signallingNan = 0x7FBFFFFF;

// The estimate is 0 or infinite for a divisor that is zero, subnormal, infinite or from about 2^126 on.
I32x8 hasNoReciprocal(F32x8 divisor) {
    const F32x8 r = reciprocalEstimate(divisor);
    return r + r == r;
}

F32x8 refinedQuotient(F32x8 dividend, F32x8 divisor) {
    const F32x8 r = reciprocalEstimate(divisor);
    const F32x8 e = 1.0F - divisor * r;
    const F32x8 q = dividend * r;
    return q + (q * e + q) * e;
}

// Whether a refined quotient is a NaN, or so near to FLT_MAX that a step of it may have overflowed.
I32x8 isSuspect(F32x8 quotient) { return ~(absolute(quotient) < 0x1.FF8p127F); }

// The rare block: IEEE quotients where the estimate breaks down, and the values that stand for x / 0.
F32x8 carefulQuotient(F32x8 dividend, F32x8 divisor, I32x8 alsoExact, int32_t indeterminate) {
    const auto one = splat<F32x8>(1);
    const auto infinity = splat<F32x8>(INFINITY);
    const I32x8 zero = divisor == 0;
    const I32x8 unusable = hasNoReciprocal(divisor);
    const F32x8 refined = refinedQuotient(dividend, unusable ? one : divisor);
    const F32x8 quotient = (unusable | isSuspect(refined) | alsoExact) ? dividend / (zero ? one : divisor) : refined;
    const F32x8 overZero = dividend > 0 ? infinity : dividend < 0 ? -infinity : F32x8(splat<I32x8>(indeterminate));
    return zero ? overZero : quotient;
}

[[gnu::noinline, gnu::cold]] F32x8 carefulDiv(F32x8 dividend, F32x8 divisor, bool& metZero) {
    metZero |= anyLane(divisor == 0);
    return carefulQuotient(dividend, divisor, I32x8{}, signallingNan);
}

// Here a zero divisor takes its whole group of four off the estimate.
[[gnu::noinline, gnu::cold]] F32x8 carefulDivCRev(F32x8 dividend, F32x8 divisor, bool& metZero) {
    const I32x8 nearZero = wholeGroups(divisor == 0);
    metZero |= anyLane(nearZero);
    const F32x8 quotient = carefulQuotient(dividend, divisor, nearZero, quietNan);
    return (nearZero & (divisor != divisor)) ? F32x8(splat<I32x8>(quietNan)) : quotient;
}

// The divisors are tested first, so that a zero among them raises no invalid operation.
template <auto careful>
F32x8 divide(F32x8 dividend, F32x8 divisor, bool& metZero) {
    if (!anyLane(hasNoReciprocal(divisor))) {
        const F32x8 quotient = refinedQuotient(dividend, divisor);
        if (!anyLane(isSuspect(quotient))) return quotient;
    }
    return careful(dividend, divisor, metZero);
}

bool ownvogsDiv_32f(const float* divisors, const float* dividends, float* dst, ptrdiff_t len) {
    bool metZero = false;
    mapLanes(dst, len, [&](F32x8 a, F32x8 d) { return divide<carefulDiv>(a, d, metZero); }, dividends, divisors);
    return metZero;
}

[[gnu::flatten]] bool ownvogsDivCRev_32f(const float* divisors, float dividend, float* dst, ptrdiff_t len) {
    bool metZero = false;
    ptrdiff_t i = 0;
    const auto divideNext = [&](ptrdiff_t count) {
        if (len - i < count) return;
        const F32x8 d = loadFirst(divisors + i, count, splat<F32x8>(1));
        storeFirst(dst + i, count, divide<carefulDivCRev>(splat<F32x8>(dividend), d, metZero));
        i += count;
    };
    if (isAligned(divisors, sizeof(float)) && isAligned(dst, sizeof(float))) {
        if (!isAligned(dst, 8)) divideNext(1);
        if (!isAligned(dst + i, 16)) divideNext(2);
    }
    while (len - i >= 8) divideNext(8);
    for (const int count : {4, 2, 1}) divideNext(count);
    return metZero;
}

bool ownvogsDiv_32f_omp(const float* divisors, const float* dividends, float* dst, int len) {
    return eitherShareReports(len, [=](ptrdiff_t begin, ptrdiff_t count) {
        return ownvogsDiv_32f(divisors + begin, dividends + begin, dst + begin, count);
    });
}

bool ownvogsDivCRev_32f_omp(const float* divisors, float dividend, float* dst, int len) {
    return eitherShareReports(len, [=](ptrdiff_t begin, ptrdiff_t count) {
        return ownvogsDivCRev_32f(divisors + begin, dividend, dst + begin, count);
    });
}

}  // namespace

vogResult vogsDiv_32f(const float* pSrc1, const float* pSrc2, float* pDst, int len) {
    if (const vogResult error = checkVectors(len, pSrc1, pSrc2, pDst)) return error;
    const bool metZero =
        len < shortestShared ? ownvogsDiv_32f(pSrc1, pSrc2, pDst, len) : ownvogsDiv_32f_omp(pSrc1, pSrc2, pDst, len);
    return metZero ? vogWarnZeroDivisor : vogOk;
}

vogResult vogsDivCRev_32f(const float* pSrc, float* pDst, int len, float val) {
    if (const vogResult error = checkVectors(len, pSrc, pDst)) return error;
    const bool metZero =
        len < shortestShared ? ownvogsDivCRev_32f(pSrc, val, pDst, len) : ownvogsDivCRev_32f_omp(pSrc, val, pDst, len);
    return metZero ? vogWarnZeroDivisor : vogOk;
}

vogResult vogsDivCRev_32f_I(float* pSrcDst, int len, float val) { return vogsDivCRev_32f(pSrcDst, pSrcDst, len, val); }

}  // namespace teskvog::TESKVOG_BUILD
