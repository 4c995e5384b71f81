/*
 * Image point operations, on images of one channel.
 *
 * An image is the address of its first pixel and a step: row r starts r * step bytes on. The bytes between the rows are
 * never touched, and nothing is allocated. A width or height below 1 gives vogErrBadSize.
 *
 * The constant adds, the fill and the masked copy CHECK NO STEP: it may be negative, and it is for the caller to see
 * that the rows to be written do not overlap.
 */
#ifndef TESKVOG_IMAGE_H
#define TESKVOG_IMAGE_H

#include "types.h"

/**
 * Replaces each pixel x by (x + value) * 2^-scaleFactor, rounded half to even and saturated. Any factor is allowed.
 * The 8-bit form shares the rows among the library's threads. The step is not checked.
 */
TESKVOG_API vogResult Tesk_vogiAddC_8u_C1IRSfs(uint8_t value, uint8_t* pSrcDst, int srcDstStep, vogImageSize roiSize,
                                               int scaleFactor);
TESKVOG_API vogResult Tesk_vogiAddC_16u_C1IRSfs(uint16_t value, uint16_t* pSrcDst, int srcDstStep, vogImageSize roiSize,
                                                int scaleFactor);

/**
 * Sets each pixel to value. The step is not checked.
 * An image of more than 512 KiB that would fill the largest cache bypasses the cache.
 */
TESKVOG_API vogResult Tesk_vogiSet_16u_C1R(uint16_t value, uint16_t* pDst, int dstStep, vogImageSize roiSize);

/**
 * Each destination pixel becomes pTable[the low nBitSize bits of the source pixel]; the table has 2^nBitSize entries.
 * vogErrBitCount unless nBitSize is from 1 to the bits of a source pixel; then vogErrImageStep for a step that is
 * shorter than its row, as a negative one is. The 8u form may work in place.
 */
TESKVOG_API vogResult Tesk_vogiLUTPalette_16u32u_C1R(const uint16_t* pSrc, int srcStep, uint32_t* pDst, int dstStep,
                                                     vogImageSize roiSize, const uint32_t* pTable, int nBitSize);
TESKVOG_API vogResult Tesk_vogiLUTPalette_16u8u_C1R(const uint16_t* pSrc, int srcStep, uint8_t* pDst, int dstStep,
                                                    vogImageSize roiSize, const uint8_t* pTable, int nBitSize);
TESKVOG_API vogResult Tesk_vogiLUTPalette_8u32u_C1R(const uint8_t* pSrc, int srcStep, uint32_t* pDst, int dstStep,
                                                    vogImageSize roiSize, const uint32_t* pTable, int nBitSize);
TESKVOG_API vogResult Tesk_vogiLUTPalette_8u_C1R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep,
                                                 vogImageSize roiSize, const uint8_t* pTable, int nBitSize);

/**
 * Widens each pixel to 16 bits; its value stays the same. The images must not overlap.
 * vogErrImageStep for a step below 1. The steps are NOT compared with the width.
 * The destination bypasses the cache when the two images come to more than 512 KiB and would fill the largest cache.
 */
TESKVOG_API vogResult Tesk_vogiConvert_8u16u_C1R(const uint8_t* pSrc, int srcStep, uint16_t* pDst, int dstStep,
                                                 vogImageSize roiSize);
TESKVOG_API vogResult Tesk_vogiConvert_8u16s_C1R(const uint8_t* pSrc, int srcStep, int16_t* pDst, int dstStep,
                                                 vogImageSize roiSize);

/**
 * Copies the pixels whose mask byte is not 0. The other destination pixels keep their value, but may be rewritten with
 * it, so no other thread may use them meanwhile. The images are the same or do not overlap. No step is checked.
 */
TESKVOG_API vogResult Tesk_vogiCopy_16u_C1MR(const uint16_t* pSrc, int srcStep, uint16_t* pDst, int dstStep,
                                             vogImageSize roiSize, const uint8_t* pMask, int maskStep);

/**
 * Cuts the image into blocks from its top left corner, and gives the least and the greatest pixel of each block and of
 * the whole image. The last blocks of a row or a column may be smaller, so pDstMin and pDstMax are images of
 * ceil(srcSize.width / blockSize.width) by ceil(srcSize.height / blockSize.height) values. No output is optional.
 * vogErrBadSize also for a side of blockSize below 1; then vogErrImageStep for a step that is shorter than its row.
 */
TESKVOG_API vogResult Tesk_vogiBlockMinMax_16s_C1R(const int16_t* pSrc, int srcStep, vogImageSize srcSize,
                                                   int16_t* pDstMin, int dstMinStep, int16_t* pDstMax, int dstMaxStep,
                                                   vogImageSize blockSize, int16_t* pDstGlobalMin,
                                                   int16_t* pDstGlobalMax);

#endif
