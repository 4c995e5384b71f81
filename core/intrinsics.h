// The vector operations that need an intrinsic. Only here does the text of the two builds differ.
#pragma once

#include <immintrin.h>

#include "core/simd.h"

namespace teskvog::TESKVOG_BUILD {

// ---- 128 bits: the same SSE2 instruction in both builds ----

// Twelve good bits: the relative error is at most 1.5 * 2^-12, and the exact value depends on the processor.
inline F32x4 reciprocalEstimate(F32x4 v) { return _mm_rcp_ps(v); }
inline F32x4 reciprocalRootEstimate(F32x4 v) { return _mm_rsqrt_ps(v); }

inline F32x4 squareRoot(F32x4 v) { return _mm_sqrt_ps(v); }
inline F64x2 squareRoot(F64x2 v) { return _mm_sqrt_pd(v); }

// roundToInt follows the rounding mode. Both give INT32_MIN for a NaN and for a value out of range.
inline I32x4 roundToInt(F32x4 v) { return I32x4(_mm_cvtps_epi32(v)); }
inline I32x4 truncateToInt(F32x4 v) { return I32x4(_mm_cvttps_epi32(v)); }

// The lanes of both operands, saturated to the narrower type.
inline I16x8 packSigned(I32x4 low, I32x4 high) { return I16x8(_mm_packs_epi32(__m128i(low), __m128i(high))); }
inline I16x8 packSigned(I32x8 v) { return packSigned(lowHalf(v), highHalf(v)); }
inline U8x16 packUnsigned(I16x8 low, I16x8 high) { return U8x16(_mm_packus_epi16(__m128i(low), __m128i(high))); }

inline U8x16 addSaturated(U8x16 a, U8x16 b) { return U8x16(_mm_adds_epu8(__m128i(a), __m128i(b))); }
inline I16x8 addSaturated(I16x8 a, I16x8 b) { return I16x8(_mm_adds_epi16(__m128i(a), __m128i(b))); }
inline U16x8 addSaturated(U16x8 a, U16x8 b) { return U16x8(_mm_adds_epu16(__m128i(a), __m128i(b))); }
inline I16x8 subtractSaturated(I16x8 a, I16x8 b) { return I16x8(_mm_subs_epi16(__m128i(a), __m128i(b))); }
inline U16x8 subtractSaturated(U16x8 a, U16x8 b) { return U16x8(_mm_subs_epu16(__m128i(a), __m128i(b))); }

// (a + b + 1) / 2, without overflow.
inline U8x16 averageRoundingUp(U8x16 a, U8x16 b) { return U8x16(_mm_avg_epu8(__m128i(a), __m128i(b))); }
inline U16x8 averageRoundingUp(U16x8 a, U16x8 b) { return U16x8(_mm_avg_epu16(__m128i(a), __m128i(b))); }

// The upper 16 bits of each product.
inline I16x8 multiplyHigh(I16x8 a, I16x8 b) { return I16x8(_mm_mulhi_epi16(__m128i(a), __m128i(b))); }

// Lane i is a[2i] * b[2i] + a[2i + 1] * b[2i + 1].
inline I32x4 multiplyAddPairs(I16x8 a, I16x8 b) { return I32x4(_mm_madd_epi16(__m128i(a), __m128i(b))); }

// Bit i is the top bit of lane i.
inline unsigned laneBits(I8x16 mask) { return _mm_movemask_epi8(__m128i(mask)); }
inline unsigned laneBits(I16x8 mask) { return _mm_movemask_epi8(_mm_packs_epi16(__m128i(mask), __m128i{})); }
inline unsigned laneBits(I32x4 mask) { return _mm_movemask_ps(F32x4(mask)); }
inline unsigned laneBits(I64x2 mask) { return _mm_movemask_pd(F64x2(mask)); }

// ---- 256 bits: one AVX instruction, or the above on each half ----

#ifdef __AVX__

inline F32x8 reciprocalEstimate(F32x8 v) { return _mm256_rcp_ps(v); }
inline F32x8 reciprocalRootEstimate(F32x8 v) { return _mm256_rsqrt_ps(v); }
inline F32x8 squareRoot(F32x8 v) { return _mm256_sqrt_ps(v); }
inline F64x4 squareRoot(F64x4 v) { return _mm256_sqrt_pd(v); }
inline I32x8 roundToInt(F32x8 v) { return I32x8(_mm256_cvtps_epi32(v)); }
inline I32x4 roundToInt(F64x4 v) { return I32x4(_mm256_cvtpd_epi32(v)); }
inline I32x8 truncateToInt(F32x8 v) { return I32x8(_mm256_cvttps_epi32(v)); }
inline I32x4 truncateToInt(F64x4 v) { return I32x4(_mm256_cvttpd_epi32(v)); }
inline unsigned laneBits(I32x8 mask) { return _mm256_movemask_ps(F32x8(mask)); }
inline unsigned laneBits(I64x4 mask) { return _mm256_movemask_pd(F64x4(mask)); }
inline bool anyLane(I32x8 mask) { return !_mm256_testz_ps(F32x8(mask), F32x8(mask)); }

#else

inline F32x8 reciprocalEstimate(F32x8 v) {
    return concat(reciprocalEstimate(lowHalf(v)), reciprocalEstimate(highHalf(v)));
}
inline F32x8 reciprocalRootEstimate(F32x8 v) {
    return concat(reciprocalRootEstimate(lowHalf(v)), reciprocalRootEstimate(highHalf(v)));
}
inline F32x8 squareRoot(F32x8 v) { return concat(squareRoot(lowHalf(v)), squareRoot(highHalf(v))); }
inline F64x4 squareRoot(F64x4 v) { return concat(squareRoot(lowHalf(v)), squareRoot(highHalf(v))); }
inline I32x8 roundToInt(F32x8 v) { return concat(roundToInt(lowHalf(v)), roundToInt(highHalf(v))); }
inline I32x4 roundToInt(F64x4 v) {
    return I32x4(_mm_unpacklo_epi64(_mm_cvtpd_epi32(lowHalf(v)), _mm_cvtpd_epi32(highHalf(v))));
}
inline I32x8 truncateToInt(F32x8 v) { return concat(truncateToInt(lowHalf(v)), truncateToInt(highHalf(v))); }
inline I32x4 truncateToInt(F64x4 v) {
    return I32x4(_mm_unpacklo_epi64(_mm_cvttpd_epi32(lowHalf(v)), _mm_cvttpd_epi32(highHalf(v))));
}
inline unsigned laneBits(I32x8 mask) { return laneBits(lowHalf(mask)) | laneBits(highHalf(mask)) << 4; }
inline unsigned laneBits(I64x4 mask) { return laneBits(lowHalf(mask)) | laneBits(highHalf(mask)) << 2; }

#endif

// ---- Instructions that SSE2 lacks, and their stand-ins ----

// loadMasked and storeMasked touch the first `count` floats, 0 to 8, and no others.
// ceilLanes and floorLanes ignore the rounding mode, quieten a NaN and raise the precision flag for a fraction.
// nearestWhole is for magnitudes below 2^22 under rounding to nearest; the sign of a zero result is open.

#ifdef __AVX__

inline I32x8 firstLanes(ptrdiff_t count) {
    static constexpr I32x8 masks[] = {
        {0, 0, 0, 0, 0, 0, 0, 0},       {-1, 0, 0, 0, 0, 0, 0, 0},       {-1, -1, 0, 0, 0, 0, 0, 0},
        {-1, -1, -1, 0, 0, 0, 0, 0},    {-1, -1, -1, -1, 0, 0, 0, 0},    {-1, -1, -1, -1, -1, 0, 0, 0},
        {-1, -1, -1, -1, -1, -1, 0, 0}, {-1, -1, -1, -1, -1, -1, -1, 0}, {-1, -1, -1, -1, -1, -1, -1, -1}};
    return masks[count];
}

inline F32x8 loadMasked(const float* p, ptrdiff_t count, F32x8 padding) {
    const I32x8 mask = firstLanes(count);
    return _mm256_blendv_ps(padding, _mm256_maskload_ps(p, __m256i(mask)), F32x8(mask));
}
inline void storeMasked(float* p, ptrdiff_t count, F32x8 v) { _mm256_maskstore_ps(p, __m256i(firstLanes(count)), v); }

inline F32x8 ceilLanes(F32x8 v) { return _mm256_ceil_ps(v); }
inline F32x8 floorLanes(F32x8 v) { return _mm256_floor_ps(v); }
inline F32x8 nearestWhole(F32x8 v) { return _mm256_round_ps(v, _MM_FROUND_CUR_DIRECTION); }

inline I32x8 signExtended(I16x8 v) { return convert<int32_t>(v); }

#else

inline F32x8 loadMasked(const float* p, ptrdiff_t count, F32x8 padding) { return loadFirst(p, count, padding); }
inline void storeMasked(float* p, ptrdiff_t count, F32x8 v) { storeFirst(p, count, v); }

// `step` is 1 or -1.
inline F32x8 wholeInDirection(F32x8 v, float step) {
    const I32x8 mayHaveFraction = absolute(v) < 0x1p23F;
    const F32x8 small = mayHaveFraction ? v : 0;  // larger lanes must raise no precision flag
    const F32x8 truncated = convert<float>(truncateToInt(small));
    const I32x8 fallsShort = step > 0 ? truncated < small : truncated > small;
    const F32x8 whole = truncated + F32x8(fallsShort & I32x8(splat<F32x8>(step)));
    return mayHaveFraction ? F32x8(I32x8(whole) | I32x8(signBits(v))) : v + 0.0F;
}

inline F32x8 ceilLanes(F32x8 v) { return wholeInDirection(v, 1); }
inline F32x8 floorLanes(F32x8 v) { return wholeInDirection(v, -1); }
inline F32x8 nearestWhole(F32x8 v) { return (v + 0x1.8p23F) - 0x1.8p23F; }

// For a plain conversion the compiler unpacks into any idle register, and each round of a loop waits for the last.
inline I32x8 signExtended(I16x8 v) {
    const I16x8 signs = v >> 15;
    return concat(I32x4(interleaveLow(v, signs)), I32x4(interleaveHigh(v, signs)));
}

#endif

template <class Mask>
bool anyLane(Mask mask) {
    return laneBits(mask) != 0;
}

// ---- For kernels that budget their registers, and whose lanes never meet ----

#ifdef __AVX__
using FloatRegister = F32x8;
#else
using FloatRegister = F32x4;
#endif

// The same value, which the compiler must compute here and cannot put off until it is needed.
inline FloatRegister computedNow(FloatRegister v) {
    asm volatile("" : "+x"(v));
    return v;
}

// ---- Stores that bypass the cache ----

// p is aligned to the size of the vector. Other threads see the data after finishStreaming().
template <class V>
void stream(void* p, V v) {
    __builtin_nontemporal_store(v, static_cast<V*>(p));
}

inline void finishStreaming() { _mm_sfence(); }

}  // namespace teskvog::TESKVOG_BUILD
