// Division by the elements of a vector, through the refined estimate of their reciprocals.
#include <algorithm>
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
constexpr int blockVectors = 4;
constexpr int blockLength = blockVectors * lanesOf<FloatRegister>;

constexpr int32_t quietNan = 0x7FC00000;
constexpr int32_t signallingNan = 0x7FBFFFFF;

// The dividend and the divisor, each times the estimate of the divisor's reciprocal.
template <class V>
struct Estimate {
    V quotient;
    V unity;  // near 1, but 0 for a divisor from about 2^126 on, where the estimate is 0

    [[nodiscard]] Estimate refined() const {
        const V e = 1.0F - unity;
        return {quotient + (quotient * e + quotient) * e, unity};
    }

    // 0 where the quotient is finite, else a NaN.
    [[nodiscard]] V notFinite() const { return quotient - quotient; }

    // Any other failure leaves a refined quotient that is not finite.
    [[nodiscard]] MaskOf<V> brokeDown() const { return ~(notFinite() < unity); }
};

// Whether the estimate broke down anywhere in a block, found with one test for all its vectors. The quotients are not
// added up: from FLT_MAX / 4 on their sum overflows where none of them does.
template <class V>
struct BlockCheck {
    V notFinite;
    MaskOf<V> unityBits;  // 0 in a lane where any unity is 0, and still positive where all are near 1

    static BlockCheck of(const Estimate<V>& refined) { return {refined.notFinite(), MaskOf<V>(refined.unity)}; }

    [[nodiscard]] BlockCheck with(const Estimate<V>& refined) const {
        return {notFinite + refined.notFinite(), unityBits & MaskOf<V>(refined.unity)};
    }

    // Tested through the lanes' sign bits, since anyLane would take more of the arithmetic units.
    [[nodiscard]] bool brokeDown() const { return laneBits(~(notFinite < V(unityBits))) != 0; }
};

template <class V>
Estimate<V> estimate(V dividend, V divisor) {
    const V r = reciprocalEstimate(divisor);
    return {dividend * r, divisor * r};
}

// Lane by lane: IEEE quotients where the estimate breaks down, and the values that stand for x / 0.
F32x8 carefulQuotient(F32x8 dividend, F32x8 divisor, I32x8 alsoExact, int32_t indeterminate) {
    const Estimate refined = estimate(dividend, divisor).refined();
    const I32x8 exact = refined.brokeDown() | alsoExact;
    if (!anyLane(exact)) return refined.quotient;
    const auto infinity = splat<F32x8>(INFINITY);
    const F32x8 overZero = dividend > 0 ? infinity : dividend < 0 ? -infinity : F32x8(splat<I32x8>(indeterminate));
    const I32x8 zero = divisor == 0;
    return zero ? overZero : exact ? dividend / (zero ? splat<F32x8>(1) : divisor) : refined.quotient;
}

struct VectorDividend {
    const float* elements;

    template <class V>
    [[nodiscard]] V at(ptrdiff_t i, int count = lanesOf<V>) const {
        return loadFirst<V>(elements + i, count);
    }

    [[gnu::noinline]] static F32x8 divide(F32x8 dividend, F32x8 divisor) {
        return carefulQuotient(dividend, divisor, I32x8{}, signallingNan);
    }
};

struct ConstantDividend {
    float value;

    template <class V>
    [[nodiscard]] V at(ptrdiff_t /*i*/, int /*count*/ = lanesOf<V>) const {
        return splat<V>(value);
    }

    // Here a zero divisor takes its whole group of four off the estimate.
    [[gnu::noinline]] static F32x8 divide(F32x8 dividend, F32x8 divisor) {
        const I32x8 nearZero = wholeGroups(divisor == 0);
        const F32x8 quotient = carefulQuotient(dividend, divisor, nearZero, quietNan);
        return (nearZero & nanLanes(divisor)) ? F32x8(splat<I32x8>(quietNan)) : quotient;
    }
};

// Does whole blocks from i on, short of the last, until the estimate breaks down in one. Returns where it stopped.
//
// The estimates are made one block ahead. That halves the chain of operations for which the test and the stores wait,
// and the processor can then keep all its units busy.
template <class Dividend>
ptrdiff_t divideBlocks(const float* divisors, Dividend dividend, float* dst, ptrdiff_t i, ptrdiff_t len) {
    using V = FloatRegister;
    constexpr int lanes = lanesOf<V>;
    const ptrdiff_t last = len - 2 * ptrdiff_t{blockLength};
    if (i > last) return i;
    const auto estimateAt = [=](ptrdiff_t at) {
        const Estimate rough = estimate(dividend.template at<V>(at), load<V>(divisors + at));
        return Estimate<V>{computedNow(rough.quotient), computedNow(rough.unity)};
    };
    Estimate<V> estimates[blockVectors];
    unrolled<blockVectors>([&](auto k) { estimates[k] = estimateAt(i + lanes * k); });
#pragma unroll 2
    for (; i <= last; i += blockLength) {
        const ptrdiff_t next = i + blockLength;
        V quotients[blockVectors];
        BlockCheck<V> check{};
        unrolled<blockVectors>([&](auto k) {
            const Estimate refined = std::exchange(estimates[k], estimateAt(next + lanes * k)).refined();
            quotients[k] = refined.quotient;
            check = k == 0 ? BlockCheck<V>::of(refined) : check.with(refined);
        });
        if (check.brokeDown()) break;
        unrolled<blockVectors>([&](auto k) { store(dst + i + lanes * k, quotients[k]); });
    }
    return i;
}

// What the quotients met on their way.
struct Findings {
    bool zeroDivisor = false;
    bool overflow = false;  // a quotient of finite operands beyond FLT_MAX
};

// The groups of four follow the 16-byte boundaries of dst.
template <class Dividend>
[[gnu::flatten]] Findings divideMasked(const float* divisors, Dividend dividend, float* dst, ptrdiff_t len) {
    // The estimate is tried on every divisor, and the invalid operations that this causes are not the caller's. Nor
    // are its overflows: for a quotient just below FLT_MAX the dividend times the estimate can exceed FLT_MAX.
    constexpr uint32_t masks = mxcsr::invalidMask | mxcsr::overflowMask;
    const ControlGuard guard(masks, masks, mxcsr::allFlags & ~(mxcsr::invalidFlag | mxcsr::overflowFlag));
    Findings met;
    ptrdiff_t i = 0;
    const auto divideNext = [&](int count) {
        if (len - i < count) return;
        const F32x8 divisor = loadFirst(divisors + i, count, splat<F32x8>(1));
        const F32x8 dividends = dividend.template at<F32x8>(i, count);
        const F32x8 quotient = Dividend::divide(dividends, divisor);
        met.zeroDivisor |= anyLane(divisor == 0);
        // A stored quotient beyond FLT_MAX comes from an IEEE division of the careful path, which all pass here.
        const auto finite = [](F32x8 x) { return absolute(x) <= FLT_MAX; };
        met.overflow |= anyLane(~finite(quotient) & finite(dividends) & finite(divisor) & (divisor != 0));
        storeFirst(dst + i, count, quotient);
        i += count;
    };
    if (isAligned(divisors, sizeof(float)) && isAligned(dst, sizeof(float))) {
        unrolled<3>([&](auto k) {
            if (!isAligned(dst + i, 8 << k)) divideNext(1 << k);
        });
    }
    while (len - i >= 8) {
        i = divideBlocks(divisors, dividend, dst, i, len);
        for (int k = 0; k < blockLength / 8; ++k) divideNext(8);
    }
    unrolled<3>([&](auto k) { divideNext(4 >> k); });
    return pinned(met);
}

// True when a divisor was zero. A quotient that overflows does so under the caller's settings.
template <class Dividend>
bool divideAll(const float* divisors, Dividend dividend, float* dst, ptrdiff_t len) {
    const Findings met = divideMasked(divisors, dividend, dst, len);
    if (met.overflow) raiseOverflow();
    return met.zeroDivisor;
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
