// What the super-sampling kernels share. They sum the source rows under a destination row into one row of sums, extend
// that row where the footprint leaves the image, sum it across in place, and scale it.
#pragma once

#include <algorithm>

#include "core/map_lanes.h"
#include "image/resize/band.h"

namespace teskvog::TESKVOG_BUILD::resize {

// A part of a source pixel that is no larger than this is dropped.
inline constexpr double negligibleWeight = 1e-7;

// The source pixels under a band's columns or rows: `skip` before the image, `span` (at least 1) inside it, and
// `excess` after it.
struct Footprint {
    ptrdiff_t start;  // the first of them all
    ptrdiff_t skip, span, excess;
    double fraction;  // the part of the first that the band covers; 0 for all of it
    double ratio;     // source pixels for each destination pixel

    [[nodiscard]] ptrdiff_t length() const { return skip + span + excess; }
};

using SuperKernel = void(const Band& band, const Footprint& columns, const Footprint& rows);

// For whole ratios and a band that starts on a pixel boundary, and for all others.
extern const PerFormat<SuperKernel> wholeRatioKernels, fractionalRatioKernels;

// A 32-bit sum holds this many bytes.
inline constexpr double largestNarrowBox = UINT32_MAX / UINT8_MAX;

template <class T, int channels>
const T* spanInRow(const Band& band, const Footprint& columns, ptrdiff_t y) {
    return band.srcRow<T>(band.y.clamped(y)) + (columns.start + columns.skip) * channels;
}

template <class Sum, class T>
void addRow(Sum* sums, const T* row, ptrdiff_t count) {
    mapLanes(sums, count, [](auto sum, auto values) { return sum + convert<Sum>(values); }, sums, row);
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

// `sum` plus a run of pixels. A long run of one channel goes through interleaved partial sums.
template <class Sum, int channels>
[[gnu::always_inline]] inline Vec<Sum, channels> plusRun(Vec<Sum, channels> sum, const Sum* run, ptrdiff_t count) {
    constexpr int partials = 16;
    ptrdiff_t x = 0;
    if (channels == 1 && count >= partials) {
        Vec<Sum, partials> partial{};
        for (; x + partials <= count; x += partials) partial += load<decltype(partial)>(run + x);
        const auto eight = lowHalf(partial) + highHalf(partial);
        const auto four = lowHalf(eight) + highHalf(eight);
        sum += (four[0] + four[2]) + (four[1] + four[3]);
    }
#pragma nounroll
    for (; x < count; ++x) sum += loadPixel<Sum, channels>(run, x);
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
