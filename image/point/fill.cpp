// Sets every pixel of an image to one value.
#include "image/point/fill.h"

#include "image/point/rows.h"

namespace teskvog::TESKVOG_BUILD {
namespace {

constexpr size_t pieceBytes = sizeof(U8x16);
constexpr size_t blockBytes = 4 * pieceBytes;

// `pattern` holds the value repeated over two pieces, so that a piece can be taken from it in any phase. The caller
// finishes the streaming.
template <class Pixel>
void fillRow(const uint8_t* pattern, Pixel* row, size_t bytes, Stores stores) {
    auto* dst = reinterpret_cast<uint8_t*>(row);
    const auto piece = load<U8x16>(pattern);
    size_t done = 0;
    if (bytes >= blockBytes) {
        store(dst, piece);
        done = bytesToBoundary(dst, pieceBytes);
        // In a row at an odd address the boundary cuts a pixel in two.
        const auto alignedPiece = load<U8x16>(pattern + done);
        const auto fillBlocks = [&](auto put) {
            for (; done + blockBytes <= bytes; done += blockBytes) {
                unrolled<blockBytes / pieceBytes>([&](int i) { put(dst + done + i * pieceBytes, alignedPiece); });
            }
        };
        stores == Stores::streaming ? fillBlocks(stream<U8x16>) : fillBlocks(store<U8x16>);
        done -= done % sizeof(Pixel);
    }
    for (; done + pieceBytes <= bytes; done += pieceBytes) store(dst + done, piece);
    for (; done < bytes; done += sizeof(Pixel)) store(dst + done, load<Pixel>(pattern));
}

constexpr auto& ownvogiFillRow_8u = fillRow<uint8_t>;
constexpr auto& ownvogiFillRow_16u = fillRow<uint16_t>;

template <auto& rowKernel, class Pixel>
vogResult fillImage(Pixel value, Pixel* pDst, int dstStep, vogImageSize roiSize) {
    if (const vogResult error = checkImages(roiSize, pDst)) return error;
    const Stores stores = storesForImage(roiSize, sizeof(Pixel));
    uint8_t pattern[2 * pieceBytes];
    store(pattern, splat<Wide<Pixel>>(value));
    const auto fill = [&](Pixel* row, size_t width) { rowKernel(pattern, row, width * sizeof(Pixel), stores); };
    forEachPixelRun(roiSize, fill, PixelRows{pDst, dstStep});
    if (stores == Stores::streaming) finishStreaming();
    return vogOk;
}

}  // namespace

vogResult ownvogiSet_8u_C1R(uint8_t value, uint8_t* pDst, int dstStep, vogImageSize roiSize) {
    return fillImage<ownvogiFillRow_8u>(value, pDst, dstStep, roiSize);
}

vogResult ownvogiSet_16u_C1R(uint16_t value, uint16_t* pDst, int dstStep, vogImageSize roiSize) {
    return fillImage<ownvogiFillRow_16u>(value, pDst, dstStep, roiSize);
}

vogResult vogiSet_16u_C1R(uint16_t value, uint16_t* pDst, int dstStep, vogImageSize roiSize) {
    return ownvogiSet_16u_C1R(value, pDst, dstStep, roiSize);
}

}  // namespace teskvog::TESKVOG_BUILD
