// Super-sampling by any ratio: a source pixel that is covered in part counts by that part.
#include <cmath>

#include "image/resize/super_sampling.h"
#include "signal/vector/memory.h"

namespace teskvog::TESKVOG_BUILD::resize {
namespace {

// Steps through a footprint, one destination pixel at a time. The source pixel on the boundary between two of them
// gives a part to each.
class Walk {
public:
    explicit Walk(const Footprint& footprint)
        : ratio_(footprint.ratio), usualRun_(std::floor(ratio_)), opening_(footprint.fraction) {}

    // Calls part(index, weight) and run(index, count) for the source pixels of the next destination pixel, in order.
    template <class Part, class Run>
    [[gnu::always_inline]] void step(Part part, Run run) {
        double rest = ratio_;
        double whole = usualRun_;
        if (at_ > 0 || opening_ > boundaryTolerance) {
            if (at_ == 0 || opening_ > negligibleWeight) part(at_, opening_);
            ++at_;
            rest -= opening_;
            whole = floorNearRatio(negligibleWeight + rest);
        }
        const auto count = static_cast<ptrdiff_t>(whole);
        run(at_, count);
        at_ += count;

        const double closing = rest - whole;
        if (closing > negligibleWeight) part(at_, closing);
        opening_ = 1 - closing;
    }

private:
    // Each step waits for the one before it. Counting up from the least result turns the floor into a branch, which the
    // processor predicts, and so shortens that wait.
    [[nodiscard]] double floorNearRatio(double value) const {
        double result = usualRun_ - 1;
        while (result + 1 <= value) ++result;
        return result;
    }

    double ratio_, usualRun_;
    double opening_;  // the part of source pixel at_ that is left for the next destination pixel
    ptrdiff_t at_ = 0;
};

// A weighted term is formed in double and rounded before it is added.
template <class Real, class V>
auto weighted(V values, double weight) {
    return convert<Real>(convert<double>(values) * weight);
}

template <class Real, class T>
void addWeightedRow(Real* sums, const T* row, ptrdiff_t count, double weight) {
    mapLanes(sums, count, [=](auto sum, auto values) { return sum + weighted<Real>(values, weight); }, sums, row);
}

// In place: no column reads a sum to the left of its own.
template <class Real, int channels>
void sumAcross(Real* sums, const Footprint& columns, ptrdiff_t width) {
    Walk walk(columns);
    for (ptrdiff_t x = 0; x < width; ++x) {
        Vec<Real, channels> sum{};
        walk.step(
            [&](ptrdiff_t i, double weight) { sum += weighted<Real>(loadPixel<Real, channels>(sums, i), weight); },
            [&](ptrdiff_t i, ptrdiff_t count) { sum = plusRun<Real, channels>(sum, sums + i * channels, count); });
        store(sums + x * channels, sum);
    }
}

template <class T, int channels, class Real, auto& extend = extendRow<Real, channels>>
void fractionalRatio(const Band& band, const Footprint& columns, const Footprint& rows) {
    Real* sums = WorkArea(band.pWork).take<Real>(columns.length() * channels);
    Real* spanSums = sums + columns.skip * channels;
    const ptrdiff_t spanCount = columns.span * channels;
    const auto spanOf = [&](ptrdiff_t i) { return spanInRow<T, channels>(band, columns, rows.start + i); };

    Walk walk(rows);
    for (ptrdiff_t y = 0; y < band.y.dstCount; ++y) {
        zeroElements(spanSums, spanCount);
        walk.step([&](ptrdiff_t i, double weight) { addWeightedRow(spanSums, spanOf(i), spanCount, weight); },
                  [&](ptrdiff_t i, ptrdiff_t count) {
                      for (ptrdiff_t k = 0; k < count; ++k) addRow(spanSums, spanOf(i + k), spanCount);
                  });
        extend(sums, columns);
        sumAcross<Real, channels>(sums, columns, band.x.dstCount);
        storeMeans(band.dstRow<T>(y), sums, band.x.dstCount * channels, band.areaFactor);
    }
}

// In a large enough area a float sum would stop growing.
template <int channels, auto& extend>
void fractionalRatioOfBytes(const Band& band, const Footprint& columns, const Footprint& rows) {
    if (columns.ratio * rows.ratio > largestNarrowBox) {
        return fractionalRatio<uint8_t, channels, double>(band, columns, rows);
    }
    fractionalRatio<uint8_t, channels, float, extend>(band, columns, rows);
}

constexpr auto& ownvogiSuperExtendRow_32f_C1R = extendRow<float, 1>;
constexpr auto& ownvogiSuperExtendRow_32f_C4R = extendRow<float, 4>;
constexpr auto& ownvogiSuperExtendRow_64f_C1R = extendRow<double, 1>;

constexpr auto& ownvogiResizeSuper_8u_C1R = fractionalRatioOfBytes<1, ownvogiSuperExtendRow_32f_C1R>;
constexpr auto& ownvogiResizeSuper_8u_C4R = fractionalRatioOfBytes<4, ownvogiSuperExtendRow_32f_C4R>;
constexpr auto& ownvogiResizeSuper_32f_C1R = fractionalRatio<float, 1, float, ownvogiSuperExtendRow_32f_C1R>;
constexpr auto& ownvogiResizeSuper_64f_C1R = fractionalRatio<double, 1, double, ownvogiSuperExtendRow_64f_C1R>;

}  // namespace

constinit const PerFormat<SuperKernel> fractionalRatioKernels{ownvogiResizeSuper_8u_C1R, ownvogiResizeSuper_8u_C4R,
                                                              ownvogiResizeSuper_32f_C1R, ownvogiResizeSuper_64f_C1R};

}  // namespace teskvog::TESKVOG_BUILD::resize
