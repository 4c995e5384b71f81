// Replaces each pixel by the table entry that its low bits select.
#include <limits>

#include "image/point/rows.h"

namespace teskvog::TESKVOG_BUILD {
namespace {

// The mask is applied before the table is read, so a pixel with higher bits set wraps into the
// table instead of being refused. With a mask of 15, pixel 0x23 reads entry 3. The table must hold
// mask + 1 entries, since no length comes with it.
template <class Src, class Dst>
void lookUpRows(PixelRows<const Src> src, PixelRows<Dst> dst, vogImageSize size, const Dst* table, unsigned mask) {
    const auto lookUpRow = [=](const Src* srcRow, Dst* dstRow, ptrdiff_t width) {
#pragma unroll 8
        for (ptrdiff_t x = 0; x < width; ++x) storeOne(dstRow + x, loadOne(table + (loadOne(srcRow + x) & mask)));
    };
    forEachPixelRun(size, lookUpRow, src, dst);
}

constexpr auto& ownvogiLUTPalette_16u32u_C1R = lookUpRows<uint16_t, uint32_t>;
constexpr auto& ownvogiLUTPalette_16u8u_C1R = lookUpRows<uint16_t, uint8_t>;
constexpr auto& ownvogiLUTPalette_8u32u_C1R = lookUpRows<uint8_t, uint32_t>;

// The kernel is a template argument, so each export binds its own instantiation, while Src and Dst
// are deduced from the pointers.
template <auto& kernel, class Src, class Dst>
vogResult lookUp(const Src* pSrc, int srcStep, Dst* pDst, int dstStep, vogImageSize roiSize, const Dst* pTable,
                 int nBitSize) {
    if (const vogResult error = checkImages(roiSize, pSrc, pDst, pTable)) return error;
    // The limit is the width of a source pixel, 8 or 16 bits, which also keeps the shift below
    // within an unsigned.
    if (nBitSize < 1 || nBitSize > std::numeric_limits<Src>::digits) return vogErrBitCount;
    const PixelRows src{pSrc, srcStep};
    const PixelRows dst{pDst, dstStep};
    // Ten 32-bit pixels need a step of 40, so a step of 36 gives a padding of -4 and is refused.
    // As the width is at least 1 by now, zero and negative steps fail here too.
    if (src.padding(roiSize.width) < 0 || dst.padding(roiSize.width) < 0) return vogErrImageStep;
    // For 4 bits this is 16 - 1 = 15, the highest index that the kernel can form.
    kernel(src, dst, roiSize, pTable, (1U << nBitSize) - 1);
    return vogOk;
}

}  // namespace

vogResult vogiLUTPalette_16u32u_C1R(const uint16_t* pSrc, int srcStep, uint32_t* pDst, int dstStep,
                                    vogImageSize roiSize, const uint32_t* pTable, int nBitSize) {
    return lookUp<ownvogiLUTPalette_16u32u_C1R>(pSrc, srcStep, pDst, dstStep, roiSize, pTable, nBitSize);
}

vogResult vogiLUTPalette_16u8u_C1R(const uint16_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, vogImageSize roiSize,
                                   const uint8_t* pTable, int nBitSize) {
    return lookUp<ownvogiLUTPalette_16u8u_C1R>(pSrc, srcStep, pDst, dstStep, roiSize, pTable, nBitSize);
}

vogResult vogiLUTPalette_8u32u_C1R(const uint8_t* pSrc, int srcStep, uint32_t* pDst, int dstStep, vogImageSize roiSize,
                                   const uint32_t* pTable, int nBitSize) {
    return lookUp<ownvogiLUTPalette_8u32u_C1R>(pSrc, srcStep, pDst, dstStep, roiSize, pTable, nBitSize);
}

vogResult vogiLUTPalette_8u_C1R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, vogImageSize roiSize,
                                const uint8_t* pTable, int nBitSize) {
    return lookUp<lookUpRows<uint8_t, uint8_t>>(pSrc, srcStep, pDst, dstStep, roiSize, pTable, nBitSize);
}

}  // namespace teskvog::TESKVOG_BUILD
