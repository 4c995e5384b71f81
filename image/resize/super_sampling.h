// What the super-sampling kernels share. They sum the source rows under a destination row into one row of sums, extend
// that row where the footprint leaves the image, sum it across in place, and scale it.
#pragma once

#include <algorithm>
#include <cmath>

#include "core/blocks.h"
#include "core/map_lanes.h"
#include "image/resize/band.h"
#include "image/resize/repeated_sum.h"

namespace teskvog::TESKVOG_BUILD::resize {

// A part of a source pixel that is no larger than this is dropped.
inline constexpr double negligibleWeight = 1e-7;

// A vanishing factor repeats an edge of the image up to 2^31 times. Beyond this many, the repeats are no longer made
// one by one.
inline constexpr ptrdiff_t mostCopies = 1 << 14;

// The source pixels under a band's columns or rows: `skip` before the image, `span` (at least 1) inside it, and
// `excess` after it.
struct Footprint {
    ptrdiff_t start;  // the first of them all
    ptrdiff_t skip, span, excess;
    double fraction;  // the part of the first that the band covers; 0 for all of it
    double ratio;     // source pixels for each destination pixel

    [[nodiscard]] ptrdiff_t length() const { return skip + span + excess; }

    // The row of sums of such a footprint is not extended: it holds the span alone.
    [[nodiscard]] bool overhangsFar() const { return skip + excess > mostCopies; }
    [[nodiscard]] ptrdiff_t spanOffset() const { return overhangsFar() ? 0 : skip; }
};

// Enough source pixels for `count` destination pixels: one more for a start inside a pixel, and one for the rounding
// errors that a walk collects.
inline double longestFootprint(ptrdiff_t count, double ratio) {
    return std::ceil(static_cast<double>(count) * ratio) + 2;
}

Footprint footprint(const Axis& axis, double start, double length, double fraction, double ratio);

using SuperKernel = void(const Band& band, const Footprint& columns, const Footprint& rows);

// For whole ratios and a band that starts on a pixel boundary, and for all others.
extern const PerFormat<SuperKernel> wholeRatioKernels, fractionalRatioKernels;

// A 32-bit sum holds this many bytes.
inline constexpr double largestNarrowBox = UINT32_MAX / UINT8_MAX;

// Added one at a time in single precision, n equal terms drift by up to about n * 2^-26 of their sum (6e-5 was seen at
// 4096 of them), and at 2^25 the sum stops growing. So float sums turn to double where a box is more than this many
// wide or high: in a reduction by a vanishing factor, which repeats the edges of the image millions of times.
inline constexpr double longestFloatSide = 1 << 12;

// Where sums of bytes in 32-bit integers could overflow.
inline bool overflowsNarrowSums(PixelFormat format, double xRatio, double yRatio) {
    return format.elemType == vogiResizeType_8u && xRatio * yRatio > largestNarrowBox;
}

// Whether the sums of a box of `xRatio` by `yRatio` pixels are wider than the pixels' own. Bytes in whole boxes are
// summed as integers, which are exact until they could overflow. Floats, and bytes in boxes that take parts of pixels,
// are summed in single precision, which drifts; such a box is too long for that before it is too large for 32 bits.
inline bool sumsInDouble(PixelFormat format, bool wholeBox, double xRatio, double yRatio) {
    static_assert(longestFloatSide * longestFloatSide <= largestNarrowBox);
    switch (format.elemType) {
        case vogiResizeType_8u:
            if (wholeBox) return overflowsNarrowSums(format, xRatio, yRatio);
            [[fallthrough]];
        case vogiResizeType_32f: return std::max(xRatio, yRatio) > longestFloatSide;
        default: return false;
    }
}

// The sums of a block of columns run down many rows, a chain of additions in each vector. A block of doubles is as many
// lanes wide as one of floats, and so keeps as many chains going.
template <class Sum>
inline constexpr int columnBlock = std::max(wideBlock<Sum>, wideBlock<float>);

// Calls body.operator()<V>(i) for blocks of sums that cover `count` columns.
template <class Sum, class Body>
[[gnu::always_inline]] inline void forColumnBlocks(ptrdiff_t count, Body body) {
    coverWithBlocks<Sum, wideBlock<Sum>, columnBlock<Sum>>(0, count, body);
}

template <class T, int channels>
const T* spanInRow(const Band& band, const Footprint& columns, ptrdiff_t y) {
    return band.srcRow<T>(band.y.clamped(y)) + (columns.start + columns.skip) * channels;
}

// Adds `rowCount` source rows from `top` on, which may lie outside the image, to the sums of the span.
template <class T, int channels, class Sum>
void addRows(Sum* sums, const Band& band, const Footprint& columns, ptrdiff_t top, ptrdiff_t rowCount) {
    const ptrdiff_t count = columns.span * channels;
    const auto addRow = [&](ptrdiff_t y, ptrdiff_t times) {
        const T* row = spanInRow<T, channels>(band, columns, y);
        if (times > mostCopies) {
            for (ptrdiff_t i = 0; i < count; ++i) sums[i] = plusRepeated<Sum>(sums[i], loadOne(row + i), times);
            return;
        }
        for (; times > 0; --times) {
            mapLanes(sums, count, [](auto sum, auto values) { return sum + convert<Sum>(values); }, sums, row);
        }
    };
    const ptrdiff_t end = top + rowCount;
    const ptrdiff_t insideBegin = std::clamp<ptrdiff_t>(0, top, end);
    const ptrdiff_t insideEnd = std::clamp(band.y.srcCount, top, end);
    addRow(0, insideBegin - top);
    for (ptrdiff_t y = insideBegin; y < insideEnd; ++y) addRow(y, 1);
    addRow(band.y.srcCount - 1, end - insideEnd);
}

// Repeats the first and the last sums of the span over the rest of the footprint.
template <class Sum, int channels>
void extendRow(Sum* sums, const Footprint& columns) {
    const auto repeat = [&](ptrdiff_t from, ptrdiff_t to, ptrdiff_t count) {
        const auto pixel = loadPixel<Sum, channels>(sums, from);
        for (ptrdiff_t x = to; x < to + count; ++x) store(sums + x * channels, pixel);
    };
    const ptrdiff_t spanEnd = columns.skip + columns.span;
    repeat(columns.skip, 0, columns.skip);
    repeat(spanEnd - 1, spanEnd, columns.excess);
}

// A long run of one channel goes through this many interleaved partial sums.
inline constexpr int partials = 16;

// `sum` plus a run of pixels.
template <class Sum, int channels>
[[gnu::always_inline]] inline Vec<Sum, channels> plusRun(Vec<Sum, channels> sum, const Sum* run, ptrdiff_t count) {
    ptrdiff_t x = 0;
    if (channels == 1 && count >= partials) {
        Vec<Sum, partials> partial{};
        for (; x + partials <= count; x += partials) partial += load<decltype(partial)>(run + x);
        sum += foldHalves(partial);
    }
#pragma nounroll
    for (; x < count; ++x) sum += loadPixel<Sum, channels>(run, x);
    return sum;
}

// For a footprint that overhangs far: the bits that plusRun would give for its extended row from pixel `first` on.
template <class Sum, int channels>
Vec<Sum, channels> plusOverhangingRun(Vec<Sum, channels> sum, const Sum* spanSums, const Footprint& columns,
                                      ptrdiff_t first, ptrdiff_t count) {
    // Adds one channel of `times` pixels that lie `stride` apart, from pixel `from` of the run on.
    const auto plusEvery = [&](Sum total, int channel, ptrdiff_t from, ptrdiff_t stride, ptrdiff_t times) {
        const Sum* values = spanSums + channel;
        ptrdiff_t x = first + from - columns.skip;
        const ptrdiff_t end = x + times * stride;
        const ptrdiff_t before = std::clamp<ptrdiff_t>((stride - 1 - x) / stride, 0, times);
        total = plusRepeated(total, values[0], before);
        for (x += before * stride; x < std::min(end, columns.span); x += stride) total += values[x * channels];
        return plusRepeated(total, values[(columns.span - 1) * channels], (end - x) / stride);
    };
    const ptrdiff_t rounds = channels == 1 ? count / partials : 0;
    if (rounds > 0) {
        Vec<Sum, partials> partial{};
        for (int k = 0; k < partials; ++k) partial[k] = plusEvery(0, 0, k, partials, rounds);
        sum += foldHalves(partial);
    }
    for (int c = 0; c < channels; ++c) sum[c] = plusEvery(sum[c], c, rounds * partials, 1, count - rounds * partials);
    return sum;
}

// Scales in double. Bytes round halves up.
template <class T, class Sum>
void storeMeans(T* dst, const Sum* sums, ptrdiff_t count, double areaFactor) {
    const auto mean = [=](auto sum) {
        const auto scaled = convert<double>(sum) * areaFactor;
        if constexpr (std::is_floating_point_v<T>) {
            return convert<T>(scaled);
        } else {
            return truncateToBytes(scaled + 0.5);
        }
    };
    mapLanes(dst, count, mean, sums);
}

}  // namespace teskvog::TESKVOG_BUILD::resize
