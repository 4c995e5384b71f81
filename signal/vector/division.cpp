// Division by the elements of a vector, through the refined estimate of their reciprocals.
#include <cmath>

#include "core/addresses.h"
#include "core/checks.h"
#include "core/control_register.h"
#include "core/routines.h"
#include "signal/vector/estimates.h"
#include "signal/vector/two_threads.h"

namespace teskvog::TESKVOG_BUILD {
namespace {

constexpr int shortestShared = 4096;
constexpr int blockVectors = 8;
constexpr int blockLength = blockVectors * lanesOf<F32x8>;

constexpr int32_t quietNan = 0x7FC00000;
constexpr int32_t signallingNan = 0x7FBFFFFF;

struct Refined {
    F32x8 quotient;
    F32x8 unity;  // the divisor times its estimate: near 1, but 0 from about 2^126 on, where the estimate is 0

    // Any other failure leaves a quotient that is not finite, and so a difference that is a NaN.
    [[nodiscard]] I32x8 brokeDown() const { return ~(quotient - quotient < unity); }

    // Breaks down wherever either does, so that one test serves a whole block.
    [[nodiscard]] Refined mergedWith(Refined other) const {
        return {quotient + other.quotient, F32x8(I32x8(unity) & I32x8(other.unity))};
    }
};

Refined refine(F32x8 dividend, F32x8 divisor) {
    const F32x8 r = reciprocalEstimate(divisor);
    const F32x8 unity = divisor * r;
    const F32x8 e = 1.0F - unity;
    const F32x8 q = dividend * r;
    return {q + (q * e + q) * e, unity};
}

// Lane by lane: IEEE quotients where the estimate breaks down, and the values that stand for x / 0.
F32x8 carefulQuotient(F32x8 dividend, F32x8 divisor, I32x8 alsoExact, int32_t indeterminate) {
    const Refined refined = refine(dividend, divisor);
    const I32x8 exact = refined.brokeDown() | alsoExact;
    if (!anyLane(exact)) return refined.quotient;
    const auto infinity = splat<F32x8>(INFINITY);
    const F32x8 overZero = dividend > 0 ? infinity : dividend < 0 ? -infinity : F32x8(splat<I32x8>(indeterminate));
    const I32x8 zero = divisor == 0;
    return zero ? overZero : exact ? dividend / (zero ? splat<F32x8>(1) : divisor) : refined.quotient;
}

struct VectorDividend {
    const float* elements;

    [[nodiscard]] F32x8 at(ptrdiff_t i, int count) const { return loadFirst<F32x8>(elements + i, count); }

    [[gnu::noinline]] static F32x8 divide(F32x8 dividend, F32x8 divisor) {
        return carefulQuotient(dividend, divisor, I32x8{}, signallingNan);
    }
};

struct ConstantDividend {
    float value;

    [[nodiscard]] F32x8 at(ptrdiff_t /*i*/, int /*count*/) const { return splat<F32x8>(value); }

    // Here a zero divisor takes its whole group of four off the estimate.
    [[gnu::noinline]] static F32x8 divide(F32x8 dividend, F32x8 divisor) {
        const I32x8 nearZero = wholeGroups(divisor == 0);
        const F32x8 quotient = carefulQuotient(dividend, divisor, nearZero, quietNan);
        return (nearZero & nanLanes(divisor)) ? F32x8(splat<I32x8>(quietNan)) : quotient;
    }
};

// Does whole blocks from i on until the estimate breaks down in one, and returns where it stopped.
template <class Dividend>
ptrdiff_t divideBlocks(const float* divisors, Dividend dividend, float* dst, ptrdiff_t i, ptrdiff_t len) {
    for (; i + blockLength <= len; i += blockLength) {
        F32x8 quotients[blockVectors];
        Refined merged{};
        unrolled<blockVectors>([&](auto k) {
            const Refined refined = refine(dividend.at(i + 8 * k, 8), load<F32x8>(divisors + i + 8 * k));
            quotients[k] = refined.quotient;
            merged = k == 0 ? refined : merged.mergedWith(refined);
        });
        if (anyLane(merged.brokeDown())) break;
        unrolled<blockVectors>([&](auto k) { store(dst + i + 8 * k, quotients[k]); });
    }
    return i;
}

// The groups of four follow the 16-byte boundaries of dst. True when a divisor was zero.
template <class Dividend>
[[gnu::flatten]] bool divideAll(const float* divisors, Dividend dividend, float* dst, ptrdiff_t len) {
    // The estimate is tried on every divisor, and the invalid operations that this causes are not the caller's.
    const ControlGuard guard(mxcsr::invalidMask, mxcsr::invalidMask, mxcsr::allFlags & ~mxcsr::invalidFlag);
    bool metZero = false;
    ptrdiff_t i = 0;
    const auto divideNext = [&](int count) {
        if (len - i < count) return;
        const F32x8 divisor = loadFirst(divisors + i, count, splat<F32x8>(1));
        metZero |= anyLane(divisor == 0);
        storeFirst(dst + i, count, Dividend::divide(dividend.at(i, count), divisor));
        i += count;
    };
    if (isAligned(divisors, sizeof(float)) && isAligned(dst, sizeof(float))) {
        unrolled<3>([&](auto k) {
            if (!isAligned(dst + i, 8 << k)) divideNext(1 << k);
        });
    }
    while (len - i >= 8) {
        i = divideBlocks(divisors, dividend, dst, i, len);
        for (int k = 0; k < blockVectors; ++k) divideNext(8);
    }
    unrolled<3>([&](auto k) { divideNext(4 >> k); });
    return pinned(metZero);
}

bool ownvogsDiv_32f(const float* divisors, const float* dividends, float* dst, ptrdiff_t len) {
    return divideAll(divisors, VectorDividend{dividends}, dst, len);
}

bool ownvogsDivCRev_32f(const float* divisors, float dividend, float* dst, ptrdiff_t len) {
    return divideAll(divisors, ConstantDividend{dividend}, dst, len);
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
