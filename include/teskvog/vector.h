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

/*
 * ---- Division and square root ----
 *
 * These refine the processor's estimates, so a result is within a few units in the last place and can differ between
 * processor models. From 4096 elements on two threads share the work. A warning means that all of it was done.
 * None of them traps on an invalid operation or changes that flag.
 */

/**
 * pDst[k] = pSrc2[k] / pSrc1[k], the SECOND operand over the first. Infinite operands, subnormal and huge divisors
 * and overflowing quotients get the IEEE quotient. A divisor of zero, whatever its sign, gives vogWarnZeroDivisor and
 * an infinity with the sign of the dividend or, when that is zero or a NaN, the signalling NaN 0x7FBFFFFF.
 * The denormal, overflow and underflow exceptions are raised as IEEE division of the same operands raises them, by
 * the thread that computed the quotients and once it has written them all. From 4096 elements on the second half's
 * are raised in a thread of the library, and the caller's flags do not show them: 3e38 / 0.5 as the last of 65536
 * quotients leaves only the precision flag set.
 */
TESKVOG_API vogResult Tesk_vogsDiv_32f(const float* pSrc1, const float* pSrc2, float* pDst, int len);

/**
 * pDst[k] = val / pSrc[k], as above except that 0 / 0 gives the quiet NaN 0x7FC00000, and that up to three neighbours
 * of a zero divisor get the correctly rounded quotient.
 */
TESKVOG_API vogResult Tesk_vogsDivCRev_32f(const float* pSrc, float* pDst, int len, float val);
TESKVOG_API vogResult Tesk_vogsDivCRev_32f_I(float* pSrcDst, int len, float val);

/**
 * The square root. An element below zero gives a NaN and vogWarnRootOfNegative; -0 gives -0. Elements near the ends
 * and near a value that is not a positive normal number are rounded correctly, so the last bits depend on the
 * alignment of pDst and on the thread count. No exception of any kind traps during the call.
 */
TESKVOG_API vogResult Tesk_vogsSqrt_32f(const float* pSrc, float* pDst, int len);

/* ---- Magnitude and phase ---- */

/**
 * sqrt(re * re + im * im), with nothing to keep the sum from overflowing or underflowing: (1e20f, 0) gives infinity.
 * The 64fc root is rounded correctly. The 32fc one is within a few units in the last place, as that of
 * Tesk_vogsSqrt_32f is, and from 2048 elements on two threads share the work.
 */
TESKVOG_API vogResult Tesk_vogsMagnitude_32fc(const vogComplex32f* pSrc, float* pDst, int len);
TESKVOG_API vogResult Tesk_vogsMagnitude_64fc(const vogComplex64f* pSrc, double* pDst, int len);

/** The exact magnitude times 2^-scaleFactor, rounded half to even and saturated. Two threads from 2048 elements on. */
TESKVOG_API vogResult Tesk_vogsMagnitude_16sc_Sfs(const vogComplex16s* pSrc, int16_t* pDst, int len, int scaleFactor);

/**
 * The angle of each element in [-pi, pi], within a few units in the last place. It is atan2(im, re), except that a
 * zero of any signs gives +0, and so does a finite im with an re of +infinity. The call clears the invalid-operation
 * and underflow flags, even if the caller had raised them.
 */
TESKVOG_API vogResult Tesk_vogsPhase_32fc(const vogComplex32f* pSrc, float* pDst, int len);

/** The arctangent, within a few units in the last place. -0 gives +0, and every NaN a quiet one of its sign. */
TESKVOG_API vogResult Tesk_vogsArctan_32f(const float* pSrc, float* pDst, int len);

/* ---- Extrema. A NaN is passed over, unless it is the first element: then it is the result. ---- */

/** Writes the largest element to *pMax, the smallest to *pMin, or both. */
TESKVOG_API vogResult Tesk_vogsMax_16s(const int16_t* pSrc, int len, int16_t* pMax);
TESKVOG_API vogResult Tesk_vogsMax_32f(const float* pSrc, int len, float* pMax);
TESKVOG_API vogResult Tesk_vogsMax_64f(const double* pSrc, int len, double* pMax);
TESKVOG_API vogResult Tesk_vogsMin_16s(const int16_t* pSrc, int len, int16_t* pMin);
TESKVOG_API vogResult Tesk_vogsMin_32f(const float* pSrc, int len, float* pMin);
TESKVOG_API vogResult Tesk_vogsMinMax_16s(const int16_t* pSrc, int len, int16_t* pMin, int16_t* pMax);
TESKVOG_API vogResult Tesk_vogsMinMax_16u(const uint16_t* pSrc, int len, uint16_t* pMin, uint16_t* pMax);
TESKVOG_API vogResult Tesk_vogsMinMax_32f(const float* pSrc, int len, float* pMin, float* pMax);

/** The extremum and the index at which it first occurs. pIndx may be null. */
TESKVOG_API vogResult Tesk_vogsMaxIndx_32f(const float* pSrc, int len, float* pMax, int* pIndx);
TESKVOG_API vogResult Tesk_vogsMinIndx_32f(const float* pSrc, int len, float* pMin, int* pIndx);

/* ---- Sums, means and deviations ---- */

/** The sum or the mean times 2^-scaleFactor, rounded in the caller's rounding mode and saturated. */
TESKVOG_API vogResult Tesk_vogsSum_16s32s_Sfs(const int16_t* pSrc, int len, int32_t* pSum, int scaleFactor);
TESKVOG_API vogResult Tesk_vogsMean_16s_Sfs(const int16_t* pSrc, int len, int16_t* pMean, int scaleFactor);

/**
 * The mean times 2^-scaleFactor, rounded half to even and saturated. The mean is itself rounded to an integer first
 * when the factor is positive, and when it is from -31 to -1 and the sum does not fit 32 bits.
 */
TESKVOG_API vogResult Tesk_vogsMean_32s_Sfs(const int32_t* pSrc, int len, int32_t* pMean, int scaleFactor);

/**
 * The mean. The elements are summed in interleaved lanes that start at a vector boundary of pSrc, so the last bits
 * depend on its alignment, though never on the processor. The 32f form sums in double precision, or with vogHintSpeed
 * in single precision over blocks of 8192 elements, and rounds the sum to single precision before it divides.
 */
TESKVOG_API vogResult Tesk_vogsMean_32f(const float* pSrc, int len, float* pMean, vogHint hint);
TESKVOG_API vogResult Tesk_vogsMean_64f(const double* pSrc, int len, double* pMean);

/**
 * The sample standard deviation sqrt((n * Q - S * S) / (n * (n - 1))), with the sum S and the sum of squares Q formed
 * in lanes as for the mean. A numerator that is not positive gives 0, and so do data that hold a NaN or an infinity.
 * A len below 2 gives vogErrBadSize.
 *
 * One pass subtracts no mean, so when the mean is large against the deviation the numerator is the small difference
 * of two large terms, and the variance takes the relative rounding error of Q times about (mean / deviation)^2. The
 * default sums hold the squares exactly and add them in double precision, and little is lost: at a ratio of 10^4 the
 * result is off by a relative 4e-6 at 10^6 elements, and at a ratio of 10^5 by 2e-4. With vogHintSpeed they are
 * rounded and summed in single precision, 256 to a lane, and the variance can be off by up to 4.8e-5 * Q / (n - 1),
 * about 4.8e-5 times the square of a large mean. (Where a lane's sum of squares passes FLT_MAX, the result is infinite,
 * or 0 if its sum of elements does too.) The one value 1.83695972 repeated 8192 to 10^6 times comes to 0.19 to 0.23
 * of the bound, a deviation of 0.3% of the value. Noise fares better, but still loses much. At a ratio of 1000, in 2000
 * draws of uniform noise for each length, the result was off by 2% rms (6% in the worst draw) at 10^3 elements, 4%
 * (21%) at 8192, where it is largest, 3.6% (13%) at 10^4 and 0.4% (1.4%) at 10^6. For an offset of 1e4 and a
 * deviation of 1 it is noise: 0 in 41% of the draws at 10^3 elements and in 46% at 10^4, and up to 4.2 at 10^3, 7.2 at
 * 8192, 5.6 at 10^4 and 3.4 at 10^5. Subtracting an estimate of the mean first, with Tesk_vogsSubC_32f, leaves the
 * deviation as it is and avoids the loss.
 */
TESKVOG_API vogResult Tesk_vogsStdDev_32f(const float* pSrc, int len, float* pStdDev, vogHint hint);

/**
 * pDst[k] = pSrc[k] + ... + pSrc[k + windowLen - 1] for k below len; pSrc holds len + windowLen - 1 elements. The sum
 * runs in single precision, so it can drift once it has passed 2^24. A windowLen below 1 gives vogErrWindowLength.
 */
TESKVOG_API vogResult Tesk_vogsSumWindow_16s32f(const int16_t* pSrc, float* pDst, int len, int windowLen);

/* ---- Zero crossings ---- */

enum {
    vogZeroCrossProduct = 0,   /**< pairs whose single-precision product is below zero */
    vogZeroCrossSignBit = 1,   /**< pairs whose sign bits differ, zeros and NaNs included */
    vogZeroCrossSignChange = 2 /**< 1 for each change of sign, and a half for each step to or from a zero or a NaN */
};

/** Counts crossings between neighbouring elements. Any other crossingType gives vogErrCrossingType. */
TESKVOG_API vogResult Tesk_vogsZeroCrossing_32f(const float* pSrc, int len, float* pCount, int crossingType);

/*
 * ---- Analysis windows ----
 *
 * Each multiplies the vector by a symmetric window of its own length; below, w is 2 * pi / (len - 1). The middle
 * element of an odd length is not touched. A len below 3 gives vogErrBadSize. The cosines come from a recurrence whose
 * error grows with the length: a weight is off by about 1e-6 at 10^6 elements and 2e-5 at 10^7, and a
 * full-scale 16s result by several units at 10^5.
 */

/** 2n / (len - 1) up to the middle. The ends become +0 whatever they held. */
TESKVOG_API vogResult Tesk_vogsWinBartlett_32f_I(float* pSrcDst, int len);

/** 0.5 - 0.5 cos(n w). With a len of 3 the ends become +0 whatever they held. */
TESKVOG_API vogResult Tesk_vogsWinHann_32f_I(float* pSrcDst, int len);

/** 0.54 - 0.46 cos(n w). The 16s form truncates its two ends, and rounds the rest in the caller's rounding mode. */
TESKVOG_API vogResult Tesk_vogsWinHamming_32f_I(float* pSrcDst, int len);
TESKVOG_API vogResult Tesk_vogsWinHamming_16s_I(int16_t* pSrcDst, int len);

/** 0.42 - 0.5 cos(n w) + 0.08 cos(2 n w). With a len of 3 the ends become +0 whatever they held. */
TESKVOG_API vogResult Tesk_vogsWinBlackmanStd_32f_I(float* pSrcDst, int len);

/* ---- Median filter and sorting ---- */

/**
 * Replaces each element by the median of the maskSize elements around it, the first and the last element being
 * repeated beyond the ends. A maskSize below 1 gives vogErrBadSize; an even one is reduced by one and gives
 * vogWarnEvenMask. Masks above 9 allocate and can give vogErrNoMemory. A window that holds a NaN has no defined median.
 */
TESKVOG_API vogResult Tesk_vogsFilterMedian_32f_I(float* pSrcDst, int len, int maskSize);

/** Sorts in O(len log len) time without allocating. -0 and +0 count as equal, NaNs go last, and no bit changes. */
TESKVOG_API vogResult Tesk_vogsSortAscend_32f_I(float* pSrcDst, int len);
TESKVOG_API vogResult Tesk_vogsSortAscend_64f_I(double* pSrcDst, int len);

/* ---- Searching and replacing. A length of 0 is allowed; a negative one gives vogErrLengthRange. ---- */

/** *pIndex is where the pattern first occurs in pSrc, or -1. An empty pattern is never found. */
TESKVOG_API vogResult Tesk_vogsFind_8u(const uint8_t* pSrc, int len, const uint8_t* pPattern, int patternLen,
                                       int* pIndex);
TESKVOG_API vogResult Tesk_vogsFind_16u(const uint16_t* pSrc, int len, const uint16_t* pPattern, int patternLen,
                                        int* pIndex);

/** Copies pSrc to pDst with newVal in place of every oldVal. */
TESKVOG_API vogResult Tesk_vogsReplaceC_16u(const uint16_t* pSrc, uint16_t* pDst, int len, uint16_t oldVal,
                                            uint16_t newVal);

/*
 * ---- TIFF rows ----
 *
 * Plane 0 holds the high byte of each sample and plane 1 the low byte. A width below 1 gives vogErrImageStep.
 */

/** pDst[k] = pPlanes[0][k] * 256 + pPlanes[1][k]. */
TESKVOG_API vogResult Tesk_vogiJoinRow_TIFF_8u16u_C1(const uint8_t* const pPlanes[2], uint16_t* pDst, int width);

/** The reverse. The width is checked after pSrc and pPlanes, but before the two planes. */
TESKVOG_API vogResult Tesk_vogiSplitRow_TIFF_16u8u_C1(const uint16_t* pSrc, uint8_t* const pPlanes[2], int width);

#endif
