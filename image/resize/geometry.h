// The argument checks of a resize, and the destination rectangle that it computes.
#pragma once

#include "teskvog/resize.h"

namespace teskvog::TESKVOG_BUILD::resize {

struct vogiResizeSqrPixelGeometry {
    int32_t dstX, dstY, dstWidth, dstHeight;
    double xInvFactor, yInvFactor, xSrcOffset, ySrcOffset;
    double areaFactor;                      // for super-sampling alone
    double edgeX0, edgeX1, edgeY0, edgeY1;  // the mapped source region within dstRoi, not rounded
    int32_t mode;                           // without flags, and one that the source is large enough for
    int32_t edgeBlend, edgeCoverage, antialias;
};

inline constexpr int resizeFlags = vogResizeAntialias | vogResizeEdgeCoverage | vogResizeEdgeBlend;

constexpr int modeOf(int interpolation) { return interpolation & ~resizeFlags; }
constexpr bool canAntialias(int mode) { return mode != vogInterpNearest && mode != vogInterpSuper; }

// How many source pixels a mode's filter reaches to either side, before any stretching.
constexpr int filterRadius(int mode) { return mode == vogInterpLinear ? 1 : mode == vogInterpLanczos ? 3 : 2; }

bool isRegion(vogImageRect roi);
bool isInterpolation(int interpolation);

// The record is complete only with vogOk.
vogResult ownvogiResizeSqrPixelSetup(const void* pSrc, vogImageSize srcSize, vogImageRect srcRoi, const void* pDst,
                                     int interpolation, vogImageRect dstRoi, const void* pBuffer,
                                     vogiResizeSqrPixelGeometry* geometry, double xFactor, double yFactor,
                                     double xShift, double yShift);

}  // namespace teskvog::TESKVOG_BUILD::resize
