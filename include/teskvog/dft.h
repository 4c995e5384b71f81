/*
 * The Hilbert transform, convolution and correlation.
 *
 * All arithmetic is in single precision. A destination must not overlap a source.
 *
 * Where a function chooses between direct sums and FFTs, the two differ in their rounding: the error of a direct sum
 * follows the terms of that output, while an FFT spreads an error in proportion to the largest outputs over all of
 * them, as it does a NaN or an infinity. Only the FFT ways allocate, and they release everything before they return.
 */
#ifndef TESKVOG_DFT_H
#define TESKVOG_DFT_H

#include "types.h"

/* ---- The Hilbert transform ---- */

/** The tables for one length. A transform only reads them, so any number of threads may share a plan. */
typedef struct vogsHilbertPlan_32f32fc vogsHilbertPlan_32f32fc;

/**
 * Makes a plan for `length` samples. *ppPlan is written on success only.
 *
 * Every length below 2^26 is accepted. So are the powers of two up to 2^28 (the larger ones give vogErrTransformOrder)
 * and the lengths below 2^27 that have only small prime factors; the others give vogErrBadSize. A length with a prime
 * factor above 50 can take several times as long as its neighbours.
 */
TESKVOG_API vogResult Tesk_vogsHilbertInitAlloc_32f32fc(vogsHilbertPlan_32f32fc** ppPlan, int length, vogHint hint);

/** Releases a plan. Anything but a Hilbert plan gives vogErrKindMismatch. */
TESKVOG_API vogResult Tesk_vogsHilbertFree_32f32fc(vogsHilbertPlan_32f32fc* pPlan);

/**
 * The analytic signal of the plan's number of samples, taken as one period: the real parts are the samples, up to
 * rounding, and the imaginary parts their Hilbert transform, so that a cosine gains the matching sine.
 *
 * Anything but a Hilbert plan gives vogErrKindMismatch. Work space is allocated for the call; after vogErrNoMemory
 * pDst may hold a partial result.
 */
TESKVOG_API vogResult Tesk_vogsHilbert_32f32fc(const float* pSrc, vogComplex32f* pDst,
                                               const vogsHilbertPlan_32f32fc* pPlan);

/* ---- Convolution ---- */

/**
 * The full linear convolution: pDst[k] is the sum of pSrc1[i] * pSrc2[k - i], for len1 + len2 - 1 values of k. More
 * than INT32_MAX of them give vogErrBadSize.
 *
 * From 512 outputs on, with at least 64 samples in each operand, it is computed by FFT. If the longer operand also has
 * more than 4096 samples and at least three times as many as the shorter, the library's threads share the work; the
 * result does not depend on their number. An FFT of more than 2^29 points gives vogErrTransformOrder, and work space
 * of more than INT32_MAX bytes vogErrNoMemory.
 */
TESKVOG_API vogResult Tesk_vogsConv_32f(const float* pSrc1, int len1, const float* pSrc2, int len2, float* pDst);

/**
 * Outputs bias to bias + dstLen - 1 of the linear convolution of len1 taps with a signal of len2 samples, by direct
 * sums. An output that lies outside the convolution is 0. Any bias is valid.
 *
 * pSrc2 points at sample number `bias` of the signal, NOT at its start: sample j is pSrc2[j - bias], so a positive
 * bias makes the function read BEFORE pSrc2. It reads only the samples that an output needs.
 *
 * The last bits of a result can depend on the alignment of the operands.
 */
TESKVOG_API vogResult Tesk_vogsConvBiased_32f(const float* pSrc1, int len1, const float* pSrc2, int len2, float* pDst,
                                              int dstLen, int bias);

/** pDst[k] is the sum of pSrc1[i] * pSrc2[(k - i) mod 8]. Each of the three arrays has 8 elements. */
TESKVOG_API vogResult Tesk_vogsConvCyclic8x8_32f(const float* pSrc1, const float* pSrc2, float* pDst);

/* ---- Correlation, without normalisation ---- */

/**
 * pDst[n] is the sum of pSrc1[i] * pSrc2[i + lowLag + n], and 0 at a lag where the sequences do not overlap. Any
 * lowLag is valid.
 *
 * It is computed by FFT when the number of overlapping lags in the window, times the shorter length, divided by the
 * longer, reaches 384. That way can fail as Tesk_vogsConv_32f does; the zeros have then been written, and after
 * vogErrNoMemory some other outputs may have been. The last bits of a direct sum can depend on the alignment of pDst.
 */
TESKVOG_API vogResult Tesk_vogsCrossCorr_32f(const float* pSrc1, int len1, const float* pSrc2, int len2, float* pDst,
                                             int dstLen, int lowLag);

/**
 * pDst[k] is the sum of pSrc[i] * pSrc[i + k], and 0 from k = srcLen on.
 *
 * It is computed by FFT when both lengths are at least 856. That way gives vogErrTransformOrder for more than 2^28
 * samples, and vogErrNoMemory for more than 2^27.
 */
TESKVOG_API vogResult Tesk_vogsAutoCorr_32f(const float* pSrc, int srcLen, float* pDst, int dstLen);

#endif
