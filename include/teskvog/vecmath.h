/*
 * Elementary functions over vectors: pDst[k] = f(pSrc[k]).
 *
 * Operands. The destination may be the very array of a source; it must not overlap one in any other way. Nothing is
 * allocated and no thread is started.
 *
 * Checks. The LENGTH comes first here (vogErrBadSize), then the pointers (vogErrNullPointer). Only Tesk_vogsExp_32f and
 * Tesk_vogsLn_32f look at the pointers first, as the rest of the library does.
 *
 * Warnings. An argument that draws a warning stops nothing: every result is written. Of several warnings, that of the
 * LAST such element is returned. A NaN draws none and gives a quiet NaN, whose sign is not to be relied on.
 *
 * Accuracy. The suffix names a bound on the relative error:
 *     A11  2^-11 (Tesk_vogsLn_32f_A11: 2^-10)
 *     A21  2^-21, which also holds for Tesk_vogsExp_32f and Tesk_vogsLn_32f
 *     A24  2^-22, and at least 99% of the results are within one unit in the last place
 * A subnormal result may be off by a further 2^-149.
 *
 * The worst relative errors over all 2^32 arguments (ceiling and floor are exact):
 *     Exp_32f_A11                1.83e-4  at 79.3653717
 *     Exp_32f                    2.48e-7  at -5.89163828
 *     Ln_32f_A11                 7.00e-4  at 1.33333337
 *     Ln_32f                     3.66e-7  at 1.33341503
 *     Log10_32f_A11              5.94e-5  at 1.33334136
 *     Log10_32f_A21              1.94e-7  at 1.37177229
 *     Sin_32f_A11                1.39e-4  at 9740.50879
 *       on the precise path      6.32e-8  at 1.52684704e27
 *     Cos_32f_A11                1.41e-4  at 9738.93848
 *       on the precise path      6.31e-8  at 111500176
 *     Tan_32f_A11 *              3.16e-4  at 14.2868719
 *       on the precise path *    3.62e-7  at 12353.5391
 *     Asin_32f_A11 *             3.42e-7  at 0.508986652
 *     Acos_32f_A11 *             3.20e-5  at 0.999992013
 *     Atan_32f_A11 *             2.25e-4  at 0.698780358
 *     Sinh_32f_A11               8.03e-5  at 0.34662056
 *     Cosh_32f_A11               3.21e-5  at 7.97126389
 *     Tanh_32f_A11               6.70e-8  at 0.00782430731
 * The worst over 10^9 pairs, of which in A24 more than 99.99% were within one unit in the last place:
 *     Atan2_32f_A11 *            2.26e-4  at 4.56218378e-29, 4.28815099e-7
 *     Pow_32f_A11                3.63e-4  at 1.33336771, -295.126038
 *     Powx_32f_A11               3.21e-4  at 1.33336771, -295.126038
 *     Pow_32f_A24 *              1.06e-7  at -0.999850512, -575105
 *     Powx_32f_A24 *             9.16e-8  at 0.998925567, -81909.6016
 * A starred function uses the processor's reciprocal estimates, so its last bits differ between makes of processor.
 * These figures are from an AMD Zen 5; `./run slow Every` and `./run slow Billion` measure them again.
 *
 * The floating-point environment. A call masks all exceptions and rounds to nearest, whatever the caller has set;
 * flush-to-zero and denormals-are-zero stay in force. If the caller had an exception unmasked or another rounding mode,
 * the SSE control register is afterwards exactly what it was. Otherwise the call CLEARS its sticky invalid, denormal,
 * divide-by-zero, overflow and underflow flags, even those raised earlier, and may raise the precision flag. The x87
 * exception flags are cleared in both cases. A call that fails its checks changes none of this.
 */
#ifndef TESKVOG_VECMATH_H
#define TESKVOG_VECMATH_H

#include "types.h"

/* ---- Whole numbers ---- */

/** The least whole number not below x, and the greatest not above it. Exact; a zero result has the sign of x. */
TESKVOG_API vogResult Tesk_vogsCeil_32f(const float* pSrc, float* pDst, int len);
TESKVOG_API vogResult Tesk_vogsFloor_32f(const float* pSrc, float* pDst, int len);

/* ---- Exponential and logarithms ---- */

/**
 * e^x. A finite x above 88.7228317 gives +infinity and vogWarnResultOverflow; one below -87.3365402 gives a subnormal
 * or +0, and vogWarnResultUnderflow. The infinities give +infinity and +0 without a warning.
 */
TESKVOG_API vogResult Tesk_vogsExp_32f_A11(const float* pSrc, float* pDst, int len);

/** e^x to 21 bits. It never warns: after an overflow or an underflow it still returns vogOk. */
TESKVOG_API vogResult Tesk_vogsExp_32f(const float* pSrc, float* pDst, int len);

/**
 * The natural and the decimal logarithm. Either zero gives -infinity and vogWarnPole; a negative x gives a NaN and
 * vogWarnOutOfDomain. The logarithm of 1 is exactly 0.
 */
TESKVOG_API vogResult Tesk_vogsLn_32f_A11(const float* pSrc, float* pDst, int len);
TESKVOG_API vogResult Tesk_vogsLog10_32f_A11(const float* pSrc, float* pDst, int len);
TESKVOG_API vogResult Tesk_vogsLog10_32f_A21(const float* pSrc, float* pDst, int len);

/** The natural logarithm to 21 bits. Its warnings are vogWarnLogOfZero and vogWarnLogOfNegative. */
TESKVOG_API vogResult Tesk_vogsLn_32f(const float* pSrc, float* pDst, int len);

/* ---- Powers ---- */

/**
 * pDst[k] = pBase[k] ^ pExponent[k]. Zeros, infinities and NaNs give what C's pow gives, so 1^y and x^0 are always 1.
 * vogWarnOutOfDomain tells of a zero base with a negative exponent (an infinity), or of a negative finite base with a
 * finite exponent that is not whole (a NaN). Overflow and underflow draw no warning. A base that is not a positive
 * normal number takes a much slower path.
 */
TESKVOG_API vogResult Tesk_vogsPow_32f_A11(const float* pBase, const float* pExponent, float* pDst, int len);
TESKVOG_API vogResult Tesk_vogsPow_32f_A24(const float* pBase, const float* pExponent, float* pDst, int len);

/**
 * pDst[k] = pBase[k] ^ exponent, with the special values and the warning of the above.
 *
 * The exponent 1 copies bit for bit and 2 gives x * x. In A11, 3 gives (x * x) * x and 4 gives ((x * x) * x) * x.
 * In A11 only, x^0 is 0.999924481, NOT 1, for a positive normal x below FLT_MAX. So is 1^y for every finite y
 * but those four.
 */
TESKVOG_API vogResult Tesk_vogsPowx_32f_A11(const float* pBase, float exponent, float* pDst, int len);
TESKVOG_API vogResult Tesk_vogsPowx_32f_A24(const float* pBase, float exponent, float* pDst, int len);

/* ---- Trigonometric functions, in radians ---- */

/**
 * Sine and cosine of arguments of any magnitude. An infinity gives a NaN and vogWarnOutOfDomain.
 *
 * Results are not clamped to [-1, 1]: the cosine of 0 is 1.00013578.
 *
 * A result can depend on its neighbours. The array is taken in blocks of 32 from its first element, and one magnitude
 * above 10000 switches its WHOLE block to a slower path of nearly full precision (on which the sine of -0 is +0). The
 * elements after the last whole block choose their paths one by one.
 */
TESKVOG_API vogResult Tesk_vogsSin_32f_A11(const float* pSrc, float* pDst, int len);
TESKVOG_API vogResult Tesk_vogsCos_32f_A11(const float* pSrc, float* pDst, int len);

/** The tangent, in the same way, but with blocks of 16 and the precise path for magnitudes above 8256. */
TESKVOG_API vogResult Tesk_vogsTan_32f_A11(const float* pSrc, float* pDst, int len);

/** Inverse sine, in [-pi/2, pi/2], and inverse cosine, in [0, pi]. |x| > 1 gives a NaN and vogWarnOutOfDomain. */
TESKVOG_API vogResult Tesk_vogsAsin_32f_A11(const float* pSrc, float* pDst, int len);
TESKVOG_API vogResult Tesk_vogsAcos_32f_A11(const float* pSrc, float* pDst, int len);

/** Inverse tangent, in [-pi/2, pi/2]. It never warns. */
TESKVOG_API vogResult Tesk_vogsAtan_32f_A11(const float* pSrc, float* pDst, int len);

/**
 * The angle of the point (pSrcX[k], pSrcY[k]), in [-pi, pi]; y comes FIRST. Zeros and infinities give what C's atan2
 * gives. It never warns. A magnitude below 2^-125, zero included, or from 2^123 on takes a much slower path.
 */
TESKVOG_API vogResult Tesk_vogsAtan2_32f_A11(const float* pSrcY, const float* pSrcX, float* pDst, int len);

/* ---- Hyperbolic functions ---- */

/** Hyperbolic sine and cosine. A finite magnitude from 89.4159927 on gives an infinity and vogWarnResultOverflow. */
TESKVOG_API vogResult Tesk_vogsSinh_32f_A11(const float* pSrc, float* pDst, int len);
TESKVOG_API vogResult Tesk_vogsCosh_32f_A11(const float* pSrc, float* pDst, int len);

/** Hyperbolic tangent. It never warns. */
TESKVOG_API vogResult Tesk_vogsTanh_32f_A11(const float* pSrc, float* pDst, int len);

#endif
