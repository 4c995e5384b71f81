/* Composite operations on signal arrays: plain code, the same on every processor. */
#ifndef TESKVOG_COMPOSITE_H
#define TESKVOG_COMPOSITE_H

#include "types.h"

/**
 * *pRes = half the sum of |sign(pSrc[k]) - sign(pSrc[k - 1])|: a count, not divided by len. Either zero has the sign 0,
 * so a step to or from it counts a half; a NaN is positive. The count is exact until it is rounded, once, to a float.
 */
TESKVOG_API vogResult Tesk_vogsSignChangeRate_Count0_32f(const float* pSrc, int len, float* pRes);

/**
 * Removes a constant offset: y[n] = factor * y[n - 1] + (x[n] - x[n - 1]), each of the three operations rounded.
 * x[-1] is *pSrcLast, which receives the last input; y[-1] is dstLast, for which the caller passes the last output of
 * the block before. pDst may be pSrc.
 */
TESKVOG_API vogResult Tesk_vogsCompensateOffset_32f(const float* pSrc, float* pDst, int len, float* pSrcLast,
                                                    float dstLast, float factor);
TESKVOG_API vogResult Tesk_vogsCompensateOffset_32f_I(float* pSrcDst, int len, float* pSrcLast, float dstLast,
                                                      float factor);

/**
 * ONLY CHECKS ITS ARGUMENTS: it finds no peaks, and neither reads pSrc nor writes pPeaks, even when it returns vogOk.
 * vogErrLengthRange unless len is from 1 to 65535; then vogErrBadSize unless both sizes are from 1 to 127.
 */
TESKVOG_API vogResult Tesk_vogsFindPeaks_32f8u(const float* pSrc, uint8_t* pPeaks, int len, int size1, int size2);

/**
 * Gathers columns: in each of `height` rows, element j of the destination (j < dstLen) becomes element pIndex[j] of the
 * source. The steps count ELEMENTS, not bytes. vogErrBadSize for srcLen, dstLen or height below 1; then vogErrArrayStep
 * for a step that is shorter than its row.
 * An index outside [0, srcLen) gives vogErrBadSize when it is met: the first row HAS BEEN WRITTEN up to that index.
 */
TESKVOG_API vogResult Tesk_vogsCopyColumn_Indirect_16s_D2(const int16_t* pSrc, int srcLen, int srcStep, int16_t* pDst,
                                                          const int32_t* pIndex, int dstLen, int dstStep, int height);

/**
 * The same between arrays of `height` row pointers, with the same partial output after a bad index.
 * A null row gives vogErrNullPointer when it is met: the rows before it HAVE BEEN WRITTEN.
 */
TESKVOG_API vogResult Tesk_vogsCopyColumn_Indirect_16s_D2L(const int16_t* const* ppSrc, int srcLen,
                                                           int16_t* const* ppDst, const int32_t* pIndex, int dstLen,
                                                           int height);

#endif
