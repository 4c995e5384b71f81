// Copies the pixels that a mask selects.
#include "image/point/rows.h"

namespace teskvog::TESKVOG_BUILD {
namespace {

constexpr int groupPixels = lanesOf<U8x16>;

// A group's pixels as plain bits: AVX has 256-bit logic, though no such integer arithmetic.
using Group = I64x4;

// Most of a mask is usually solid, and there the destination need not be read.
[[gnu::always_inline]] inline void copyGroup(const uint16_t* src, uint16_t* dst, const uint8_t* mask) {
    constexpr unsigned allPixels = (1U << groupPixels) - 1;
    const auto kept = I8x16(load<U8x16>(mask) == 0);
    const unsigned keptBits = laneBits(kept);
    if (keptBits == allPixels) return;
    const auto pixels = load<Group>(src);
    if (keptBits == 0) return store(dst, pixels);
    const auto keptPixels = Group(concat(interleaveLow(kept, kept), interleaveHigh(kept, kept)));
    store(dst, pixels ^ ((pixels ^ load<Group>(dst)) & keptPixels));
}

void copyMaskedRow(const uint16_t* src, uint16_t* dst, const uint8_t* mask, ptrdiff_t width) {
    if (width < groupPixels) {
        for (ptrdiff_t x = 0; x < width; ++x) {
            if (mask[x]) storeOne(dst + x, loadOne(src + x));
        }
        return;
    }
    // To copy a pixel twice does no harm, so the first and the last group overlap the aligned ones.
    const ptrdiff_t last = width - groupPixels;
    auto x = static_cast<ptrdiff_t>(bytesToBoundary(dst, groupPixels * sizeof *dst) / sizeof *dst);
    if (x > 0) copyGroup(src, dst, mask);
#pragma unroll 4
    for (; x < last; x += groupPixels) copyGroup(src + x, dst + x, mask + x);
    copyGroup(src + last, dst + last, mask + last);
}

void ownvogiCopyMaskedRows_16u(PixelRows<const uint16_t> src, PixelRows<uint16_t> dst, vogImageSize size,
                               PixelRows<const uint8_t> mask) {
    forEachPixelRun(size, copyMaskedRow, src, dst, mask);
}

vogResult ownvogiCopy_16u_C1MR(const uint16_t* pSrc, int srcStep, uint16_t* pDst, int dstStep, vogImageSize roiSize,
                               const uint8_t* pMask, int maskStep) {
    if (const vogResult error = checkImages(roiSize, pSrc, pDst, pMask)) return error;
    ownvogiCopyMaskedRows_16u({pSrc, srcStep}, {pDst, dstStep}, roiSize, {pMask, maskStep});
    return vogOk;
}

}  // namespace

vogResult vogiCopy_16u_C1MR(const uint16_t* pSrc, int srcStep, uint16_t* pDst, int dstStep, vogImageSize roiSize,
                            const uint8_t* pMask, int maskStep) {
    return ownvogiCopy_16u_C1MR(pSrc, srcStep, pDst, dstStep, roiSize, pMask, maskStep);
}

}  // namespace teskvog::TESKVOG_BUILD
