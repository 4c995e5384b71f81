/* Statuses and the types that several families share. */
#ifndef TESKVOG_TYPES_H
#define TESKVOG_TYPES_H

#include <stdint.h>

#ifdef __cplusplus
#define TESKVOG_API extern "C" __attribute__((visibility("default")))
#else
#define TESKVOG_API extern __attribute__((visibility("default")))
#endif

/** 0 is success, a negative value an error, a positive value a warning. */
typedef int32_t vogResult;
enum {
    vogOk = 0,                      /**< success */
    vogErrCompareOp = -5,           /**< comparison operator not supported */
    vogErrBadSize = -6,             /**< a length, count, size or index is out of range */
    vogErrCrossingType = -7,        /**< zero-crossing type is not 0, 1 or 2 */
    vogErrNullPointer = -8,         /**< a required pointer is null */
    vogErrNoMemory = -9,            /**< an allocation failed */
    vogErrZeroDivisor = -10,        /**< a constant divisor is zero */
    vogErrBitCount = -11,           /**< number of significant bits is out of range */
    vogErrImageStep = -14,          /**< row step is smaller than the row */
    vogErrTransformOrder = -15,     /**< FFT order is out of range */
    vogErrScalingFlag = -16,        /**< scaling flag is not 1, 2, 4 or 8 */
    vogErrKindMismatch = -17,       /**< plan or state of the wrong kind */
    vogErrResizeMode = -22,         /**< unknown interpolation mode, or resize flags that exclude each other */
    vogErrScaleRatio = -23,         /**< resize factor or shift is unusable */
    vogErrFilterOrder = -25,        /**< IIR order is below 1 */
    vogErrTapCount = -26,           /**< FIR length is below 1 */
    vogErrRatePhase = -28,          /**< multi-rate FIR phase is outside [0, factor) */
    vogErrRateFactor = -29,         /**< multi-rate FIR factor is below 1 */
    vogErrResamplePhase = -30,      /**< down- or up-sampling phase is outside [0, factor) */
    vogErrResampleFactor = -31,     /**< down- or up-sampling factor is below 1 */
    vogErrNegativeShift = -32,      /**< shift count is negative */
    vogErrWindowLength = -33,       /**< sliding window is shorter than 1 */
    vogErrWaveletOffset = -35,      /**< wavelet filter offset is below -1 */
    vogErrArrayStep = -37,          /**< row step, in elements, is shorter than the row */
    vogErrChannelCount = -53,       /**< channel count is not 1, 3 or 4 */
    vogErrLengthRange = -119,       /**< length is outside the permitted range */
    vogErrDesignOrder = -206,       /**< IIR design order is outside 1..12 */
    vogErrDesignFrequency = -208,   /**< IIR design frequency is outside (0, 0.5) */
    vogErrPassbandDeviation = -209, /**< Chebyshev ripple is outside (0, 29] dB, or too small to represent */

    vogWarnEmptyTarget = 1,      /**< resize: the mapped destination is empty; nothing was written */
    vogWarnRootOfNegative = 3,   /**< the square root of a negative value was met */
    vogWarnEvenMask = 5,         /**< an even median mask was reduced by one */
    vogWarnZeroDivisor = 6,      /**< a zero divisor was met; an infinity or a NaN was written there */
    vogWarnLogOfZero = 7,        /**< the logarithm of zero was met */
    vogWarnLogOfNegative = 8,    /**< the logarithm of a negative value was met */
    vogWarnResultOverflow = 12,  /**< a result overflowed */
    vogWarnResultUnderflow = 17, /**< a result underflowed */
    vogWarnPole = 18,            /**< an argument lay at a pole of the function */
    vogWarnOutOfDomain = 19,     /**< an argument lay outside the function's domain */
    vogWarnRoiOutside = 29,      /**< resize: the source region misses the image; nothing was written */
    vogWarnAntialiasIgnored = 46 /**< resize: the mode has no antialiasing */
};

typedef struct vogComplex16s {
    int16_t re, im;
} vogComplex16s;

typedef struct vogComplex32f {
    float re, im;
} vogComplex32f;

typedef struct vogComplex64f {
    double re, im;
} vogComplex64f;

typedef struct vogImageSize {
    int32_t width, height;
} vogImageSize;

typedef struct vogImageRect {
    int32_t x, y, width, height;
} vogImageRect;

/** Whether the caller cares more for speed or for precision. No value is refused. */
typedef int32_t vogHint;
enum { vogHintDefault = 0, vogHintSpeed = 1, vogHintPrecision = 2 };

#endif
