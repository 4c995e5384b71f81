// The magnitude of complex vectors.
#include <cfloat>
#include <cmath>

#include "signal/vector/complex_parts.h"
#include "signal/vector/elementwise.h"
#include "signal/vector/estimates.h"
#include "signal/vector/head.h"
#include "signal/vector/memory.h"
#include "signal/vector/scale_factor.h"
#include "signal/vector/two_threads.h"

namespace teskvog::TESKVOG_BUILD {
namespace {

constexpr int shortestShared = 2048;

// ---- Single precision ----

// A sum of squares that is below `smallest` or not finite gets the correctly rounded root, and when `wholeBlock` so
// does every element of its block.
F32x8 magnitudes(ComplexParts z, float smallest, bool wholeBlock) {
    const F32x8 sum = z.re * z.re + z.im * z.im;
    const I32x8 special = ~((sum >= smallest) & (sum <= FLT_MAX));
    if (!anyLane(special)) [[likely]] {
        return refinedRoot(sum);
    }
    if (wholeBlock) return squareRoot(sum);
    // The estimate of a special sum would raise the invalid operation (0 times infinity) where the root raises nothing.
    return special ? squareRoot(sum) : refinedRoot(special ? 1 : sum);
}

// Elements one at a time up to a 16-byte boundary of dst, then blocks of 8. A destination that is not aligned to its
// elements reaches no boundary: each of its elements is taken on its own, though eight at a time.
void ownvogsMagn_32fc32f(const vogComplex32f* src, float* dst, ptrdiff_t len) {
    const bool inBlocks = isAligned(dst, sizeof(float));
    const float smallest = inBlocks ? FLT_MIN * (1 + FLT_EPSILON) : FLT_MIN;
    ptrdiff_t i = 0;
    for (const ptrdiff_t head = inBlocks ? headLength(dst, sizeof(F32x4), len) : 0; i < head; ++i) {
        storeOne(dst + i, magnitudes(loadFirstParts(src + i, 1), FLT_MIN, false)[0]);
    }
#pragma unroll 2
    for (; i + 8 <= len; i += 8) store(dst + i, magnitudes(loadParts(src + i), smallest, inBlocks));
    if (i < len) storeFirst(dst + i, len - i, magnitudes(loadFirstParts(src + i, len - i), smallest, inBlocks));
}

void ownvogsMagn_32fc32f_omp(const vogComplex32f* src, float* dst, int len) {
    shareBetweenTwo(len,
                    [=](ptrdiff_t begin, ptrdiff_t count) { ownvogsMagn_32fc32f(src + begin, dst + begin, count); });
}

// ---- 16-bit integers ----

// dst = saturated fromSum(re * re + im * im). The sum is exact; it reaches 2^31 for (-32768, -32768).
template <class FromSum>
void mapSumsOfSquares(const vogComplex16s* src, int16_t* dst, ptrdiff_t len, FromSum fromSum) {
    const auto half = [=](I16x8 z) { return fromSum(U32x4(multiplyAddPairs(z, z))); };
    mapLanes<8>(dst, len, [=](auto z) { return packSigned(half(lowHalf(z)), half(highHalf(z))); }, src);
}

// An estimate of the scaled root, truncated to t, is less than a half too large and less than 1.5 too small. The
// result is therefore t or t + 1, and comparing the sum with (t + 1/2)^2 in integers decides exactly. Both sides may
// wrap around: their difference fits 32 bits unless the result saturates anyway.
void ownvogsMagn_16sc16s_Sfs_Krnl(const vogComplex16s* src, int16_t* dst, ptrdiff_t len, int scaleFactor) {
    const float halfScale = powerOfTwo<float>(-scaleFactor - 1);
    const int sumShift = std::max(-2 * scaleFactor, 0);
    const int squareShift = std::max(2 * scaleFactor, 0);
    const uint32_t quarter = (1U << squareShift) / 4;
    const uint32_t canTie = scaleFactor > 0 ? 1 : 0;
    mapSumsOfSquares(src, dst, len, [=](U32x4 sum) {
        const F32x4 s = absolute(convert<float>(I32x4(sum)));
        const F32x4 r = reciprocalRootEstimate(maximum(s, splat<F32x4>(1)));
        const F32x4 y = s * r;
        const auto t = U32x4(truncateToInt(minimum(y * ((3.0F - r * y) * halfScale), splat<F32x4>(INT16_MAX))));
        const U32x4 halfwaySquared = ((U32x4(multiplyAddPairs(I16x8(t), I16x8(t))) + t) << squareShift) + quarter;
        const I32x4 roundsUp = I32x4((sum << sumShift) + (t & canTie) - halfwaySquared) > 0;
        return I32x4(t) - roundsUp;
    });
}

void ownvogsMagn_16sc16s_Sfs(const vogComplex16s* src, int16_t* dst, ptrdiff_t len, int scaleFactor) {
    if (scaleFactor > 16) return zeroElements(dst, len);
    if (scaleFactor == 16) return mapSumsOfSquares(src, dst, len, [](U32x4 sum) { return (sum > 1U << 30) & 1; });
    if (scaleFactor < -14) return mapSumsOfSquares(src, dst, len, [](U32x4 sum) { return (sum != 0) & INT16_MAX; });
    ownvogsMagn_16sc16s_Sfs_Krnl(src, dst, len, scaleFactor);
}

void ownvogsMagn_16sc16s_Sfs_omp(const vogComplex16s* src, int16_t* dst, int len, int scaleFactor) {
    shareBetweenTwo(len, [=](ptrdiff_t begin, ptrdiff_t count) {
        ownvogsMagn_16sc16s_Sfs(src + begin, dst + begin, count, scaleFactor);
    });
}

}  // namespace

vogResult vogsMagnitude_32fc(const vogComplex32f* pSrc, float* pDst, int len) {
    if (const vogResult error = checkVectors(len, pSrc, pDst)) return error;
    if (len < shortestShared) {
        ownvogsMagn_32fc32f(pSrc, pDst, len);
    } else {
        ownvogsMagn_32fc32f_omp(pSrc, pDst, len);
    }
    return vogOk;
}

vogResult vogsMagnitude_64fc(const vogComplex64f* pSrc, double* pDst, int len) {
    const auto magnitude = [](Vec<double, 8> z) {
        const auto squares = z * z;
        const F64x4 low = lowHalf(squares);
        const F64x4 high = highHalf(squares);
        return squareRoot(evenLanes(low, high) + oddLanes(low, high));
    };
    return checkAndMap<4>(pDst, len, magnitude, pSrc);
}

vogResult vogsMagnitude_16sc_Sfs(const vogComplex16s* pSrc, int16_t* pDst, int len, int scaleFactor) {
    if (const vogResult error = checkVectors(len, pSrc, pDst)) return error;
    if (len < shortestShared) {
        ownvogsMagn_16sc16s_Sfs(pSrc, pDst, len, scaleFactor);
    } else {
        ownvogsMagn_16sc16s_Sfs_omp(pSrc, pDst, len, scaleFactor);
    }
    return vogOk;
}

}  // namespace teskvog::TESKVOG_BUILD
