// Hosts allocate by these sizes, so they stay as they are even where an engine needs less.
//
// The arithmetic is in double: exact for every size that can be reported, and unable to wrap for the others.
#include "image/resize/buffer_size.h"

#include <algorithm>
#include <cmath>

#include "core/library_init.h"
#include "core/routines.h"
#include "image/resize/band.h"
#include "image/resize/geometry.h"

namespace teskvog::TESKVOG_BUILD {
namespace resize {
namespace {

// Works out how much work memory a resize asks its caller for. The sizes of the two regions, the
// channel count and the element size go into one formula for plain resampling or another for
// antialiasing, and the result is the slice of one thread. The exported queries multiply that
// slice by the thread count, while the resize entries ask for the bare slice and divide the buffer
// themselves.
struct Dimensions {
    double srcWidth, srcHeight, width, height, channels;
    double realBytes;
};

double up(double count, double multiple) { return std::ceil(count / multiple) * multiple; }

double plainBytes(int mode, const Dimensions& d) {
    if (mode == vogInterpSuper) return 2 * d.realBytes * d.channels * up(d.srcWidth, 16);
    const double indices = sizeof(int32_t) * (up(d.width, 16) + up(d.height, 16));
    if (mode == vogInterpNearest) return indices;
    if (mode == vogInterpLinear) {
        // With floats, one channel and a 100 by 50 destination, the indices take 4 * (112 + 64) =
        // 704 bytes and the rest 4 * (128 + 64 + 320) = 2048.
        return indices + d.realBytes * (up(d.width, 64) + up(d.height, 64) + d.channels * up(2 * d.width + 64, 64));
    }
    const bool lanczos = mode == vogInterpLanczos;
    const auto weightsOf = [&](double count) { return lanczos ? up(6 * count + 160, 32) : up(4 * count + 96, 32); };
    const double fractions = up(d.width, 32) + up(d.height, 32);
    const double rows = lanczos ? up(6 * d.width + 160, 32) : up(4 * d.width + 192, 64);
    return indices + d.realBytes * (fractions + weightsOf(d.width) + weightsOf(d.height) + d.channels * rows);
}

double antialiasBytes(int mode, const Dimensions& d) {
    // Only an axis that shrinks widens the filter. From 400 to 100 pixels, a filter radius of 2
    // becomes 8, which gives 18 taps a pixel and 1800 in all, rounded up to 1808.
    const auto tapsOf = [&](double srcCount, double dstCount) {
        const double radius = filterRadius(mode) * std::max(srcCount / dstCount, 1.0);
        return up((2 * std::ceil(radius) + 2) * dstCount, 16);
    };
    const double rows = 2 * up(d.width * d.srcHeight * d.channels, 16) + up(d.width * d.channels, 16);
    const double taps = tapsOf(d.srcWidth, d.width) + tapsOf(d.srcHeight, d.height);
    return d.realBytes * rows + (sizeof(int32_t) + d.realBytes) * taps;
}

template <class Real>
vogResult sliceSize(vogImageRect srcRoi, vogImageRect dstRoi, int nChannel, int interpolation, int* pSize) {
    if (!pSize) return vogErrNullPointer;
    if (!isRegion(srcRoi) || !isRegion(dstRoi)) return vogErrBadSize;
    if (nChannel != 1 && nChannel != 3 && nChannel != 4) return vogErrChannelCount;
    if (!isInterpolation(interpolation)) return vogErrResizeMode;

    const auto real = [](int count) { return static_cast<double>(count); };
    const Dimensions dimensions{real(srcRoi.width),  real(srcRoi.height), real(dstRoi.width),
                                real(dstRoi.height), real(nChannel),      sizeof(Real)};
    const int mode = modeOf(interpolation);
    const bool antialias = interpolation & vogResizeAntialias;
    const auto bytesOf = antialias && canAntialias(mode) ? antialiasBytes : plainBytes;
    const double bytes = bytesOf(mode, dimensions) + WorkArea::alignment;
    // The limit is tested in double before the cast, because converting a value outside int's
    // range is undefined. A size too large is stored as 0 along with the error; the earlier checks
    // return without writing pSize.
    storeOne(pSize, bytes > INT32_MAX ? 0 : static_cast<int>(bytes));
    if (bytes > INT32_MAX) return vogErrBadSize;
    return antialias && !canAntialias(mode) ? vogWarnAntialiasIgnored : vogOk;
}

vogResult timesThreads(vogResult status, int* pSize) {
    if (status >= vogOk) storeOne(pSize, loadOne(pSize) * threadsForSlices(loadOne(pSize)));
    return status;
}

}  // namespace

vogResult ownvogiResizeGetBufSize(vogImageRect srcRoi, vogImageRect dstRoi, int nChannel, int interpolation,
                                  int* pSize) {
    return sliceSize<float>(srcRoi, dstRoi, nChannel, interpolation, pSize);
}

vogResult ownvogiResizeGetBufSize_64f(vogImageRect srcRoi, vogImageRect dstRoi, int nChannel, int interpolation,
                                      int* pSize) {
    return sliceSize<double>(srcRoi, dstRoi, nChannel, interpolation, pSize);
}

// A slice of 1,000,000,000 bytes allows 2147483647 / 1000000000 = 2 threads, however many the
// library has. The slice must not be 0; sliceSize sees to that by adding the alignment.
int threadsForSlices(int sliceBytes) { return std::min(INT32_MAX / sliceBytes, ownvogGetNumThreads()); }

}  // namespace resize

// The resize computes this product again and takes the buffer to be that long, so the thread count
// must not rise between the query and the resize.
vogResult vogiResizeGetBufSize(vogImageRect srcRoi, vogImageRect dstRoi, int nChannel, int interpolation, int* pSize) {
    return resize::timesThreads(resize::ownvogiResizeGetBufSize(srcRoi, dstRoi, nChannel, interpolation, pSize), pSize);
}

vogResult vogiResizeGetBufSize_64f(vogImageRect srcRoi, vogImageRect dstRoi, int nChannel, int interpolation,
                                   int* pSize) {
    return resize::timesThreads(resize::ownvogiResizeGetBufSize_64f(srcRoi, dstRoi, nChannel, interpolation, pSize),
                                pSize);
}

}  // namespace teskvog::TESKVOG_BUILD
