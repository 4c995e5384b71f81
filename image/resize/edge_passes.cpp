/*
 * Finishes the rim of a resized rectangle, the lines just outside it that the mapped source covers
 * only in part. The fractional edges of the geometry give a coverage for each side, and each rim
 * pixel is made from the nearest pixel of the rectangle and that coverage. It reads finished
 * pixels, so it has to run after the resampling, and on the whole rectangle, since a thread's band
 * has edges of its own.
 */
#include "image/resize/edge_passes.h"

#include <cmath>

namespace teskvog::TESKVOG_BUILD::resize {
namespace {

// The covered parts of the lines before and after the rectangle. With 0 a line is left alone.
struct Coverage {
    double before, after;
};

// An edge that was rounded outward, within the tolerance, has no partial line: the one beyond may be outside dstRoi.
Coverage coverageOf(double edge0, double edge1, const Axis& axis) {
    // If the edges are 10.25 and 20.4 and the rectangle holds pixels 11 to 19, pixel 10 is covered
    // by 1 - 0.25 = 0.75, but pixel 20 gets nothing unless the rectangle ends at 20, when it is
    // covered by 0.4.
    const double fraction0 = edge0 - std::trunc(edge0);
    const double fraction1 = edge1 - std::trunc(edge1);
    const bool before = fraction0 > boundaryTolerance && edge0 < static_cast<double>(axis.dstFirst);
    const bool after = fraction1 + boundaryTolerance < 1 && edge1 > static_cast<double>(axis.dstFirst + axis.dstCount);
    return {before ? 1 - fraction0 : 0, after ? fraction1 : 0};
}

// With coverage 0.75, a nearest pixel of 200 and an old value of 100, blend gives 0.75 * (200 -
// 100) + 100 = 175. Scale gives 150 and ignores the old value.
enum class Treatment { blend, scale };

template <class T, int channels, Treatment treatment>
void edgePass(const Band& rectangle, Coverage columns, Coverage rows) {
    using Real = RealFor<T>;
    const ptrdiff_t width = rectangle.x.dstCount;
    const ptrdiff_t height = rectangle.y.dstCount;

    const auto treat = [&](ptrdiff_t x, ptrdiff_t y, ptrdiff_t nearestX, ptrdiff_t nearestY, double covered) {
        T* row = rectangle.dstRow<T>(y);
        const auto edge = loadPixel<Real, channels>(rectangle.dstRow<T>(nearestY), nearestX);
        if constexpr (treatment == Treatment::blend) {
            const auto old = loadPixel<Real, channels>(row, x);
            storeRimPixel(row, x, static_cast<Real>(covered) * (edge - old) + old);
        } else {
            storeRimPixel(row, x, static_cast<Real>(covered) * edge);
        }
    };
    const auto treatEnds = [&](ptrdiff_t y, ptrdiff_t nearestY, double covered) {
        // At a corner the two coverages multiply: 0.75 across and 0.4 down leave 0.3.
        if (columns.before != 0) treat(-1, y, 0, nearestY, columns.before * covered);
        if (columns.after != 0) treat(width, y, width - 1, nearestY, columns.after * covered);
    };
    const auto treatRow = [&](ptrdiff_t y, ptrdiff_t nearestY, double covered) {
        for (ptrdiff_t x = 0; x < width; ++x) treat(x, y, x, nearestY, covered);
        treatEnds(y, nearestY, covered);
    };

    // The rows above and below include the corners, and the last loop takes just the sides, at
    // full vertical coverage. So no rim pixel is treated twice, which in a blend would count its
    // coverage twice.
    if (rows.before != 0) treatRow(-1, 0, rows.before);
    if (rows.after != 0) treatRow(height, height - 1, rows.after);
    for (ptrdiff_t y = 0; y < height; ++y) treatEnds(y, y, 1);
}

constexpr auto& ownvogiResizeEdgeBlend_8u_C1R = edgePass<uint8_t, 1, Treatment::blend>;
constexpr auto& ownvogiResizeEdgeBlend_8u_C4R = edgePass<uint8_t, 4, Treatment::blend>;
constexpr auto& ownvogiResizeEdgeBlend_32f_C1R = edgePass<float, 1, Treatment::blend>;
constexpr auto& ownvogiResizeEdgeBlend_64f_C1R = edgePass<double, 1, Treatment::blend>;
constexpr auto& ownvogiResizeEdgeCoverage_8u_C1R = edgePass<uint8_t, 1, Treatment::scale>;
constexpr auto& ownvogiResizeEdgeCoverage_8u_C4R = edgePass<uint8_t, 4, Treatment::scale>;
constexpr auto& ownvogiResizeEdgeCoverage_32f_C1R = edgePass<float, 1, Treatment::scale>;
constexpr auto& ownvogiResizeEdgeCoverage_64f_C1R = edgePass<double, 1, Treatment::scale>;

using EdgePasses = PerFormat<void(const Band&, Coverage, Coverage)>;
constexpr EdgePasses blendPasses{ownvogiResizeEdgeBlend_8u_C1R, ownvogiResizeEdgeBlend_8u_C4R,
                                 ownvogiResizeEdgeBlend_32f_C1R, ownvogiResizeEdgeBlend_64f_C1R};
constexpr EdgePasses coveragePasses{ownvogiResizeEdgeCoverage_8u_C1R, ownvogiResizeEdgeCoverage_8u_C4R,
                                    ownvogiResizeEdgeCoverage_32f_C1R, ownvogiResizeEdgeCoverage_64f_C1R};

}  // namespace

void treatEdges(const Band& rectangle, const vogiResizeSqrPixelGeometry& geometry) {
    if (!geometry.edgeBlend && !geometry.edgeCoverage) return;
    // Blending wins when both flags are set.
    const EdgePasses& passes = geometry.edgeBlend ? blendPasses : coveragePasses;
    passes[rectangle.format](rectangle, coverageOf(geometry.edgeX0, geometry.edgeX1, rectangle.x),
                             coverageOf(geometry.edgeY0, geometry.edgeY1, rectangle.y));
}

}  // namespace teskvog::TESKVOG_BUILD::resize
