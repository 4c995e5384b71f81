// The resizes that bring their own work buffer.
#include "core/dispatch.h"

namespace teskvog::composite {
namespace {

// Resizes an image in three steps: ask how large a work buffer the job needs, allocate it, and run
// the `resize` routine with it. The exports differ only in pixel type, routine and channel count,
// which are fixed at compile time. `channels` must match `resize`, because the buffer is sized
// from it.
template <auto& resize, int channels, class T>
vogResult resizeWithOwnBuffer(const T* pSrc, vogImageSize srcSize, int srcStep, vogImageRect srcRoi, T* pDst,
                              int dstStep, vogImageSize dstRoiSize, double xFactor, double yFactor, int interpolation) {
    // The destination region takes its origin from the source region and its size from the caller:
    // a source region at (0, 0) enlarged to 40 x 12 gives {0, 0, 40, 12}.
    const vogImageRect dstRoi{srcRoi.x, srcRoi.y, dstRoiSize.width, dstRoiSize.height};
    int size = 0;
    // An error here returns before anything is allocated, so there is nothing to free.
    if (const vogResult status = dispatch::vogiResizeGetBufSize(srcRoi, dstRoi, channels, interpolation, &size)) {
        return status;
    }
    uint8_t* buffer = dispatch::vogsMalloc_8u(size);
    if (!buffer) return vogErrNoMemory;
    // The status is kept so that the buffer is freed whether or not the resize succeeds.
    const vogResult status =
        resize(pSrc, srcSize, srcStep, srcRoi, pDst, dstStep, dstRoi, xFactor, yFactor, 0, 0, interpolation, buffer);
    dispatch::vogsFree(buffer);
    return status;
}

}  // namespace

vogResult vogiResize_8u_C1R(const uint8_t* pSrc, vogImageSize srcSize, int srcStep, vogImageRect srcRoi, uint8_t* pDst,
                            int dstStep, vogImageSize dstRoiSize, double xFactor, double yFactor, int interpolation) {
    return resizeWithOwnBuffer<dispatch::vogiResizeSqrPixel_8u_C1R, 1>(pSrc, srcSize, srcStep, srcRoi, pDst, dstStep,
                                                                       dstRoiSize, xFactor, yFactor, interpolation);
}

vogResult vogiResize_8u_C4R(const uint8_t* pSrc, vogImageSize srcSize, int srcStep, vogImageRect srcRoi, uint8_t* pDst,
                            int dstStep, vogImageSize dstRoiSize, double xFactor, double yFactor, int interpolation) {
    return resizeWithOwnBuffer<dispatch::vogiResizeSqrPixel_8u_C4R, 4>(pSrc, srcSize, srcStep, srcRoi, pDst, dstStep,
                                                                       dstRoiSize, xFactor, yFactor, interpolation);
}

vogResult vogiResize_32f_C1R(const float* pSrc, vogImageSize srcSize, int srcStep, vogImageRect srcRoi, float* pDst,
                             int dstStep, vogImageSize dstRoiSize, double xFactor, double yFactor, int interpolation) {
    // The size query is given no pixel type, so float images get the same buffer size as
    // one-channel byte images with equal regions and interpolation.
    return resizeWithOwnBuffer<dispatch::vogiResizeSqrPixel_32f_C1R, 1>(pSrc, srcSize, srcStep, srcRoi, pDst, dstStep,
                                                                        dstRoiSize, xFactor, yFactor, interpolation);
}

}  // namespace teskvog::composite
