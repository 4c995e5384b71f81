// Super-sampling by whole ratios: each destination pixel is the mean of a box of source pixels.
#include <array>

#include "core/blocks.h"
#include "image/resize/super_sampling.h"
#include "signal/vector/memory.h"

namespace teskvog::TESKVOG_BUILD::resize {
namespace {

// Overwrites `sums` with those of `rowCount` rows of `width` pixels, from 0 and from the top.
template <class T, int channels, class Sum>
[[gnu::always_inline]] inline void sumDown(const T* src, ptrdiff_t step, ptrdiff_t width, ptrdiff_t rowCount,
                                           Sum* sums) {
    forColumnBlocks<Sum>(width * channels, [&]<class V>(ptrdiff_t i) {
        V sum{};
        for (ptrdiff_t y = 0; y < rowCount; ++y) sum += convert<Sum>(load<Vec<T, lanesOf<V>>>(rowAt(src, step, y) + i));
        store(sums + i, sum);
    });
}

// Sums runs of `ratio` values from the left, in place: no run lies to the left of its sum. The sums pass through a
// block on the stack, which shows the compiler that it may take several runs at a time.
template <int ratio, class Sum>
void sumShortRuns(Sum* sums, ptrdiff_t width) {
    constexpr ptrdiff_t blockWidth = 128;
    for (ptrdiff_t done = 0; done < width; done += blockWidth) {
        const ptrdiff_t count = std::min(blockWidth, width - done);
        Sum block[blockWidth];
        for (ptrdiff_t x = 0; x < count; ++x) {
            const Sum* run = sums + (done + x) * ratio;
            Sum sum = run[0];
            for (int k = 1; k < ratio; ++k) sum += run[k];
            block[x] = sum;
        }
        copyElements(block, sums + done, count);
    }
}

template <class Sum, int channels>
void sumAcross(Sum* sums, ptrdiff_t ratio, ptrdiff_t width) {
    if (ratio == 1) return;
    if (channels == 1 && ratio == 2) return sumShortRuns<2>(sums, width);
    if (channels == 1 && ratio == 3) return sumShortRuns<3>(sums, width);
    if (channels == 1 && ratio == 4) return sumShortRuns<4>(sums, width);
    for (ptrdiff_t x = 0; x < width; ++x) {
        store(sums + x * channels, plusRun<Sum, channels>({}, sums + x * ratio * channels, ratio));
    }
}

template <class T, int channels, class Sum, auto& columnSums = sumDown<T, channels, Sum>>
void wholeRatio(const Band& band, const Footprint& columns, const Footprint& rows) {
    const auto xRatio = static_cast<ptrdiff_t>(columns.ratio);
    const auto yRatio = static_cast<ptrdiff_t>(rows.ratio);
    Sum* sums = WorkArea(band.pWork).takeRest<Sum>();
    Sum* spanSums = sums + columns.spanOffset() * channels;

    for (ptrdiff_t y = 0; y < band.y.dstCount; ++y) {
        const ptrdiff_t top = rows.start + y * yRatio;
        if (top >= 0 && top + yRatio <= band.y.srcCount) {
            columnSums(spanInRow<T, channels>(band, columns, top), band.srcStep, columns.span, yRatio, spanSums);
        } else {
            zeroElements(spanSums, columns.span * channels);
            addRows<T, channels>(spanSums, band, columns, top, yRatio);
        }
        if (columns.overhangsFar()) {
            for (ptrdiff_t x = 0; x < band.x.dstCount; ++x) {
                store(sums + x * channels, plusOverhangingRun<Sum, channels>({}, sums, columns, x * xRatio, xRatio));
            }
        } else {
            extendRow<Sum, channels>(sums, columns);
            sumAcross<Sum, channels>(sums, xRatio, band.x.dstCount);
        }
        storeMeans(band.dstRow<T>(y), sums, band.x.dstCount * channels, band.areaFactor);
    }
}

// ---- Floats in boxes of 2, 4, 8 or 16 by 2, 4, 8 or 16 that lie inside the image ----

// Lane i is the sum of the i-th box of `width` by `height` from src on.
template <class V, int width, int height>
V sumBoxes(const float* src, ptrdiff_t step) {
    if constexpr (width == 1) {
        V sum = load<V>(src);
        for (int y = 1; y < height; ++y) sum += load<V>(rowAt(src, step, y));
        return sum;
    } else {
        const V left = sumBoxes<V, width / 2, height>(src, step);
        const V right = sumBoxes<V, width / 2, height>(src + lanesOf<V> * width / 2, step);
        return evenLanes(left, right) + oddLanes(left, right);
    }
}

// A square box stays in registers from load to store.
template <int side>
void averageSquares(const float* src, ptrdiff_t step, float* dst, ptrdiff_t width) {
    constexpr float scale = 1.0F / (side * side);
    ptrdiff_t x = 0;
    for (; x + lanesOf<F32x8> <= width; x += lanesOf<F32x8>) {
        store(dst + x, sumBoxes<F32x8, side, side>(src + x * side, step) * scale);
    }
    for (; x < width; ++x) store(dst + x, sumBoxes<Vec<float, 1>, side, side>(src + x * side, step) * scale);
}

template <int xRatio, int yRatio>
void ownvogiResizeSuperBox_32f(const Band& band, const Footprint& columns, const Footprint& rows) {
    const ptrdiff_t width = band.x.dstCount;
    for (ptrdiff_t y = 0; y < band.y.dstCount; ++y) {
        const float* src = spanInRow<float, 1>(band, columns, rows.start + y * yRatio);
        if constexpr (xRatio == yRatio) {
            averageSquares<xRatio>(src, band.srcStep, band.dstRow<float>(y), width);
        } else {
            float* sums = WorkArea(band.pWork).take<float>(columns.span);
            sumDown<float, 1>(src, band.srcStep, columns.span, yRatio, sums);
            sumShortRuns<xRatio>(sums, width);
            storeMeans(band.dstRow<float>(y), sums, width, band.areaFactor);
        }
    }
}

constexpr int noBox = -1;
constexpr int boxCodes = 4;

// By ratio: c for 2 << c.
constexpr std::array<int32_t, 17> vogiResizeSuperBoxCode{noBox, noBox, 0,     noBox, 1,     noBox, noBox, noBox, 2,
                                                         noBox, noBox, noBox, noBox, noBox, noBox, noBox, 3};

// By boxCodes * the code across + the code down.
constexpr auto vogiResizeSuperBoxTable = []<int... i>(std::integer_sequence<int, i...>) {
    return std::array{ownvogiResizeSuperBox_32f<(2 << i / boxCodes), (2 << i % boxCodes)>...};
}(std::make_integer_sequence<int, boxCodes * boxCodes>{});

int boxCodeOf(const Footprint& footprint) {
    const auto ratio = static_cast<size_t>(footprint.ratio);
    const bool inside = footprint.span == footprint.length();
    return inside && ratio < vogiResizeSuperBoxCode.size() ? vogiResizeSuperBoxCode[ratio] : noBox;
}

// ---- The members ----

constexpr auto& ownvogiSuperColSum_8u_C1R = sumDown<uint8_t, 1, uint32_t>;
constexpr auto& ownvogiSuperColSum_8u_C4R = sumDown<uint8_t, 4, uint32_t>;
constexpr auto& ownvogiSuperColSum_32f_C1R = sumDown<float, 1, float>;

// Where 32 bits could overflow or a float sum drift, the sums are doubles: exact for any image of bytes that fits in
// memory, and unable to wrap.
template <class T, int channels, class Sum, auto& columnSums>
void wholeRatioInNarrowSums(const Band& band, const Footprint& columns, const Footprint& rows) {
    if (sumsInDouble(band.format, true, columns.ratio, rows.ratio)) {
        return wholeRatio<T, channels, double>(band, columns, rows);
    }
    wholeRatio<T, channels, Sum, columnSums>(band, columns, rows);
}

void ownvogiResizeSuperInt_32f_C1R(const Band& band, const Footprint& columns, const Footprint& rows) {
    const int xCode = boxCodeOf(columns);
    const int yCode = boxCodeOf(rows);
    if (xCode != noBox && yCode != noBox) return vogiResizeSuperBoxTable[boxCodes * xCode + yCode](band, columns, rows);
    wholeRatioInNarrowSums<float, 1, float, ownvogiSuperColSum_32f_C1R>(band, columns, rows);
}

constexpr auto& ownvogiResizeSuperInt_8u_C1R = wholeRatioInNarrowSums<uint8_t, 1, uint32_t, ownvogiSuperColSum_8u_C1R>;
constexpr auto& ownvogiResizeSuperInt_8u_C4R = wholeRatioInNarrowSums<uint8_t, 4, uint32_t, ownvogiSuperColSum_8u_C4R>;
constexpr auto& ownvogiResizeSuperInt_64f_C1R = wholeRatio<double, 1, double>;

}  // namespace

constinit const PerFormat<SuperKernel> wholeRatioKernels{ownvogiResizeSuperInt_8u_C1R, ownvogiResizeSuperInt_8u_C4R,
                                                         ownvogiResizeSuperInt_32f_C1R, ownvogiResizeSuperInt_64f_C1R};

}  // namespace teskvog::TESKVOG_BUILD::resize
