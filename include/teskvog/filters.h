/*
 * FIR and IIR filters, their design, wavelets and sample-rate changes.
 *
 * A filter state comes from an InitAlloc function and goes back to the matching Free. It carries a stream's history
 * from call to call, so blocks of any sizes give the output of one long call, up to rounding. It serves one call at a
 * time, and no call that takes a state allocates. A state of another kind gives vogErrKindMismatch; unless said
 * otherwise, that is checked after the pointers and the length.
 */
#ifndef TESKVOG_FILTERS_H
#define TESKVOG_FILTERS_H

#include "types.h"

/* ---- FIR filters. The type after "FIR" is that of the taps, the last one that of the data. ---- */

typedef struct vogsFIRFilter_32f vogsFIRFilter_32f;
typedef struct vogsFIRFilter_64f vogsFIRFilter_64f;
typedef struct vogsFIRFilter64f_32f vogsFIRFilter64f_32f;
typedef struct vogsFIRFilter64f_16s vogsFIRFilter64f_16s;

/**
 * Makes a filter from tapsLen taps, which are copied. pDlyLine holds the tapsLen samples that precede the stream,
 * NEWEST first, or is null for zeros; its last element enters no output. *ppState is written on success only.
 *
 * A tapsLen below 1 gives vogErrTapCount. A state that would take more than 2^31 - 1 bytes (millions of taps) gives
 * vogErrNoMemory. If memory runs out for nothing but the FFT plan of a 32f filter, the filter is made without one and
 * always uses the direct method.
 */
TESKVOG_API vogResult Tesk_vogsFIRInitAlloc_32f(vogsFIRFilter_32f** ppState, const float* pTaps, int tapsLen,
                                                const float* pDlyLine);
TESKVOG_API vogResult Tesk_vogsFIRInitAlloc_64f(vogsFIRFilter_64f** ppState, const double* pTaps, int tapsLen,
                                                const double* pDlyLine);
TESKVOG_API vogResult Tesk_vogsFIRInitAlloc64f_32f(vogsFIRFilter64f_32f** ppState, const double* pTaps, int tapsLen,
                                                   const float* pDlyLine);
TESKVOG_API vogResult Tesk_vogsFIRInitAlloc64f_16s(vogsFIRFilter64f_16s** ppState, const double* pTaps, int tapsLen,
                                                   const int16_t* pDlyLine);

/** Releases a filter. Null gives vogErrNullPointer. */
TESKVOG_API vogResult Tesk_vogsFIRFree_32f(vogsFIRFilter_32f* pState);
TESKVOG_API vogResult Tesk_vogsFIRFree_64f(vogsFIRFilter_64f* pState);
TESKVOG_API vogResult Tesk_vogsFIRFree64f_32f(vogsFIRFilter64f_32f* pState);
TESKVOG_API vogResult Tesk_vogsFIRFree64f_16s(vogsFIRFilter64f_16s* pState);

/** Writes the tapsLen taps as they were given. */
TESKVOG_API vogResult Tesk_vogsFIRGetTaps_32f(const vogsFIRFilter_32f* pState, float* pTaps);

/** Writes the last tapsLen samples of the stream, NEWEST first: x[n - 1], ..., x[n - tapsLen] after n samples. */
TESKVOG_API vogResult Tesk_vogsFIRGetDlyLine_32f(const vogsFIRFilter_32f* pState, float* pDlyLine);
TESKVOG_API vogResult Tesk_vogsFIRGetDlyLine_64f(const vogsFIRFilter_64f* pState, double* pDlyLine);
TESKVOG_API vogResult Tesk_vogsFIRGetDlyLine64f_32f(const vogsFIRFilter64f_32f* pState, float* pDlyLine);

/** Replaces the history by tapsLen samples, NEWEST first, or by zeros when pDlyLine is null. */
TESKVOG_API vogResult Tesk_vogsFIRSetDlyLine_32f(vogsFIRFilter_32f* pState, const float* pDlyLine);
TESKVOG_API vogResult Tesk_vogsFIRSetDlyLine_64f(vogsFIRFilter_64f* pState, const double* pDlyLine);
TESKVOG_API vogResult Tesk_vogsFIRSetDlyLine64f_32f(vogsFIRFilter64f_32f* pState, const float* pDlyLine);

/**
 * pDst[n] = sum over j of taps[j] * x[n - j] for the next len samples of the stream x, computed in the type of the
 * taps. pDst is pSrc or does not overlap it.
 *
 * A call of more than about 1600 samples shares its work over the library's team, which it starts once, unless it has
 * 32f taps and goes by the direct method. In place, it filters blocks of 4224 samples (8448 for 32f and 16-bit samples
 * by FFT) through the state, and the team meets at every block. With a few taps such a block is less work than the
 * meeting: with 5 taps, 8 threads ran at 0.9 to 1.0 of the speed of one for 64f samples, 0.45 to 0.5 for 32f samples
 * and 0.7 for 16-bit samples, over 10^5 and 2 * 10^6 samples. Such calls are faster not in place, or on one thread.
 *
 * A call of 512 samples or more with 64 taps or more goes through FFTs. Its rounding errors scale with the largest
 * samples nearby, and a NaN or an infinity spoils every output of the blocks that hold it (each up to 4 * tapsLen
 * long), earlier ones too. Any other call uses the direct method, in which a sample touches only its tapsLen outputs.
 * With 32f taps that is the plain sum from the oldest sample, bit for bit; with 64f taps the order of the sum depends
 * on where an output lies in the call and in memory.
 *
 * Tesk_vogsFIR64f_32f limits its outputs to the finite range of float.
 */
TESKVOG_API vogResult Tesk_vogsFIR_32f(const float* pSrc, float* pDst, int len, vogsFIRFilter_32f* pState);
TESKVOG_API vogResult Tesk_vogsFIR_64f(const double* pSrc, double* pDst, int len, vogsFIRFilter_64f* pState);
TESKVOG_API vogResult Tesk_vogsFIR64f_32f(const float* pSrc, float* pDst, int len, vogsFIRFilter64f_32f* pState);

/**
 * The same, with each sum multiplied by 2^-scaleFactor, rounded in the current mode (halves to EVEN by default) and
 * saturated; a NaN gives 0. The magnitude of scaleFactor acts modulo 128, and +127 gives zeros.
 */
TESKVOG_API vogResult Tesk_vogsFIR64f_16s_Sfs(const int16_t* pSrc, int16_t* pDst, int len, vogsFIRFilter64f_16s* pState,
                                              int scaleFactor);

/* ---- Multi-rate FIR filters, which have no state but the caller's delay line ---- */

/**
 * Turns numIters * downFactor samples into numIters * upFactor. Sample j is placed at time upPhase + j * upFactor
 * among zeros, that signal is filtered, and output t is its value at time downPhase + t * downFactor. pDlyLine holds
 * the ceil(tapsLen / upFactor) preceding samples, NEWEST first (zeros for a new stream), and is brought up to date.
 * The arrays do not overlap.
 *
 * The arguments are checked from left to right, but both factors before the phases: vogErrBadSize for numIters,
 * vogErrTapCount, vogErrRateFactor for a factor below 1, vogErrRatePhase for a phase outside [0, its factor). Last,
 * more than 2^31 - 1 inputs or outputs give vogErrBadSize.
 */
TESKVOG_API vogResult Tesk_vogsFIRMR64f_Direct_32f(const float* pSrc, float* pDst, int numIters, const double* pTaps,
                                                   int tapsLen, int upFactor, int upPhase, int downFactor,
                                                   int downPhase, float* pDlyLine);

/** The same in an array that has room for the inputs and for the outputs. It allocates a copy of the inputs. */
TESKVOG_API vogResult Tesk_vogsFIRMR64f_Direct_32f_I(float* pSrcDst, int numIters, const double* pTaps, int tapsLen,
                                                     int upFactor, int upPhase, int downFactor, int downPhase,
                                                     float* pDlyLine);

/**
 * The same in single precision, each sum scaled and saturated as by Tesk_vogsFIR64f_16s_Sfs. Here, though, halves are
 * rounded AWAY from zero.
 */
TESKVOG_API vogResult Tesk_vogsFIRMR32f_Direct_16s_Sfs(const int16_t* pSrc, int16_t* pDst, int numIters,
                                                       const float* pTaps, int tapsLen, int upFactor, int upPhase,
                                                       int downFactor, int downPhase, int16_t* pDlyLine,
                                                       int scaleFactor);

/* ---- FIR design ---- */

/** Any other value means no window. The Blackman window is the one with alpha = -0.25 / cos^2(pi / (tapsLen - 1)). */
enum { vogWinBartlett = 0, vogWinBlackman = 1, vogWinHamming = 2, vogWinHann = 3 };

/**
 * Writes the tapsLen taps of a windowed-sinc filter. Frequencies are in cycles per sample. The taps are symmetric,
 * except that a highpass of even length is ANTISYMMETRIC. Unless doNormal is 0 they are scaled to a gain of magnitude 1
 * at frequency 0 (lowpass, bandstop), at 0.5 (highpass) or in the middle of the band (bandpass).
 *
 * Mind the statuses: vogErrBadSize stands for a tapsLen below 5, for a frequency that is not strictly between 0 and
 * 0.5, and for an rLowFreq that is not below rHighFreq; a failed allocation gives vogErrNullPointer.
 */
TESKVOG_API vogResult Tesk_vogsFIRGenLowpass_64f(double rFreq, double* pTaps, int tapsLen, int winType, int doNormal);
TESKVOG_API vogResult Tesk_vogsFIRGenHighpass_64f(double rFreq, double* pTaps, int tapsLen, int winType, int doNormal);
TESKVOG_API vogResult Tesk_vogsFIRGenBandpass_64f(double rLowFreq, double rHighFreq, double* pTaps, int tapsLen,
                                                  int winType, int doNormal);
TESKVOG_API vogResult Tesk_vogsFIRGenBandstop_64f(double rLowFreq, double rHighFreq, double* pTaps, int tapsLen,
                                                  int winType, int doNormal);

/* ---- IIR filters ---- */

typedef struct vogsIIRFilter_64f vogsIIRFilter_64f;

/**
 * Makes the filter (b0 + b1 z^-1 + ... + bN z^-N) / (a0 + a1 z^-1 + ... + aN z^-N) of order N from the 2 * (N + 1) taps
 * b0, ..., bN, a0, ..., aN. pDlyLine holds the N state values of the transposed direct form II, of which the first is
 * added to the first output as it is; null means zeros. *ppState is written on success only.
 *
 * An order below 1 gives vogErrFilterOrder, one above 29,826,044 vogErrNoMemory, and an a0 of zero vogErrZeroDivisor.
 */
TESKVOG_API vogResult Tesk_vogsIIRInitAlloc_64f(vogsIIRFilter_64f** ppState, const double* pTaps, int order,
                                                const double* pDlyLine);

/**
 * Filters the next len samples of the stream. pDst is pSrc or does not overlap it.
 *
 * A call is filtered in blocks of up to 1024 samples, and a block of more than 4 * N applies the numerator first and
 * then the recursion. For order 1, and for most filters of order 2, the recursion computes four outputs at a time from
 * weights that InitAlloc derives from the taps. For order 2 these weights reach nearly 5 where the taps are near 2, so
 * outputs above about DBL_MAX / 5 (3.6e307) can overflow there and not in single samples. An order-2 filter whose
 * poles lie so close to the unit circle that four outputs at a time would lose accuracy runs the plain recursion, at
 * about two thirds of the speed. Of the Butterworth and Chebyshev designs with up to 3 dB of ripple, those with rFreq
 * from 0.01 to 0.49 keep four outputs at a time, and those below 0.001 or above 0.499 do not. Nor does a resonator
 * whose pole radius exceeds about 0.993 (less near frequencies 0 and 0.5), or a filter that is not stable.
 */
TESKVOG_API vogResult Tesk_vogsIIR_64f(const double* pSrc, double* pDst, int len, vogsIIRFilter_64f* pState);

/** Releases a filter. Null gives vogErrNullPointer. */
TESKVOG_API vogResult Tesk_vogsIIRFree_64f(vogsIIRFilter_64f* pState);

enum { vogIIRButterworth = 0, vogIIRChebyshevI = 1 };

/**
 * Writes the 2 * (order + 1) taps of a filter, as Tesk_vogsIIRInitAlloc_64f takes them, with a0 = 1. The passband peaks
 * at a gain of 1. At rFreq cycles per sample the gain is 1 / sqrt(2) for vogIIRButterworth, which ignores ripple, and
 * -ripple dB for vogIIRChebyshevI. At high orders, with rFreq near 0 or 0.5, doubles cannot hold the taps exactly
 * enough, and the filter may even be unstable.
 *
 * After pTaps the checks are: vogErrDesignFrequency unless 0 < rFreq < 0.5; vogErrDesignOrder unless order is 1 to 12;
 * vogErrBadSize for an unknown filterType; vogErrPassbandDeviation for a Chebyshev ripple above 29, or not above about
 * 4.8e-16, where 10^(ripple / 10) rounds to 1.
 */
TESKVOG_API vogResult Tesk_vogsIIRGenLowpass_64f(double rFreq, double ripple, int order, double* pTaps, int filterType);
TESKVOG_API vogResult Tesk_vogsIIRGenHighpass_64f(double rFreq, double ripple, int order, double* pTaps,
                                                  int filterType);

/* ---- Wavelets: one level of a two-band filter bank. These functions check the state before anything else. ---- */

typedef struct vogsWTFwdFilter_32f vogsWTFwdFilter_32f;
typedef struct vogsWTInvFilter_32f vogsWTInvFilter_32f;

/**
 * Makes an analysis (Fwd) or a synthesis (Inv) filter bank with a history of zeros. The taps are copied.
 *
 * Pointers and lengths are checked from left to right; then an offset below -1 gives vogErrWaveletOffset. A length or
 * an offset of 2^28 or more gives vogErrNoMemory, and with that status *ppState becomes null.
 */
TESKVOG_API vogResult Tesk_vogsWTFwdInitAlloc_32f(vogsWTFwdFilter_32f** ppState, const float* pTapsLow, int lenLow,
                                                  int offsLow, const float* pTapsHigh, int lenHigh, int offsHigh);
TESKVOG_API vogResult Tesk_vogsWTInvInitAlloc_32f(vogsWTInvFilter_32f** ppState, const float* pTapsLow, int lenLow,
                                                  int offsLow, const float* pTapsHigh, int lenHigh, int offsHigh);

/** Releases a filter bank. Null gives vogErrNullPointer. */
TESKVOG_API vogResult Tesk_vogsWTFwdFree_32f(vogsWTFwdFilter_32f* pState);
TESKVOG_API vogResult Tesk_vogsWTInvFree_32f(vogsWTInvFilter_32f* pState);

/**
 * Reads or replaces the latest inputs of each band's filter, OLDEST first (unlike a FIR delay line). A forward filter
 * keeps max(0, len + offs - 1) samples; an inverse one keeps (len + |offs| - 1) / 2, rounded down. Neither array may
 * be null, even where it is empty.
 */
TESKVOG_API vogResult Tesk_vogsWTFwdGetDlyLine_32f(const vogsWTFwdFilter_32f* pState, float* pDlyLow, float* pDlyHigh);
TESKVOG_API vogResult Tesk_vogsWTInvGetDlyLine_32f(const vogsWTInvFilter_32f* pState, float* pDlyLow, float* pDlyHigh);
TESKVOG_API vogResult Tesk_vogsWTFwdSetDlyLine_32f(vogsWTFwdFilter_32f* pState, const float* pDlyLow,
                                                   const float* pDlyHigh);
TESKVOG_API vogResult Tesk_vogsWTInvSetDlyLine_32f(vogsWTInvFilter_32f* pState, const float* pDlyLow,
                                                   const float* pDlyHigh);

/**
 * Splits the next 2 * dstLen samples of the stream x into two bands of dstLen samples, each band[i] = sum over k of
 * taps[k] * x[2i - offs - k]. The arrays do not overlap. A dstLen of 2^30 or more gives vogErrBadSize.
 */
TESKVOG_API vogResult Tesk_vogsWTFwd_32f(const float* pSrc, float* pDstLow, float* pDstHigh, int dstLen,
                                         vogsWTFwdFilter_32f* pState);

/**
 * Joins the next srcLen samples of two bands into 2 * srcLen samples: sample n of a band is placed at time 2n + |offs|
 * among zeros, that signal is filtered, and the two results are added. pDst overlaps neither source, and is checked
 * after srcLen. A srcLen of 2^30 or more gives vogErrBadSize.
 */
TESKVOG_API vogResult Tesk_vogsWTInv_32f(const float* pSrcLow, const float* pSrcHigh, int srcLen, float* pDst,
                                         vogsWTInvFilter_32f* pState);

/* ---- Sampling, which moves samples bit for bit ---- */

/**
 * Keeps pSrc[*pPhase], pSrc[*pPhase + factor], ... and writes their number, at most ceil(srcLen / factor) and possibly
 * 0, to *pDstLen. *pPhase becomes the phase of the stream's next block.
 *
 * A factor below 1 gives vogErrResampleFactor, and a phase outside [0, factor) vogErrResamplePhase.
 */
TESKVOG_API vogResult Tesk_vogsSampleDown_16s(const int16_t* pSrc, int srcLen, int16_t* pDst, int* pDstLen, int factor,
                                              int* pPhase);
TESKVOG_API vogResult Tesk_vogsSampleDown_32f(const float* pSrc, int srcLen, float* pDst, int* pDstLen, int factor,
                                              int* pPhase);

/**
 * Writes *pDstLen = srcLen * factor samples: pSrc[k] at *pPhase + k * factor, and +0 elsewhere. *pPhase stays as it is.
 * The arrays do not overlap. After the checks of Tesk_vogsSampleDown_32f, more than 2^31 - 1 outputs give
 * vogErrBadSize.
 */
TESKVOG_API vogResult Tesk_vogsSampleUp_32f(const float* pSrc, int srcLen, float* pDst, int* pDstLen, int factor,
                                            int* pPhase);

#endif
