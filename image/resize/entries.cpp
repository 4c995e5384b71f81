// The square-pixel resizes: checks, the choice of engine, bands of rows over threads, and the edge pass.
#include <algorithm>

#include "core/routines.h"
#include "core/scratch.h"
#include "core/team.h"
#include "image/resize/buffer_size.h"
#include "image/resize/edge_passes.h"
#include "image/resize/engines.h"
#include "image/resize/geometry.h"

namespace teskvog::TESKVOG_BUILD {
namespace resize {
namespace {

// Carries a resize call from its arguments to finished pixels. The setup checks the arguments and
// turns them into a geometry, the size query gives the slice of one thread, and both go into a
// Band for the whole rectangle. An engine is picked by mode and antialiasing, its memory need is
// compared with the caller's buffer, and the rows are shared among threads. The edge pass comes
// last, on the calling thread. The exported functions differ only in the Entry they pass.
constexpr int smallestThreadedSide = 64;

void ownvogiResizeSqrPixel(const Band& band) {
    switch (band.mode) {
        case vogInterpNearest: return resizeNearest(band);
        case vogInterpLinear: return resizeLinear(band);
        case vogInterpSuper: return superSample(band);
        case vogInterpLanczos: return resizeLanczos(band);
        // Any mode not named above is resampled as a cubic.
        default: return resizeCubic(band);
    }
}

// Each mode takes its kernels from a table of all four formats.
constexpr auto& ownvogiResizeSqrPixel_64f = ownvogiResizeSqrPixel;

struct Entry {
    PixelFormat format;
    SliceQuery& sliceSize;
    BandKernel& plainEngine;
};

// The size query has to match the type the weights are computed in: float for 8-bit and float
// pixels, double for double ones.
constexpr Entry entry8uC1{{vogiResizeType_8u, 1}, ownvogiResizeGetBufSize, ownvogiResizeSqrPixel};
constexpr Entry entry8uC4{{vogiResizeType_8u, 4}, ownvogiResizeGetBufSize, ownvogiResizeSqrPixel};
constexpr Entry entry32fC1{{vogiResizeType_32f, 1}, ownvogiResizeGetBufSize, ownvogiResizeSqrPixel};
constexpr Entry entry64fC1{{vogiResizeType_64f, 1}, ownvogiResizeGetBufSize_64f, ownvogiResizeSqrPixel_64f};

void runInBands(BandKernel& engine, const Band& whole, int threads, uint8_t* memory, ptrdiff_t bytes) {
    runTeam(threads, [&](TeamMember member) {
        const Share rows = member.evenShare(whole.y.dstCount);
        // An engine must not be given an empty band, and with more threads than rows some shares
        // are empty.
        if (rows.count == 0) return;
        Band band = whole;
        // Only the first row and the count change. Positions are computed from dstFirst + i, so a
        // row maps to the same source coordinate however the rows are divided.
        band.y.dstFirst += rows.begin;
        band.y.dstCount = rows.count;
        // The division rounds down, so the last piece still ends within the memory. A piece may
        // start at any address, as WorkArea aligns it.
        band.pWork = memory + member.index * (bytes / member.teamSize);
        engine(band);
    });
}

// Whatever can fail is settled here, before any band writes. `need` is what one band may work in.
vogResult runEngine(BandKernel& engine, const Band& whole, double need, int sliceBytes) {
    // This has to precede the cast to int below, which is defined only for values that fit.
    if (need > INT32_MAX) return vogErrBadSize;
    const bool serial = std::min(whole.x.dstCount, whole.y.dstCount) < smallestThreadedSide;
    const auto threadsFor = [&](int bytes) { return serial ? 1 : threadsForSlices(bytes); };

    const int bandBytes = static_cast<int>(need);
    // The buffer is sized for all threads even when one band runs alone, and that band then gets
    // all of it. With slices of 1000 bytes and 4 threads, a serial band may need up to 4000 bytes,
    // a parallel one 1000.
    const int bufferBytes = sliceBytes * threadsForSlices(sliceBytes);
    if (bandBytes <= bufferBytes / threadsFor(sliceBytes)) {
        runInBands(engine, whole, threadsFor(sliceBytes), whole.pWork, bufferBytes);
        return vogOk;
    }
    // Large bands reduce the thread count and not the memory of each: at 600,000,000 bytes a band,
    // 2147483647 / 600000000 allows 3 threads. bandBytes is above 0 here, because it exceeded its
    // share of the buffer.
    const int scratchBytes = bandBytes * threadsFor(bandBytes);
    const Scratch scratch(scratchBytes);
    if (scratch.failed()) return vogErrNoMemory;
    runInBands(engine, whole, threadsFor(bandBytes), scratch.data(), scratchBytes);
    return vogOk;
}

vogResult resample(const Entry& entry, const Band& whole, bool antialias, int sliceBytes) {
    if (antialias && canAntialias(whole.mode)) {
        return runEngine(ownvogiResizeSqrPixelAA, whole, antialiasingBytes(whole), sliceBytes);
    }
    // The other plain engines manage with a slice, so for them the comparison in runEngine always
    // succeeds and no scratch memory is taken.
    const double need = whole.mode == vogInterpSuper ? superSamplingBytes(whole) : sliceBytes;
    return runEngine(entry.plainEngine, whole, need, sliceBytes);
}

vogResult resizeImage(const Entry& entry, const void* pSrc, vogImageSize srcSize, int srcStep, vogImageRect srcRoi,
                      void* pDst, int dstStep, vogImageRect dstRoi, double xFactor, double yFactor, double xShift,
                      double yShift, int interpolation, uint8_t* pBuffer) {
    vogiResizeSqrPixelGeometry geometry;
    // Any nonzero status ends the call here, before a pixel is written.
    if (const vogResult status = ownvogiResizeSqrPixelSetup(pSrc, srcSize, srcRoi, pDst, interpolation, dstRoi, pBuffer,
                                                            &geometry, xFactor, yFactor, xShift, yShift)) {
        return status;
    }
    int sliceBytes = 0;
    // These are the arguments the caller's own query takes, so the slice agrees with the buffer's
    // size. A warning is kept and returned at the end.
    const vogResult status = entry.sliceSize(srcRoi, dstRoi, entry.format.channels, interpolation, &sliceBytes);
    if (status < vogOk) return status;

    // The source counts are those of the image, not of srcRoi, so taps may read past the region,
    // and edge pixels repeat only where the image ends.
    const Band whole{
        .pSrc = pSrc,
        .pDst = pDst,
        .srcStep = srcStep,
        .dstStep = dstStep,
        .format = entry.format,
        .mode = geometry.mode,
        .x = {geometry.dstX, geometry.dstWidth, srcSize.width, geometry.xInvFactor, geometry.xSrcOffset},
        .y = {geometry.dstY, geometry.dstHeight, srcSize.height, geometry.yInvFactor, geometry.ySrcOffset},
        .areaFactor = geometry.areaFactor,
        .pWork = pBuffer,
    };
    if (const vogResult error = resample(entry, whole, geometry.antialias, sliceBytes)) return error;
    // The pass copies from the rectangle's outermost pixels, so they must be final, and it is
    // skipped when resampling fails.
    treatEdges(whole, geometry);
    return status;  // the query has already said whether antialiasing is ignored
}

}  // namespace

}  // namespace resize

// Both pointers are to pixel (0, 0) of their images, not of the regions; the geometry supplies the
// offset of the rectangle.
vogResult vogiResizeSqrPixel_8u_C1R(const uint8_t* pSrc, vogImageSize srcSize, int srcStep, vogImageRect srcRoi,
                                    uint8_t* pDst, int dstStep, vogImageRect dstRoi, double xFactor, double yFactor,
                                    double xShift, double yShift, int interpolation, uint8_t* pBuffer) {
    return resize::resizeImage(resize::entry8uC1, pSrc, srcSize, srcStep, srcRoi, pDst, dstStep, dstRoi, xFactor,
                               yFactor, xShift, yShift, interpolation, pBuffer);
}

vogResult vogiResizeSqrPixel_8u_C4R(const uint8_t* pSrc, vogImageSize srcSize, int srcStep, vogImageRect srcRoi,
                                    uint8_t* pDst, int dstStep, vogImageRect dstRoi, double xFactor, double yFactor,
                                    double xShift, double yShift, int interpolation, uint8_t* pBuffer) {
    return resize::resizeImage(resize::entry8uC4, pSrc, srcSize, srcStep, srcRoi, pDst, dstStep, dstRoi, xFactor,
                               yFactor, xShift, yShift, interpolation, pBuffer);
}

// The buffer size comes from vogiResizeGetBufSize, as for 8-bit pixels, since both are computed in
// float.
vogResult vogiResizeSqrPixel_32f_C1R(const float* pSrc, vogImageSize srcSize, int srcStep, vogImageRect srcRoi,
                                     float* pDst, int dstStep, vogImageRect dstRoi, double xFactor, double yFactor,
                                     double xShift, double yShift, int interpolation, uint8_t* pBuffer) {
    return resize::resizeImage(resize::entry32fC1, pSrc, srcSize, srcStep, srcRoi, pDst, dstStep, dstRoi, xFactor,
                               yFactor, xShift, yShift, interpolation, pBuffer);
}

// The buffer must be sized with vogiResizeGetBufSize_64f, because the weights and lines here are
// doubles.
vogResult vogiResizeSqrPixel_64f_C1R(const double* pSrc, vogImageSize srcSize, int srcStep, vogImageRect srcRoi,
                                     double* pDst, int dstStep, vogImageRect dstRoi, double xFactor, double yFactor,
                                     double xShift, double yShift, int interpolation, uint8_t* pBuffer) {
    return resize::resizeImage(resize::entry64fC1, pSrc, srcSize, srcStep, srcRoi, pDst, dstStep, dstRoi, xFactor,
                               yFactor, xShift, yShift, interpolation, pBuffer);
}

}  // namespace teskvog::TESKVOG_BUILD
