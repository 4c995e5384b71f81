/*
 * Image resizing.
 *
 * Coordinates are continuous, pixel k covering [k, k + 1). A resize maps the source coordinate x to the destination
 * coordinate x * xFactor + xShift, and likewise y. It writes the pixels of dstRoi whose centres lie in the mapped
 * source region, and no others.
 *
 * pSrc and pDst point at pixel (0, 0) of their images, not at the corners of the regions. Steps are never refused: one
 * may be negative, or no multiple of the element size. The two images must not overlap.
 *
 * Taps are clamped to the source IMAGE, not to the region: pixels just outside srcRoi take part near its border, and
 * beyond the image its edge pixels repeat. 8-bit results are rounded and saturated; float results are not clamped.
 */
#ifndef TESKVOG_RESIZE_H
#define TESKVOG_RESIZE_H

#include "types.h"

/**
 * An `interpolation` argument is one vogInterp mode, or-ed with at most one vogResize flag.
 *
 * In a source image narrower or lower than 6 pixels Lanczos becomes vogInterpCubic, and below 4 pixels it and the four
 * cubics become vogInterpLinear.
 */
enum {
    vogInterpNearest = 1,    /**< the pixel under the centre; on a boundary, the one to the left or above */
    vogInterpLinear = 2,     /**< 2 x 2 taps */
    vogInterpCubic = 4,      /**< 4 x 4 taps: the Lagrange cubic through four samples */
    vogInterpBSpline = 5,    /**< 4 x 4 taps: the cubic with B = 1, C = 0 */
    vogInterpCatmullRom = 6, /**< 4 x 4 taps: the cubic with B = 0, C = 0.5 */
    vogInterpB05C03 = 7,     /**< 4 x 4 taps: the cubic with B = 0.5, C = 0.3 */
    vogInterpSuper = 8,      /**< the mean of the area that a pixel covers; no factor may exceed 1 */
    vogInterpLanczos = 16,   /**< 6 x 6 taps: the Lanczos window of three lobes */

    /**
     * Stretches the filter along an axis that shrinks, so that every source pixel contributes. This filter takes source
     * pixel j to lie at j, not at j + 0.5: the picture lies half a source pixel further left and up than without the
     * flag. vogInterpNearest and vogInterpSuper ignore the flag, and the call then gives vogWarnAntialiasIgnored.
     */
    vogResizeAntialias = 0x20000000,

    /**
     * Resamples only the pixels that the mapped region covers wholly. A pixel of which it covers the part c then
     * becomes c * edge, where edge is the nearest of those pixels.
     */
    vogResizeEdgeCoverage = 0x40000000,

    /** 0x80000000. As vogResizeEdgeCoverage, but such a pixel becomes old + c * (edge - old). */
    vogResizeEdgeBlend = -0x7FFFFFFF - 1
};

/**
 * Gives in *pSize the bytes of work buffer for a Tesk_vogiResizeSqrPixel call with these regions, this channel count
 * and this interpolation, whatever its factors and shifts. The first form serves 8u and 32f images. The size includes a
 * share for each of the library's threads.
 *
 * Checks, in order: vogErrNullPointer; vogErrBadSize for a region with a negative origin or no pixels;
 * vogErrChannelCount unless nChannel is 1, 3 or 4; vogErrResizeMode. When one thread's share would reach 2^31 bytes,
 * *pSize is 0 and the status vogErrBadSize. With vogWarnAntialiasIgnored the size is valid.
 */
TESKVOG_API vogResult Tesk_vogiResizeGetBufSize(vogImageRect srcRoi, vogImageRect dstRoi, int nChannel,
                                                int interpolation, int* pSize);
TESKVOG_API vogResult Tesk_vogiResizeGetBufSize_64f(vogImageRect srcRoi, vogImageRect dstRoi, int nChannel,
                                                    int interpolation, int* pSize);

/**
 * Resizes the part of srcRoi that lies in the source image. pBuffer holds at least the bytes that the query above
 * reports; it needs no alignment, and serves one call at a time. A result of at least 64 x 64 pixels is shared over the
 * library's threads. Their number changes no pixel, except by rounding with vogInterpSuper.
 *
 * Antialiasing weighs 2 / factor to 6 / factor taps for a pixel, also where they lie beyond the image. With a factor
 * below about 1e-6 even a tiny image can take seconds or minutes, and the single-precision sums of 8u and 32f images
 * lose their accuracy.
 *
 * vogInterpSuper sums 8u pixels as integers, exactly, where both 1 / factors are whole numbers and the destination
 * pixels begin on the edges of source pixels. Otherwise it sums them, and 32f pixels always, in single precision while
 * a destination pixel spans at most 4096 source pixels across and 4096 down. A mean over k rows can then be off by
 * about k * 2^-26 of itself (6e-5 for 4096, which for bytes is at most 0.016 and moves only a mean that close to a
 * half). Wider or higher pixels, as by a vanishing factor, are summed in double, and an even tone keeps its value: 32f
 * to about a unit in its last place, 8u exactly. Nothing keeps the single-precision sums of 32f pixels from
 * overflowing: where the source pixels in the area that a destination pixel covers, each counted by the fraction of
 * it that lies in that area, add up beyond FLT_MAX, the destination pixel becomes an infinity, and the status is still
 * vogOk. A 2 x 2 image of 1e38 reduced by 0.5 gives +inf, as do a 3 x 1 image of 1.2e38 at factors of 1/3 and 1, and
 * a 4 x 4 image of 5e37 at 0.37.
 *
 * Nothing is written with any of these statuses, which are tested in this order:
 *  - vogErrNullPointer;
 *  - vogErrBadSize: the image or a region has no pixels, or a region has a negative origin;
 *  - vogErrScaleRatio: a factor is not positive, or a factor or a shift is not finite;
 *  - vogErrResizeMode: an unknown mode, or more than one flag;
 *  - vogErrScaleRatio: vogInterpSuper with a factor above 1;
 *  - vogWarnRoiOutside: srcRoi misses the image;
 *  - vogWarnEmptyTarget: there is no pixel to resample;
 *  - vogErrScaleRatio: 1 / factor or shift / factor is not finite;
 *  - vogErrBadSize: the query refuses these regions, or a factor is so small that the source pixels spanned by
 *    super-sampling, the taps of antialiasing, or the bytes that either works in would reach 2^31;
 *  - vogErrNoMemory: those two methods can outgrow pBuffer when the reach of one destination pixel rivals the whole
 *    source region, and super-sampling of 8u and 32f pixels can outgrow one thread's share where a destination pixel
 *    spans more than 4096 source pixels across or down. They then allocate memory for the call, and this has failed.
 */
TESKVOG_API vogResult Tesk_vogiResizeSqrPixel_8u_C1R(const uint8_t* pSrc, vogImageSize srcSize, int srcStep,
                                                     vogImageRect srcRoi, uint8_t* pDst, int dstStep,
                                                     vogImageRect dstRoi, double xFactor, double yFactor, double xShift,
                                                     double yShift, int interpolation, uint8_t* pBuffer);
TESKVOG_API vogResult Tesk_vogiResizeSqrPixel_8u_C4R(const uint8_t* pSrc, vogImageSize srcSize, int srcStep,
                                                     vogImageRect srcRoi, uint8_t* pDst, int dstStep,
                                                     vogImageRect dstRoi, double xFactor, double yFactor, double xShift,
                                                     double yShift, int interpolation, uint8_t* pBuffer);
TESKVOG_API vogResult Tesk_vogiResizeSqrPixel_32f_C1R(const float* pSrc, vogImageSize srcSize, int srcStep,
                                                      vogImageRect srcRoi, float* pDst, int dstStep,
                                                      vogImageRect dstRoi, double xFactor, double yFactor,
                                                      double xShift, double yShift, int interpolation,
                                                      uint8_t* pBuffer);
TESKVOG_API vogResult Tesk_vogiResizeSqrPixel_64f_C1R(const double* pSrc, vogImageSize srcSize, int srcStep,
                                                      vogImageRect srcRoi, double* pDst, int dstStep,
                                                      vogImageRect dstRoi, double xFactor, double yFactor,
                                                      double xShift, double yShift, int interpolation,
                                                      uint8_t* pBuffer);

/**
 * Tesk_vogiResizeSqrPixel with no shifts and a work buffer that is allocated for the call (vogErrNoMemory).
 *
 * The destination region starts at the SOURCE region's origin: it is {srcRoi.x, srcRoi.y, dstRoiSize.width,
 * dstRoiSize.height}, counted from pDst. The checks of Tesk_vogiResizeGetBufSize come first, and any status of it but
 * vogOk ends the call: antialiasing with vogInterpNearest or vogInterpSuper gives vogWarnAntialiasIgnored and writes
 * NOTHING.
 */
TESKVOG_API vogResult Tesk_vogiResize_8u_C1R(const uint8_t* pSrc, vogImageSize srcSize, int srcStep,
                                             vogImageRect srcRoi, uint8_t* pDst, int dstStep, vogImageSize dstRoiSize,
                                             double xFactor, double yFactor, int interpolation);
TESKVOG_API vogResult Tesk_vogiResize_8u_C4R(const uint8_t* pSrc, vogImageSize srcSize, int srcStep,
                                             vogImageRect srcRoi, uint8_t* pDst, int dstStep, vogImageSize dstRoiSize,
                                             double xFactor, double yFactor, int interpolation);
TESKVOG_API vogResult Tesk_vogiResize_32f_C1R(const float* pSrc, vogImageSize srcSize, int srcStep, vogImageRect srcRoi,
                                              float* pDst, int dstStep, vogImageSize dstRoiSize, double xFactor,
                                              double yFactor, int interpolation);

#endif
