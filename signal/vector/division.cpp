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

// Below this, a dividend may be subnormal, an IEEE quotient may be tiny and a step of the refinement subnormal.
constexpr float leastOrdinary = 0x1p-100F;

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

// Whether two arrays of len floats share an element.
inline bool rangesMeet(const float* a, const float* b, ptrdiff_t len) {
    const auto start = [](const float* p) { return reinterpret_cast<uintptr_t>(p); };
    const auto bytes = static_cast<uintptr_t>(len) * sizeof(float);
    return start(a) < start(b) + bytes && start(b) < start(a) + bytes;
}

struct VectorDividend {
    const float* elements;

    [[nodiscard]] bool overlaps(const float* dst, ptrdiff_t len) const { return rangesMeet(elements, dst, len); }
    [[nodiscard]] static bool ordinary() { return true; }  // each is looked at where it is used

    [[nodiscard]] bool anySubnormal(ptrdiff_t len) const {
        const auto subnormal = [](F32x8 x) { return (absolute(x) < FLT_MIN) & (x != 0); };
        for (ptrdiff_t i = 0; i < len; i += 8) {
            if (anyLane(subnormal(at<F32x8>(i, static_cast<int>(std::min<ptrdiff_t>(len - i, 8)))))) return true;
        }
        return false;
    }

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

    [[nodiscard]] static bool overlaps(const float* /*dst*/, ptrdiff_t /*len*/) { return false; }
    [[nodiscard]] bool ordinary() const { return std::abs(value) >= leastOrdinary && std::abs(value) <= FLT_MAX; }
    [[nodiscard]] static bool anySubnormal(ptrdiff_t /*len*/) { return false; }  // then not ordinary

    // Lanes past `count` hold 0, as those of a vector of dividends do, whose quotients by the padding raise nothing.
    template <class V>
    [[nodiscard]] V at(ptrdiff_t /*i*/, int count = lanesOf<V>) const {
        const V all = splat<V>(value);
        return count == lanesOf<V> ? all : loadFirst<V>(&all, count);
    }

    // Here a zero divisor takes its whole group of four off the estimate.
    [[gnu::noinline]] static F32x8 divide(F32x8 dividend, F32x8 divisor) {
        const I32x8 nearZero = wholeGroups(divisor == 0);
        const F32x8 quotient = carefulQuotient(dividend, divisor, nearZero, quietNan);
        return (nearZero & nanLanes(divisor)) ? F32x8(splat<I32x8>(quietNan)) : quotient;
    }
};

// The exceptions that IEEE division of the same operands raises, but the invalid operation and division by zero, which
// these divisions never raise.
struct Earned {
    bool denormal = false;  // an operand was subnormal
    bool overflow = false;  // a quotient of finite operands beyond FLT_MAX
    bool tiny = false;      // one below FLT_MIN, but not 0
    bool rounded = false;   // one that was also rounded

    Earned& operator|=(const Earned& other) {
        denormal |= other.denormal;
        overflow |= other.overflow;
        tiny |= other.tiny;
        rounded |= other.rounded;
        return *this;
    }

    // Under the caller's settings.
    void raise() const {
        if (denormal) raiseDenormal();
        if (overflow) raiseOverflow();
        if (tiny) raiseUnderflow(rounded);
    }
};

// Whether any lane could earn an exception: one whose divisor, or whose dividend or quotient beside a dividend other
// than 0, lies outside the ordinary magnitudes.
inline bool mayEarn(F32x8 dividend, F32x8 divisor, F32x8 quotient) {
    const auto unusual = [](F32x8 x) { return ~((absolute(x) >= leastOrdinary) & (absolute(x) <= FLT_MAX)); };
    return anyLane(((unusual(dividend) | unusual(quotient)) & (dividend != 0)) | (unusual(divisor) & (divisor != 0)));
}

// In double precision the quotient of two floats is neither subnormal nor beyond the range, and rounding it to a float
// gives the IEEE quotient. The processor tells overflow and tininess after rounding to 24 bits with an unbounded
// exponent, which here is a rounding at 2^64 times or 2^-64 times the value.
[[gnu::noinline]] Earned earnedBy(F32x8 dividend, F32x8 divisor) {
    const auto subnormal = [](F32x8 x) { return (absolute(x) < FLT_MIN) & (x != 0); };
    const auto finite = [](F32x8 x) { return absolute(x) <= FLT_MAX; };
    const I32x8 nan = nanLanes(dividend) | nanLanes(divisor);
    const I32x8 divided = finite(dividend) & finite(divisor) & (divisor != 0);
    const F32x8 a = divided ? dividend : 0;
    const F32x8 d = divided ? divisor : 1;
    Earned earned{.denormal = anyLane(~nan & (divisor != 0) & (subnormal(dividend) | subnormal(divisor)))};
    const auto roundedAt = [](F64x4 x, double scale) { return convert<double>(convert<float>(x * scale)) / scale; };
    for (const auto& [aHalf, dHalf] : {std::pair(lowHalf(a), lowHalf(d)), std::pair(highHalf(a), highHalf(d))}) {
        const F64x4 exact = convert<double>(aHalf) / convert<double>(dHalf);
        const auto tiny = I64x4((exact != 0) & (absolute(roundedAt(exact, 0x1p64)) < FLT_MIN));
        earned.overflow |= anyLane(I64x4(absolute(roundedAt(exact, 0x1p-64)) > FLT_MAX));
        earned.tiny |= anyLane(tiny);
        earned.rounded |= anyLane(tiny & I64x4(convert<double>(convert<float>(exact)) != exact));
    }
    return earned;
}

// Every lane's exceptions, found again from operands that are still there, and from the quotients.
template <class Dividend>
[[gnu::noinline]] Earned earnedOver(const float* divisors, Dividend dividend, const float* quotients, ptrdiff_t len) {
    Earned earned;
    for (ptrdiff_t i = 0; i < len; i += 8) {
        const auto count = static_cast<int>(std::min<ptrdiff_t>(len - i, 8));
        const F32x8 divisor = loadFirst(divisors + i, count, splat<F32x8>(1));
        const F32x8 dividends = dividend.template at<F32x8>(i, count);
        if (mayEarn(dividends, divisor, loadFirst<F32x8>(quotients + i, count))) earned |= earnedBy(dividends, divisor);
    }
    return earned;
}

// What earns the denormal, overflow or underflow exception also raises one of them in the steps of the estimate.
constexpr uint32_t tellingFlags = mxcsr::denormalFlag | mxcsr::overflowFlag | mxcsr::underflowFlag;

// Does whole blocks from i on, short of the last, until the estimate breaks down in one. Returns where it stopped.
//
// The estimates are made one block ahead. That halves the chain of operations for which the test and the stores wait,
// and the processor can then keep all its units busy.
//
// In place, the operands of a block are gone once its quotients are stored, so the exceptions that they earn must be
// found before: there a block also takes the careful way where a quotient, or a dividend that is overwritten, is below
// leastOrdinary, or 0. Divisors of that size break the estimate down anyway.
enum class Overwritten { nothing, divisors, dividends };

template <Overwritten overwritten, class Dividend>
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
        V smallest{};
        BlockCheck<V> check{};
        unrolled<blockVectors>([&](auto k) {
            const Estimate refined = std::exchange(estimates[k], estimateAt(next + lanes * k)).refined();
            quotients[k] = refined.quotient;
            check = k == 0 ? BlockCheck<V>::of(refined) : check.with(refined);
            if constexpr (overwritten != Overwritten::nothing) {
                V magnitude = absolute(refined.quotient);
                if constexpr (overwritten == Overwritten::dividends) {
                    magnitude = minimum(magnitude, absolute(dividend.template at<V>(i + lanes * k)));
                }
                smallest = k == 0 ? magnitude : minimum(magnitude, smallest);
            }
        });
        if (check.brokeDown() || (overwritten != Overwritten::nothing && anyLane(smallest < leastOrdinary))) break;
        unrolled<blockVectors>([&](auto k) { store(dst + i + lanes * k, quotients[k]); });
    }
    return i;
}

// What the quotients met on their way.
struct Findings {
    bool zeroDivisor = false;
    Earned earned;
};

// The groups of four follow the 16-byte boundaries of dst.
template <class Dividend>
[[gnu::flatten]] Findings divideMasked(const float* divisors, Dividend dividend, float* dst, ptrdiff_t len) {
    // The estimate is tried on every divisor, and the exceptions of its steps are not the caller's. It causes invalid
    // operations; the dividend times the estimate can exceed FLT_MAX for a quotient just below; and the correction of
    // a quotient below about 2^-102 can be subnormal. The exceptions that the quotients earn are raised afterwards.
    //
    // What earns the denormal, overflow or underflow exception also raises one of them here, so that the flags, cleared
    // at the start, tell when the operands need a closer look. In place, each block's quotients are looked at before
    // they are stored, and only dividends that are kept are looked at afterwards. The one exception is a quotient just
    // below FLT_MIN whose estimate is FLT_MIN and whose unity is exactly 1: there nothing is subnormal, and its
    // underflow goes unseen.
    const ControlGuard guard(mxcsr::allMasks | tellingFlags, mxcsr::allMasks, mxcsr::precisionFlag);
    const bool overwritesDividends = dividend.overlaps(dst, len);
    const bool inPlace = overwritesDividends || rangesMeet(divisors, dst, len);
    Findings met;
    ptrdiff_t i = 0;
    const auto divideNext = [&](int count) {
        if (len - i < count) return;
        const F32x8 divisor = loadFirst(divisors + i, count, splat<F32x8>(1));
        const F32x8 dividends = dividend.template at<F32x8>(i, count);
        const F32x8 quotient = Dividend::divide(dividends, divisor);
        met.zeroDivisor |= anyLane(divisor == 0);
        if (mayEarn(dividends, divisor, quotient)) [[unlikely]] {
            met.earned |= earnedBy(dividends, divisor);
        }
        storeFirst(dst + i, count, quotient);
        i += count;
    };
    if (isAligned(divisors, sizeof(float)) && isAligned(dst, sizeof(float))) {
        unrolled<3>([&](auto k) {
            if (!isAligned(dst + i, 8 << k)) divideNext(1 << k);
        });
    }
    while (len - i >= 8) {
        if (overwritesDividends) {
            i = divideBlocks<Overwritten::dividends>(divisors, dividend, dst, i, len);
        } else if (!inPlace) {
            i = divideBlocks<Overwritten::nothing>(divisors, dividend, dst, i, len);
        } else if (dividend.ordinary()) {
            i = divideBlocks<Overwritten::divisors>(divisors, dividend, dst, i, len);
        }
        for (int k = 0; k < blockLength / 8; ++k) divideNext(8);
    }
    unrolled<3>([&](auto k) { divideNext(4 >> k); });
    if (readControlRegister() & tellingFlags) [[unlikely]] {
        if (!inPlace) {
            met.earned |= earnedOver(divisors, dividend, dst, len);
        } else if (!overwritesDividends) {
            // The quotients were looked at before they were stored, and a subnormal divisor breaks the estimate down.
            met.earned.denormal |= dividend.anySubnormal(len);
        }
    }
    return pinned(met);
}

// True when a divisor was zero.
template <class Dividend>
bool divideAll(const float* divisors, Dividend dividend, float* dst, ptrdiff_t len) {
    const Findings met = divideMasked(divisors, dividend, dst, len);
    met.earned.raise();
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
