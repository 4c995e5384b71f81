// Finds the source pixels under a band, and chooses between the whole-ratio and the fractional kernels.
#include "image/resize/super_sampling.h"

#include <cmath>

#include "image/resize/engines.h"

namespace teskvog::TESKVOG_BUILD::resize {
namespace {

double fractionalPart(double value) { return value - std::trunc(value); }

// Where a band begins along an axis.
struct Start {
    double edge;      // as a source coordinate
    double pixel;     // that holds the edge
    double fraction;  // of that pixel after the edge; 0 when the edge is its boundary

    explicit Start(const Axis& axis)
        : edge(static_cast<double>(axis.dstFirst) * axis.invFactor + axis.srcOffset),
          pixel(std::floor(edge + boundaryTolerance)),
          fraction(edge > pixel ? fractionalPart((1 - edge) + pixel) : 0) {}
};

bool isWhole(const Axis& axis) {
    return fractionalPart(axis.invFactor) <= negligibleWeight && Start(axis).fraction <= negligibleWeight;
}

Footprint wholeFootprint(const Axis& axis) {
    const double ratio = std::floor(axis.invFactor);
    return footprint(axis, std::floor(Start(axis).edge + 0.5), static_cast<double>(axis.dstCount) * ratio, 0, ratio);
}

Footprint fractionalFootprint(const Axis& axis) {
    const Start start(axis);
    return footprint(axis, start.pixel, longestFootprint(axis.dstCount, axis.invFactor), start.fraction,
                     axis.invFactor);
}

}  // namespace

// Whatever a huge ratio has made of the rounding errors, the footprint meets the image.
Footprint footprint(const Axis& axis, double start, double length, double fraction, double ratio) {
    const auto begin = static_cast<ptrdiff_t>(std::clamp(start, 1 - length, static_cast<double>(axis.srcCount - 1)));
    const ptrdiff_t end = begin + static_cast<ptrdiff_t>(length);
    const ptrdiff_t insideBegin = std::max<ptrdiff_t>(begin, 0);
    const ptrdiff_t insideEnd = std::min(end, axis.srcCount);
    return {begin, insideBegin - begin, insideEnd - insideBegin, end - insideEnd, fraction, ratio};
}

double superSamplingBytes(const Band& band) {
    if (longestFootprint(band.y.dstCount, band.y.invFactor) > INT32_MAX) return INFINITY;
    // Each band chooses its kernel by where it starts, and a box that takes parts of pixels sums in double wherever a
    // whole one does.
    const ptrdiff_t sumBytes =
        sumsInDouble(band.format, false, band.x.invFactor, band.y.invFactor) ? sizeof(double) : band.format.realBytes();
    const auto bytesFor = [&](double pixels, ptrdiff_t bytesEach) {
        return WorkArea::bytesFor(pixels * static_cast<double>(band.format.channels * bytesEach));
    };
    // The limit holds for the whole row of sums, though a far overhang is not stored. Only sums that could overflow
    // count that row in doubles: sums that are doubles so as not to drift count it as floats, and refuse no call.
    const ptrdiff_t limitBytes =
        overflowsNarrowSums(band.format, band.x.invFactor, band.y.invFactor) ? sizeof(double) : band.format.realBytes();
    const double length = longestFootprint(band.x.dstCount, band.x.invFactor);
    if (bytesFor(length, limitBytes) > INT32_MAX) return INFINITY;
    return bytesFor(std::min(length, static_cast<double>(band.x.srcCount + mostCopies)), sumBytes);
}

void superSample(const Band& band) {
    if (isWhole(band.x) && isWhole(band.y)) {
        wholeRatioKernels[band.format](band, wholeFootprint(band.x), wholeFootprint(band.y));
    } else {
        fractionalRatioKernels[band.format](band, fractionalFootprint(band.x), fractionalFootprint(band.y));
    }
}

}  // namespace teskvog::TESKVOG_BUILD::resize
