// Super-sampling by any ratio: a source pixel that is covered in part counts by that part.
#include <cmath>

#include "core/blocks.h"
#include "image/resize/gather.h"
#include "image/resize/super_sampling.h"
#include "signal/vector/memory.h"

namespace teskvog::TESKVOG_BUILD::resize {
namespace {

// The source pixels of one destination pixel: `count` whole ones from `first` on, a part of the one before them, and a
// part of the one after them. A part of 0 is not read.
struct Terms {
    ptrdiff_t first, count;
    double opening, closing;
};

// Steps through a footprint, one destination pixel at a time. The source pixel on the boundary between two of them
// gives a part to each.
class Walk {
public:
    explicit Walk(const Footprint& footprint)
        : ratio_(footprint.ratio), usualRun_(std::floor(ratio_)), opening_(footprint.fraction) {}

    // Where the next destination pixel begins, counted from the start of the footprint.
    [[nodiscard]] ptrdiff_t position() const { return at_; }

    [[gnu::always_inline]] Terms next() {
        double opening = 0;
        double rest = ratio_;
        double whole = usualRun_;
        if (at_ > 0 || opening_ > boundaryTolerance) {
            if (at_ == 0 || opening_ > negligibleWeight) opening = opening_;
            ++at_;
            rest -= opening_;
            whole = floorNearRatio(negligibleWeight + rest);
        }
        const double closing = rest - whole;
        const Terms terms{at_, static_cast<ptrdiff_t>(whole), opening, closing > negligibleWeight ? closing : 0};
        at_ += terms.count;
        opening_ = 1 - closing;
        return terms;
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

// pixel(i) loads source pixel i, and plusWhole(sum) adds the whole ones.
template <class V, class Pixel, class PlusWhole>
[[gnu::always_inline, gnu::flatten]] inline V sumTerms(const Terms& terms, Pixel pixel, PlusWhole plusWhole) {
    V sum{};
    if (terms.opening > 0) sum += weighted<LaneOf<V>>(pixel(terms.first - 1), terms.opening);
    sum = plusWhole(sum);
    if (terms.closing > 0) sum += weighted<LaneOf<V>>(pixel(terms.first + terms.count), terms.closing);
    return sum;
}

// ---- Down ----

// Counts the rows from the top of the image. An opening of 1 joins the whole rows, which need no conversion to double.
Terms nextRows(Walk& walk, const Footprint& rows) {
    Terms terms = walk.next();
    terms.first += rows.start;
    return terms.opening == 1 ? Terms{terms.first - 1, terms.count + 1, 0, terms.closing} : terms;
}

template <class T, int channels, class Real>
void sumDown(Real* sums, const Band& band, const Footprint& columns, Terms rows) {
    const ptrdiff_t count = columns.span * channels;
    // One pass keeps the sums in registers. Many rows of bytes are faster one after the other.
    constexpr ptrdiff_t mostByteRows = channels == 1 ? 8 : 1;
    const bool onePass = std::is_floating_point_v<T> || rows.count <= mostByteRows;
    if (onePass && rows.first > 0 && rows.first + rows.count < band.y.srcCount) {
        const T* src = spanInRow<T, channels>(band, columns, 0);
        const ptrdiff_t step = band.srcStep;
        return forColumnBlocks<Real>(count, [=]<class V>(ptrdiff_t i) {
            const auto row = [&](ptrdiff_t y) { return load<Vec<T, lanesOf<V>>>(rowAt(src, step, y) + i); };
            const auto plusWhole = [&](V sum) {
                for (ptrdiff_t y = 0; y < rows.count; ++y) sum += convert<Real>(row(rows.first + y));
                return sum;
            };
            store(sums + i, sumTerms<V>(rows, row, plusWhole));
        });
    }
    const auto addPart = [&](ptrdiff_t y, double weight) {
        const auto add = [=](auto sum, auto values) { return sum + weighted<Real>(values, weight); };
        if (weight > 0) mapLanes(sums, count, add, sums, spanInRow<T, channels>(band, columns, y));
    };
    zeroElements(sums, count);
    addPart(rows.first - 1, rows.opening);
    addRows<T, channels>(sums, band, columns, rows.first, rows.count);
    addPart(rows.first + rows.count, rows.closing);
}

// ---- Across, in place: no column reads a sum to the left of its own ----

// `sums` begins at the walk's position. Returns the walk, `width` pixels further on.
template <class Real, int channels>
Walk sumAcross(Real* sums, Walk walk, ptrdiff_t width) {
    using V = Vec<Real, channels>;
    const ptrdiff_t origin = walk.position();
    for (ptrdiff_t x = 0; x < width; ++x) {
        const Terms terms = walk.next();
        const auto pixel = [&](ptrdiff_t i) { return loadPixel<Real, channels>(sums, i - origin); };
        const auto plusWhole = [&](V sum) {
            return plusRun<Real, channels>(sum, sums + (terms.first - origin) * channels, terms.count);
        };
        store(sums + x * channels, sumTerms<V>(terms, pixel, plusWhole));
    }
    return walk;
}

template <class Real, int channels>
void sumAcrossOverhang(Real* spanSums, const Footprint& columns, ptrdiff_t width) {
    using V = Vec<Real, channels>;
    Walk walk(columns);
    for (ptrdiff_t x = 0; x < width; ++x) {
        const Terms terms = walk.next();
        const auto pixel = [&](ptrdiff_t i) {
            return loadPixel<Real, channels>(spanSums, std::clamp<ptrdiff_t>(i - columns.skip, 0, columns.span - 1));
        };
        const auto plusWhole = [&](V sum) {
            return plusOverhangingRun<Real, channels>(sum, spanSums, columns, terms.first, terms.count);
        };
        store(spanSums + x * channels, sumTerms<V>(terms, pixel, plusWhole));
    }
}

// ---- The band ----

template <class T, int channels, class Real, auto& extend>
void rowByRow(const Band& band, const Footprint& columns, const Footprint& rows) {
    Real* sums = WorkArea(band.pWork).takeRest<Real>();
    Walk down(rows);
    for (ptrdiff_t y = 0; y < band.y.dstCount; ++y) {
        sumDown<T, channels>(sums + columns.spanOffset() * channels, band, columns, nextRows(down, rows));
        if (columns.overhangsFar()) {
            sumAcrossOverhang<Real, channels>(sums, columns, band.x.dstCount);
        } else {
            extend(sums, columns);
            sumAcross<Real, channels>(sums, Walk(columns), band.x.dstCount);
        }
        storeMeans(band.dstRow<T>(y), sums, band.x.dstCount * channels, band.areaFactor);
    }
}

// Transposes the square of a vector's width whose rows begin `fromStride` apart.
template <ptrdiff_t fromStride, ptrdiff_t toStride, class Real>
[[gnu::always_inline]] inline void transposeSquare(const Real* from, Real* to) {
    constexpr int side = lanesOf<Wide<Real>>;
    int32_t rowStarts[side];
    unrolled<side>([&](int i) { rowStarts[i] = i * fromStride; });
    unrolled<side / 4>([&](ptrdiff_t half) {
        const auto columns = gatherTaps<4>(from + 4 * half, rowStarts);
        unrolled<4>([&](int k) { store(to + (4 * half + k) * toStride, columns[k]); });
    });
}

// With one channel and a small ratio, the walk across costs more than the sums. It is the same for every row, so here a
// vector's worth of rows share it as if they were channels, in tiles that stay in the first cache.
template <class T, class Real, auto& extend>
void inRowGroups(const Band& band, const Footprint& columns, const Footprint& rows) {
    constexpr ptrdiff_t group = lanesOf<Wide<Real>>;
    constexpr ptrdiff_t tileLength = 384;
    alignas(Wide<Real>) Real byRow[group][tileLength] = {}, byColumn[tileLength][group];
    const ptrdiff_t tileWidth = static_cast<ptrdiff_t>((tileLength - group) / columns.ratio) / group * group;

    Walk down(rows);
    for (ptrdiff_t y = 0; y < band.y.dstCount; y += group) {
        const ptrdiff_t height = std::min(group, band.y.dstCount - y);
        Terms rowTerms[group];
        for (ptrdiff_t r = 0; r < height; ++r) rowTerms[r] = nextRows(down, rows);
        if (height < group) zeroElements(&byRow[0][0], group * tileLength);

        Walk across(columns);
        forEachChunk(band.x.dstCount, static_cast<int>(tileWidth), [&](ptrdiff_t x, int width) {
            const Footprint tile = footprint(band.x, static_cast<double>(columns.start + across.position()),
                                             longestFootprint(width, columns.ratio), 0, columns.ratio);
            for (ptrdiff_t r = 0; r < height; ++r) {
                sumDown<T, 1>(byRow[r] + tile.skip, band, tile, rowTerms[r]);
                extend(byRow[r], tile);
            }
            for (ptrdiff_t i = 0; i < tile.length(); i += group)
                transposeSquare<tileLength, group>(byRow[0] + i, byColumn[i]);
            across = sumAcross<Real, group>(byColumn[0], across, width);
            for (ptrdiff_t i = 0; i < width; i += group) transposeSquare<group, tileLength>(byColumn[i], byRow[0] + i);
            for (ptrdiff_t r = 0; r < height; ++r)
                storeMeans(band.dstRow<T>(y + r) + x, byRow[r], width, band.areaFactor);
        });
    }
}

template <class T, int channels, class Real, auto& extend = extendRow<Real, channels>>
void fractionalRatio(const Band& band, const Footprint& columns, const Footprint& rows) {
    constexpr double largestGroupedRatio = 12;  // its runs are too short for plusRun to split
    if constexpr (channels == 1) {
        if (columns.ratio <= largestGroupedRatio) return inRowGroups<T, Real, extend>(band, columns, rows);
    }
    rowByRow<T, channels, Real, extend>(band, columns, rows);
}

// Along a long enough side of a box a float sum drifts, and at last stops growing.
template <class T, int channels, auto& extend>
void fractionalRatioInFloats(const Band& band, const Footprint& columns, const Footprint& rows) {
    if (sumsInDouble(band.format, false, columns.ratio, rows.ratio)) {
        return fractionalRatio<T, channels, double>(band, columns, rows);
    }
    fractionalRatio<T, channels, float, extend>(band, columns, rows);
}

constexpr auto& ownvogiSuperExtendRow_32f_C1R = extendRow<float, 1>;
constexpr auto& ownvogiSuperExtendRow_32f_C4R = extendRow<float, 4>;
constexpr auto& ownvogiSuperExtendRow_64f_C1R = extendRow<double, 1>;

constexpr auto& ownvogiResizeSuper_8u_C1R = fractionalRatioInFloats<uint8_t, 1, ownvogiSuperExtendRow_32f_C1R>;
constexpr auto& ownvogiResizeSuper_8u_C4R = fractionalRatioInFloats<uint8_t, 4, ownvogiSuperExtendRow_32f_C4R>;
constexpr auto& ownvogiResizeSuper_32f_C1R = fractionalRatioInFloats<float, 1, ownvogiSuperExtendRow_32f_C1R>;
constexpr auto& ownvogiResizeSuper_64f_C1R = fractionalRatio<double, 1, double, ownvogiSuperExtendRow_64f_C1R>;

}  // namespace

constinit const PerFormat<SuperKernel> fractionalRatioKernels{ownvogiResizeSuper_8u_C1R, ownvogiResizeSuper_8u_C4R,
                                                              ownvogiResizeSuper_32f_C1R, ownvogiResizeSuper_64f_C1R};

}  // namespace teskvog::TESKVOG_BUILD::resize
