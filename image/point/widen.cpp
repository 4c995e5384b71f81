// Converts 8-bit images to 16 bits.
#include "image/point/rows.h"

namespace teskvog::TESKVOG_BUILD {
namespace {

// Every byte value fits both uint16_t and int16_t, so the conversion needs no scaling or
// saturation.
template <class Dst>
void widenRow(const uint8_t* src, Dst* dst, ptrdiff_t count, Stores stores) {
    // Counted in pixels, not bytes: 16 source bytes become 32 destination bytes.
    constexpr int block = lanesOf<U8x16>;
    const auto widen = [](U8x16 pixels) { return convert<Dst>(pixels); };
    if (stores == Stores::streaming) return mapLanes<block, Stores::streaming>(dst, count, widen, src);
    mapLanes<block>(dst, count, widen, src);
}

constexpr auto& ownvogiConvertRow_8u16u = widenRow<uint16_t>;
constexpr auto& ownvogiConvertRow_8u16s = widenRow<int16_t>;

template <auto& rowKernel, class Dst>
vogResult widenImage(const uint8_t* pSrc, int srcStep, Dst* pDst, int dstStep, vogImageSize roiSize) {
    if (const vogResult error = checkImages(roiSize, pSrc, pDst)) return error;
    if (srcStep < 1 || dstStep < 1) return vogErrImageStep;
    // Both the byte read and the two written count, 3 per pixel. A 400 by 400 image moves 480000
    // bytes, below the 524288 where streaming is first considered.
    const Stores stores = storesForImage(roiSize, sizeof *pSrc + sizeof *pDst);
    // The choice of stores is made once from the whole image and captured here, since the walk
    // passes on only row pointers and a length.
    const auto widen = [=](const uint8_t* src, Dst* dst, ptrdiff_t count) { rowKernel(src, dst, count, stores); };
    // At width 100, the rows join into one run only if the steps are exactly 100 and 200.
    forEachPixelRun(roiSize, widen, PixelRows{pSrc, srcStep}, PixelRows{pDst, dstStep});
    return vogOk;
}

}  // namespace

vogResult vogiConvert_8u16u_C1R(const uint8_t* pSrc, int srcStep, uint16_t* pDst, int dstStep, vogImageSize roiSize) {
    return widenImage<ownvogiConvertRow_8u16u>(pSrc, srcStep, pDst, dstStep, roiSize);
}

vogResult vogiConvert_8u16s_C1R(const uint8_t* pSrc, int srcStep, int16_t* pDst, int dstStep, vogImageSize roiSize) {
    return widenImage<ownvogiConvertRow_8u16s>(pSrc, srcStep, pDst, dstStep, roiSize);
}

}  // namespace teskvog::TESKVOG_BUILD
