/*
 * Vector operations and statistics.
 *
 * A destination may be the very array of a source of the same type; it must not overlap one in any other way.
 */
#ifndef TESKVOG_VECTOR_H
#define TESKVOG_VECTOR_H

#include "types.h"

/* ---- Memory ---- */

/** Returns len uninitialised bytes on a 64-byte boundary, or null when len is below 1 or memory has run out. */
TESKVOG_API uint8_t* Tesk_vogsMalloc_8u(int len);

/** Releases a block from Tesk_vogsMalloc_8u. Null is ignored. */
TESKVOG_API void Tesk_vogsFree(void* p);

/** Copies len elements bit for bit. */
TESKVOG_API vogResult Tesk_vogsCopy_32f(const float* pSrc, float* pDst, int len);
TESKVOG_API vogResult Tesk_vogsCopy_64f(const double* pSrc, double* pDst, int len);

/** Writes the bits of val to len elements. A fill larger than both 2 MiB and the largest cache bypasses the cache. */
TESKVOG_API vogResult Tesk_vogsSet_8u(uint8_t val, uint8_t* pDst, int len);
TESKVOG_API vogResult Tesk_vogsSet_32s(int32_t val, int32_t* pDst, int len);
TESKVOG_API vogResult Tesk_vogsSet_32f(float val, float* pDst, int len);

/** Writes +0 to len elements. */
TESKVOG_API vogResult Tesk_vogsZero_32f(float* pDst, int len);
TESKVOG_API vogResult Tesk_vogsZero_64f(double* pDst, int len);

/* ---- Floating-point arithmetic: one IEEE operation for each element, unless more are shown ---- */

/** pDst[k] = pSrc1[k] + pSrc2[k]; in place, pSrcDst[k] += pSrc[k]. */
TESKVOG_API vogResult Tesk_vogsAdd_32f(const float* pSrc1, const float* pSrc2, float* pDst, int len);
TESKVOG_API vogResult Tesk_vogsAdd_32f_I(const float* pSrc, float* pSrcDst, int len);

/** pDst[k] = pSrc2[k] - pSrc1[k], the SECOND operand minus the first; in place, pSrcDst[k] -= pSrc[k]. */
TESKVOG_API vogResult Tesk_vogsSub_32f(const float* pSrc1, const float* pSrc2, float* pDst, int len);
TESKVOG_API vogResult Tesk_vogsSub_32f_I(const float* pSrc, float* pSrcDst, int len);

/** pDst[k] = pSrc1[k] * pSrc2[k]; in place, pSrcDst[k] *= pSrc[k]. */
TESKVOG_API vogResult Tesk_vogsMul_32f(const float* pSrc1, const float* pSrc2, float* pDst, int len);
TESKVOG_API vogResult Tesk_vogsMul_32f_I(const float* pSrc, float* pSrcDst, int len);
TESKVOG_API vogResult Tesk_vogsMul_64f_I(const double* pSrc, double* pSrcDst, int len);

/** The complex product (a.re * b.re - a.im * b.im, a.im * b.re + a.re * b.im), each of the four products rounded. */
TESKVOG_API vogResult Tesk_vogsMul_64fc(const vogComplex64f* pSrc1, const vogComplex64f* pSrc2, vogComplex64f* pDst,
                                        int len);

/** Adds val to each element. A val of zero leaves every bit as it is, -0 and NaNs included. */
TESKVOG_API vogResult Tesk_vogsAddC_32f(const float* pSrc, float* pDst, int len, float val);
TESKVOG_API vogResult Tesk_vogsAddC_32f_I(float* pSrcDst, int len, float val);
TESKVOG_API vogResult Tesk_vogsAddC_64f_I(double* pSrcDst, int len, double val);

/** Subtracts val from each element. A val of zero leaves every bit as it is. */
TESKVOG_API vogResult Tesk_vogsSubC_32f(const float* pSrc, float* pDst, int len, float val);
TESKVOG_API vogResult Tesk_vogsSubC_32f_I(float* pSrcDst, int len, float val);

/** pDst[k] = val - pSrc[k]. */
TESKVOG_API vogResult Tesk_vogsSubCRev_32f(const float* pSrc, float* pDst, int len, float val);

/**
 * Multiplies each element by val. A val of 1 leaves every bit as it is; a val of zero writes +0 everywhere, even
 * for negative, infinite and NaN elements.
 */
TESKVOG_API vogResult Tesk_vogsMulC_32f(const float* pSrc, float* pDst, int len, float val);
TESKVOG_API vogResult Tesk_vogsMulC_32f_I(float* pSrcDst, int len, float val);
TESKVOG_API vogResult Tesk_vogsMulC_64f_I(double* pSrcDst, int len, double val);

/**
 * Tesk_vogsMulC_32f by the rounded reciprocal of val, so a result can be one unit off the true quotient (9 / 10 gives
 * 0.900000036) and an infinite val writes +0. A val so small that its reciprocal overflows is divided by instead.
 * A val of zero gives vogErrZeroDivisor.
 */
TESKVOG_API vogResult Tesk_vogsDivC_32f(const float* pSrc, float* pDst, int len, float val);
TESKVOG_API vogResult Tesk_vogsDivC_32f_I(float* pSrcDst, int len, float val);

/**
 * pDst[k] = (pSrc[k] - vSub) * r, where r is the rounded reciprocal of vDiv. A vDiv that is zero or subnormal gives
 * vogErrZeroDivisor.
 */
TESKVOG_API vogResult Tesk_vogsNormalize_32f(const float* pSrc, float* pDst, int len, float vSub, float vDiv);
TESKVOG_API vogResult Tesk_vogsNormalize_64f(const double* pSrc, double* pDst, int len, double vSub, double vDiv);

/** Squares each element. */
TESKVOG_API vogResult Tesk_vogsSqr_32f_I(float* pSrcDst, int len);

/** Clears the sign bit of each element, NaNs included. */
TESKVOG_API vogResult Tesk_vogsAbs_32f(const float* pSrc, float* pDst, int len);
TESKVOG_API vogResult Tesk_vogsAbs_32f_I(float* pSrcDst, int len);

/** The absolute value of each element; INT32_MIN gives INT32_MAX. */
TESKVOG_API vogResult Tesk_vogsAbs_32s_I(int32_t* pSrcDst, int len);

/* ---- Limits and thresholds ---- */

/** pSrcDst[k] becomes pSrc[k] where that is greater (Max) or less (Min). A NaN on either side changes nothing. */
TESKVOG_API vogResult Tesk_vogsMaxEvery_32f_I(const float* pSrc, float* pSrcDst, int len);
TESKVOG_API vogResult Tesk_vogsMinEvery_32f_I(const float* pSrc, float* pSrcDst, int len);

enum { vogCompareLess = 0, vogCompareGreater = 4 };

/**
 * Replaces by level each element that is less than it (relOp vogCompareLess) or greater (vogCompareGreater). A NaN
 * stays, and a NaN level changes nothing. Any other relOp gives vogErrCompareOp.
 */
TESKVOG_API vogResult Tesk_vogsThreshold_32f_I(float* pSrcDst, int len, float level, int relOp);

/**
 * Replaces by value each element that is greater than level (GTVal) or less (LTVal). A NaN is replaced too, and a NaN
 * level replaces every element.
 */
TESKVOG_API vogResult Tesk_vogsThreshold_GTVal_32f(const float* pSrc, float* pDst, int len, float level, float value);
TESKVOG_API vogResult Tesk_vogsThreshold_LTVal_32f(const float* pSrc, float* pDst, int len, float level, float value);
TESKVOG_API vogResult Tesk_vogsThreshold_LTVal_32f_I(float* pSrcDst, int len, float level, float value);

/* ---- Conversions. A scale factor f multiplies the exact value by 2^-f; no factor is refused. ---- */

/** Exact. */
TESKVOG_API vogResult Tesk_vogsConvert_16s32f(const int16_t* pSrc, float* pDst, int len);
TESKVOG_API vogResult Tesk_vogsConvert_32f64f(const float* pSrc, double* pDst, int len);

/** Exact, with the scale factor clamped to -1008..1022. */
TESKVOG_API vogResult Tesk_vogsConvert_16s64f_Sfs(const int16_t* pSrc, double* pDst, int len, int scaleFactor);

/** Saturates to -32768..32767. */
TESKVOG_API vogResult Tesk_vogsConvert_32s16s(const int32_t* pSrc, int16_t* pDst, int len);

/** Rounds to single precision. Whatever lies beyond FLT_MAX, even an infinity, becomes +-FLT_MAX; a NaN stays one. */
TESKVOG_API vogResult Tesk_vogsConvert_64f32f(const double* pSrc, float* pDst, int len);

/** How a conversion rounds. Every value other than the first two acts as vogRoundHalfAway. */
typedef int32_t vogRoundMode;
enum { vogRoundTowardZero = 0, vogRoundNearestEven = 1, vogRoundHalfAway = 2 };

/**
 * Scales, rounds as rndMode says whatever the caller's rounding mode is, and saturates. The 64f form clamps its scale
 * factor to -1008..1022. A NaN gives 32767, except in the 32f form with vogRoundTowardZero or vogRoundNearestEven,
 * where it gives 0. The control bits of the SSE register may change during the call, and are all restored.
 */
TESKVOG_API vogResult Tesk_vogsConvert_32f16s_Sfs(const float* pSrc, int16_t* pDst, int len, vogRoundMode rndMode,
                                                  int scaleFactor);
TESKVOG_API vogResult Tesk_vogsConvert_64f16s_Sfs(const double* pSrc, int16_t* pDst, int len, vogRoundMode rndMode,
                                                  int scaleFactor);

/**
 * Splits numChannels interleaved channels of dstLen samples each into the rows ppDst[0 .. numChannels - 1], mapping
 * x to (2x + 1) / 65535: -32768 gives -1, 32767 gives 1, and 0 does not give 0. Checks pSrc, then the two counts
 * (vogErrBadSize), then ppDst and every row.
 */
TESKVOG_API vogResult Tesk_vogsSplitScaled_16s32f_D2L(const int16_t* pSrc, float* const* ppDst, int numChannels,
                                                      int dstLen);

/*
 * ---- 16-bit integer arithmetic ----
 *
 * With a scale factor f the exact result is multiplied by 2^-f, rounded half to even and saturated. No factor is
 * refused.
 */

/** pDst[k] = pSrc1[k] + pSrc2[k], scaled. */
TESKVOG_API vogResult Tesk_vogsAdd_16s_Sfs(const int16_t* pSrc1, const int16_t* pSrc2, int16_t* pDst, int len,
                                           int scaleFactor);

/** pSrcDst[k] + pSrc[k], pSrcDst[k] + val and pSrcDst[k] - val, scaled. A negative difference gives 0. */
TESKVOG_API vogResult Tesk_vogsAdd_16u_ISfs(const uint16_t* pSrc, uint16_t* pSrcDst, int len, int scaleFactor);
TESKVOG_API vogResult Tesk_vogsAddC_16u_ISfs(uint16_t val, uint16_t* pSrcDst, int len, int scaleFactor);
TESKVOG_API vogResult Tesk_vogsSubC_16u_ISfs(uint16_t val, uint16_t* pSrcDst, int len, int scaleFactor);

/** pSrcDst[k] + pSrc[k], pSrcDst[k] - val and pSrcDst[k] * val, saturated. */
TESKVOG_API vogResult Tesk_vogsAdd_16s_I(const int16_t* pSrc, int16_t* pSrcDst, int len);
TESKVOG_API vogResult Tesk_vogsSubC_16s_I(int16_t val, int16_t* pSrcDst, int len);
TESKVOG_API vogResult Tesk_vogsMulC_16s_I(int16_t val, int16_t* pSrcDst, int len);

/* ---- Logic and shifts ---- */

/** Each element AND val. */
TESKVOG_API vogResult Tesk_vogsAndC_16u(const uint16_t* pSrc, uint16_t val, uint16_t* pDst, int len);
TESKVOG_API vogResult Tesk_vogsAndC_16u_I(uint16_t val, uint16_t* pSrcDst, int len);

/** pSrcDst[k] |= pSrc[k]. */
TESKVOG_API vogResult Tesk_vogsOr_16u_I(const uint16_t* pSrc, uint16_t* pSrcDst, int len);

/**
 * Shifts each element by val bits; zeros come in and the bits that leave are lost. A val of 16 or more gives zeros,
 * a negative one vogErrNegativeShift.
 */
TESKVOG_API vogResult Tesk_vogsLShiftC_16u(const uint16_t* pSrc, int val, uint16_t* pDst, int len);
TESKVOG_API vogResult Tesk_vogsLShiftC_16u_I(int val, uint16_t* pSrcDst, int len);
TESKVOG_API vogResult Tesk_vogsRShiftC_16u_I(int val, uint16_t* pSrcDst, int len);

#endif
