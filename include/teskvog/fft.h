/*
 * Real FFTs of power-of-two length.
 *
 * The spectrum of N = 2^order real values is X[k] = sum of x[n] * exp(-2 pi i n k / N). Bins 0 to N/2 say everything,
 * and the CCS layout holds them in N + 2 values (2 for N = 1): bin k at positions 2k and 2k + 1, with zeros for the
 * imaginary parts of the first and the last.
 *
 * A transform only reads its plan, so threads may share one if each has its own work buffer. pDst may be pSrc, given
 * room for the longer of the two; the arrays must not overlap in any other way. Any alignment gives the same results,
 * and a destination on a 32-byte boundary is the fastest.
 *
 * pBuffer is work space at any address. When it is null, the transform allocates what it needs for the call and can
 * then fail with vogErrNoMemory. A buffer that is given must hold at least these many bytes:
 *
 *     32f   orders 0 to 7: none    8 to 19: 4N + 64    20 to 29: 2^(18 + order % 4) + 64
 *     64f   orders 0 to 7: none    8 to 18: 8N + 64    19 to 28: 2^(18 + (order + 1) % 4) + 64
 *     16s   order 0: none          others: 4N + 72, plus the size for 32f
 *
 * A transform checks the plan (vogErrNullPointer, vogErrKindMismatch) before the arrays (vogErrNullPointer), and writes
 * nothing when it fails.
 */
#ifndef TESKVOG_FFT_H
#define TESKVOG_FFT_H

#include "types.h"

/** Which direction is divided, and by what. With any flag but the last, the inverse undoes the forward transform. */
enum {
    vogFFTScaleForward = 1, /**< the forward transform by N */
    vogFFTScaleInverse = 2, /**< the inverse transform by N */
    vogFFTScaleSqrt = 4,    /**< both by the square root of N */
    vogFFTScaleNone = 8     /**< neither */
};

typedef struct vogsFFTPlan_R_16s vogsFFTPlan_R_16s;
typedef struct vogsFFTPlan_R_32f vogsFFTPlan_R_32f;
typedef struct vogsFFTPlan_R_64f vogsFFTPlan_R_64f;

/* ---- Plans ---- */

/**
 * Makes a plan for 2^order values: order 0 to 29, or to 28 for 64f. *ppPlan is written only on success.
 *
 * The checks, in turn: ppPlan (vogErrNullPointer), an order outside 0 to 30 (vogErrTransformOrder), the flag
 * (vogErrScalingFlag), an order above the largest (vogErrTransformOrder). A plan takes a little more than twice the
 * memory of its signal at the middle orders and half of it from order 20 on; vogErrNoMemory says that it is not to be
 * had.
 *
 * The hint matters only to 16s. In 32f and 16s the factor of vogFFTScaleSqrt is refined from the processor's estimate:
 * it is within 4e-7 of the true one, need not be exact even for an even order, and may differ between processors.
 */
TESKVOG_API vogResult Tesk_vogsFFTInitAlloc_R_16s(vogsFFTPlan_R_16s** ppPlan, int order, int flag, vogHint hint);
TESKVOG_API vogResult Tesk_vogsFFTInitAlloc_R_32f(vogsFFTPlan_R_32f** ppPlan, int order, int flag, vogHint hint);
TESKVOG_API vogResult Tesk_vogsFFTInitAlloc_R_64f(vogsFFTPlan_R_64f** ppPlan, int order, int flag, vogHint hint);

/** Releases a plan. Null gives vogErrNullPointer; a plan of another type gives vogErrKindMismatch and stays valid. */
TESKVOG_API vogResult Tesk_vogsFFTFree_R_16s(vogsFFTPlan_R_16s* pPlan);
TESKVOG_API vogResult Tesk_vogsFFTFree_R_32f(vogsFFTPlan_R_32f* pPlan);
TESKVOG_API vogResult Tesk_vogsFFTFree_R_64f(vogsFFTPlan_R_64f* pPlan);

/* ---- Transforms ---- */

/** From N values to their spectrum in the CCS layout. */
TESKVOG_API vogResult Tesk_vogsFFTFwd_RToCCS_32f(const float* pSrc, float* pDst, const vogsFFTPlan_R_32f* pPlan,
                                                 uint8_t* pBuffer);
TESKVOG_API vogResult Tesk_vogsFFTFwd_RToCCS_64f(const double* pSrc, double* pDst, const vogsFFTPlan_R_64f* pPlan,
                                                 uint8_t* pBuffer);

/** From a spectrum in the CCS layout to N values. The imaginary parts of the first and the last bin are not read. */
TESKVOG_API vogResult Tesk_vogsFFTInv_CCSToR_32f(const float* pSrc, float* pDst, const vogsFFTPlan_R_32f* pPlan,
                                                 uint8_t* pBuffer);
TESKVOG_API vogResult Tesk_vogsFFTInv_CCSToR_64f(const double* pSrc, double* pDst, const vogsFFTPlan_R_64f* pPlan,
                                                 uint8_t* pBuffer);

/**
 * From N samples to their CCS spectrum times 2^-scaleFactor, rounded and saturated. scaleFactor is clamped to -127 to
 * 127.
 *
 * Order 0, and orders 1 to 3 with vogHintDefault or vogHintSpeed, are computed in integers with 14-bit sines, and
 * halves round UP. All other plans compute in single precision, and halves round to even.
 */
TESKVOG_API vogResult Tesk_vogsFFTFwd_RToCCS_16s_Sfs(const int16_t* pSrc, int16_t* pDst, const vogsFFTPlan_R_16s* pPlan,
                                                     int scaleFactor, uint8_t* pBuffer);

#endif
