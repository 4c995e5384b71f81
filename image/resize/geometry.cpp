/*
 * Checks the arguments of a resize and works out which destination pixels it writes. The source
 * rectangle is clipped to the image, mapped through factor and shift and clipped to the
 * destination rectangle, all in double, and a result that is not empty is then rounded to
 * integers. The setup returns at the first check that fails, so the order of the checks decides
 * which status a call with several bad arguments gets.
 */
#include "image/resize/geometry.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "core/checks.h"
#include "core/simd.h"
#include "image/resize/band.h"

namespace teskvog::TESKVOG_BUILD::resize {
namespace {

// Half-open, and in double so that ends beyond the range of int32_t survive until they are
// clipped. Ranges that do not meet come out inverted, which counts as empty.
struct Interval {
    double begin, end;

    [[nodiscard]] bool empty() const { return begin >= end; }
};

// Adds in double, because first + count can exceed INT32_MAX.
Interval intervalOf(int32_t first, int32_t count, int32_t limit) {
    return {static_cast<double>(first), std::min<double>(static_cast<double>(first) + count, limit)};
}

// Needs a positive factor, or the ends would swap. A source of 0 to 10 with factor 0.5 and shift 3
// maps to 3 to 8, and a target of 0 to 6 cuts that to 3 to 6.
Interval mappedInto(Interval target, Interval source, double factor, double shift) {
    return {std::max(source.begin * factor + shift, target.begin), std::min(source.end * factor + shift, target.end)};
}

// A centre that lies on an edge is inside, at either end.
Interval pixelsCentredIn(Interval edges) {
    // Edges at 2.5 and 4.5 give 2 and 5, the end being exclusive: pixels 2, 3 and 4.
    return {std::trunc(edges.begin + 0.4999999999), std::trunc(edges.end + 0.5000000001)};
}

// Keeps whole pixels only: edges at 1.2 and 4.7 give 2 to 4, that is pixels 2 and 3. The tolerance
// keeps a pixel whose edge is missed by a rounding error.
Interval pixelsCoveredBy(Interval edges) {
    return {std::ceil(edges.begin - boundaryTolerance), std::floor(edges.end + boundaryTolerance)};
}

template <class... Double>
bool allFinite(Double... values) {
    return (... && std::isfinite(values));
}

int effectiveMode(int mode, vogImageSize srcSize) {
    const int side = std::min(srcSize.width, srcSize.height);
    // A filter needs twice its radius in pixels along the shorter side. Lanczos needs 6, so a side
    // of 5 falls back to cubic and a side of 3 to linear, which is also the last resort for a side
    // of 1.
    if (!canAntialias(mode) || side >= 2 * filterRadius(mode)) return mode;
    return side >= 2 * filterRadius(vogInterpCubic) ? vogInterpCubic : vogInterpLinear;
}

}  // namespace

bool isRegion(vogImageRect roi) { return roi.x >= 0 && roi.y >= 0 && roi.width > 0 && roi.height > 0; }

bool isInterpolation(int interpolation) {
    const int mode = modeOf(interpolation);
    const bool known = mode == vogInterpNearest || mode == vogInterpLinear || mode == vogInterpLanczos ||
                       (mode >= vogInterpCubic && mode <= vogInterpSuper);
    // At most one of the three flags may be set.
    return known && std::popcount(static_cast<unsigned>(interpolation & resizeFlags)) <= 1;
}

vogResult ownvogiResizeSqrPixelSetup(const void* pSrc, vogImageSize srcSize, vogImageRect srcRoi, const void* pDst,
                                     int interpolation, vogImageRect dstRoi, const void* pBuffer,
                                     vogiResizeSqrPixelGeometry* geometry, double xFactor, double yFactor,
                                     double xShift, double yShift) {
    const int mode = modeOf(interpolation);
    if (anyNull(pSrc, pDst, pBuffer)) return vogErrNullPointer;
    if (srcSize.width < 1 || srcSize.height < 1 || !isRegion(srcRoi) || !isRegion(dstRoi)) return vogErrBadSize;
    // A NaN would pass both comparisons with 0, so finiteness is tested as well.
    if (!allFinite(xFactor, yFactor, xShift, yShift) || xFactor <= 0 || yFactor <= 0) return vogErrScaleRatio;
    if (!isInterpolation(interpolation)) return vogErrResizeMode;
    if (mode == vogInterpSuper && (xFactor > 1 || yFactor > 1)) return vogErrScaleRatio;
    if (srcRoi.x >= srcSize.width || srcRoi.y >= srcSize.height) return vogWarnRoiOutside;

    const Interval xEdges = mappedInto(intervalOf(dstRoi.x, dstRoi.width, INT32_MAX),
                                       intervalOf(srcRoi.x, srcRoi.width, srcSize.width), xFactor, xShift);
    const Interval yEdges = mappedInto(intervalOf(dstRoi.y, dstRoi.height, INT32_MAX),
                                       intervalOf(srcRoi.y, srcRoi.height, srcSize.height), yFactor, yShift);
    const bool edgePass = interpolation & (vogResizeEdgeBlend | vogResizeEdgeCoverage);
    const auto pixelsOf = edgePass ? pixelsCoveredBy : pixelsCentredIn;
    const Interval columns = pixelsOf(xEdges);
    const Interval rows = pixelsOf(yEdges);
    if (columns.empty() || rows.empty()) return vogWarnEmptyTarget;

    // One division in which every lane counts. Left to itself, the compiler widens the two reciprocals to four lanes,
    // and the other two divide 0 by 0.
    const F64x4 quotients = F64x4{1, 1, xShift, yShift} / F64x4{xFactor, yFactor, xFactor, yFactor};

    // Only now are the intervals known to lie within dstRoi, and so to fit an integer.
    *geometry = {
        .dstX = static_cast<int32_t>(columns.begin),
        .dstY = static_cast<int32_t>(rows.begin),
        .dstWidth = static_cast<int32_t>(columns.end - columns.begin),
        .dstHeight = static_cast<int32_t>(rows.end - rows.begin),
        .xInvFactor = quotients[0],
        .yInvFactor = quotients[1],
        .xSrcOffset = 0 - quotients[2],
        .ySrcOffset = 0 - quotients[3],
        .areaFactor = mode == vogInterpSuper ? xFactor * yFactor : 0,
        .edgeX0 = xEdges.begin,
        .edgeX1 = xEdges.end,
        .edgeY0 = yEdges.begin,
        .edgeY1 = yEdges.end,
        .mode = effectiveMode(mode, srcSize),
        .edgeBlend = interpolation & vogResizeEdgeBlend,
        .edgeCoverage = interpolation & vogResizeEdgeCoverage,
        .antialias = interpolation & vogResizeAntialias,
    };
    // A tiny factor such as 1e-310 is finite and positive, yet its reciprocal overflows to
    // infinity. By then the record has been written, so callers must go by the status.
    const bool invertible =
        allFinite(geometry->xInvFactor, geometry->yInvFactor, geometry->xSrcOffset, geometry->ySrcOffset);
    return invertible ? vogOk : vogErrScaleRatio;
}

}  // namespace teskvog::TESKVOG_BUILD::resize
