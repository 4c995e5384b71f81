// The element-wise square root.
#include <cfloat>

#include "core/checks.h"
#include "core/control_register.h"
#include "core/routines.h"
#include "signal/vector/estimates.h"
#include "signal/vector/head.h"
#include "signal/vector/two_threads.h"

namespace teskvog::TESKVOG_BUILD {
namespace {

constexpr int shortestShared = 4096;
constexpr int blockVectors = 4;
constexpr int blockLength = blockVectors * lanesOf<F32x8>;

// Correctly rounded roots. True when an element was negative.
bool exactRoots(const float* src, float* dst, ptrdiff_t len) {
    I32x4 negative{};
    const auto roots = [&](F32x4 x) {
        negative |= x < 0;
        return squareRoot(x);
    };
    ptrdiff_t i = 0;
    for (; i + 4 <= len; i += 4) store(dst + i, roots(load<F32x4>(src + i)));
    for (; i < len; ++i) storeOne(dst + i, roots(F32x4{loadOne(src + i)})[0]);
    return anyLane(negative);
}

// Writes nothing and returns false unless all elements of the block are positive normal numbers.
bool tryRefinedRoots(const float* src, float* dst) {
    F32x8 roots[blockVectors];
    unrolled<blockVectors>([&](auto k) { roots[k] = refinedRoot(load<F32x8>(src + 8 * k)); });
    // Any other element has left a NaN or an infinity, after which the sum is not finite either.
    if (anyLane(~(absolute((roots[0] + roots[1]) + (roots[2] + roots[3])) <= FLT_MAX))) return false;
    unrolled<blockVectors>([&](auto k) { store(dst + 8 * k, roots[k]); });
    return true;
}

bool ownvogsSqrt_32f(const float* src, float* dst, ptrdiff_t len) {
    // The estimate is tried on every value, and the invalid operations that this causes are not the caller's.
    const ControlGuard guard(mxcsr::allMasks, mxcsr::allMasks,
                             mxcsr::allFlags & ~(mxcsr::invalidFlag | mxcsr::divideByZeroFlag));
    ptrdiff_t i = headLength(dst, sizeof(F32x8), len);
    bool metNegative = exactRoots(src, dst, i);
    for (; i + blockLength <= len; i += blockLength) {
        if (!tryRefinedRoots(src + i, dst + i)) [[unlikely]] {
            metNegative |= exactRoots(src + i, dst + i, blockLength);
        }
    }
    metNegative |= exactRoots(src + i, dst + i, len - i);
    return pinned(metNegative);
}

bool ownvogsSqrt_32f_omp(const float* src, float* dst, int len) {
    return eitherShareReports(
        len, [=](ptrdiff_t begin, ptrdiff_t count) { return ownvogsSqrt_32f(src + begin, dst + begin, count); });
}

}  // namespace

vogResult vogsSqrt_32f(const float* pSrc, float* pDst, int len) {
    if (const vogResult error = checkVectors(len, pSrc, pDst)) return error;
    const bool metNegative =
        len < shortestShared ? ownvogsSqrt_32f(pSrc, pDst, len) : ownvogsSqrt_32f_omp(pSrc, pDst, len);
    return metNegative ? vogWarnRootOfNegative : vogOk;
}

}  // namespace teskvog::TESKVOG_BUILD
