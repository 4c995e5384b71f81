// The frame of a band in the cubic modes and in Lanczos: the pixels with a tap outside the image.
#pragma once

#include "image/resize/row_ring.h"
#include "image/resize/tap_table.h"

namespace teskvog::TESKVOG_BUILD::resize {

// (t0 + t1) + (t2 + t3), and then + (t4 + t5) when there are six.
template <int taps, class Term>
[[gnu::always_inline, gnu::flatten]] inline auto sumInPairs(Term term) {
    auto sum = term(0) + term(1);
    unrolled<taps / 2 - 1>([&](int pair) { sum += term(2 * pair + 2) + term(2 * pair + 3); });
    return sum;
}

// The taps of one column or row, moved into the image. When merging, those that land on one pixel become a single tap.
template <class Real, int taps>
class ClampedTaps {
public:
    ClampedTaps() = default;

    ClampedTaps(const Axis& axis, const TapTable<Real>& table, ptrdiff_t i, bool merging) {
        const WeightSlot<Real> slot = table.slot(i);
        for (ptrdiff_t k = 0; k < taps; ++k) {
            const ptrdiff_t position = axis.clamped(table.first[i] + k);
            if (merging && k > 0 && position == positions_[count_ - 1]) {
                weights_[count_ - 1] += slot[k];
            } else {
                positions_[count_] = position;
                weights_[count_++] = slot[k];
            }
        }
    }

    template <class Sample>
    [[gnu::always_inline]] auto weigh(Sample sample) const {
        const auto term = [&](int k) { return sample(positions_[k]) * weights_[k]; };
        if (count_ == taps) return sumInPairs<taps>(term);
        auto sum = term(0);
        for (int k = 1; k < count_; ++k) sum += term(k);
        return sum;
    }

private:
    int count_ = 0;
    ptrdiff_t positions_[taps];
    Real weights_[taps];
};

inline constexpr ptrdiff_t borderTileWidth = 16;

// A few columns of a strip. They have a small ring of their own, so that here too a source row is filtered once.
//
// Doubles merge their taps everywhere. Single precision merges only the rows of the top strip and the columns of the
// side strips, which shows in the last bit.
template <class T, int channels, int taps, class Real>
void borderTile(const Band& band, const TapTable<Real>& columns, const TapTable<Real>& rows, Share xs, Share ys) {
    using Line = Vec<Real, borderTileWidth * channels>;
    constexpr bool alwaysMerging = std::is_same_v<Real, double>;
    ClampedTaps<Real, taps> across[borderTileWidth];
    for (ptrdiff_t x = 0; x < xs.count; ++x) {
        across[x] = {band.x, columns, xs.begin + x, alwaysMerging || rows.isInner(ys.begin)};
    }
    const auto filterAcross = [&](ptrdiff_t y, Real* out) {
        const auto sample = [src = band.srcRow<T>(y)](ptrdiff_t x) { return loadPixel<Real, channels>(src, x); };
        for (ptrdiff_t x = 0; x < xs.count; ++x) store(out + x * channels, across[x].weigh(sample));
    };

    alignas(WorkArea::alignment) uint8_t memory[taps * sizeof(Line)] = {};
    WorkArea work(memory);
    RowRing<Real> ring(taps, lanesOf<Line>, work);
    for (ptrdiff_t y = ys.begin; y < ys.end(); ++y) {
        const ptrdiff_t first = rows.first[y];
        ring.cover(band.y.clamped(first), band.y.clamped(first + taps - 1), filterAcross);
        const ClampedTaps<Real, taps> down(band.y, rows, y, alwaysMerging || first < 0);
        Real line[lanesOf<Line>];
        store(line, down.weigh([&](ptrdiff_t row) { return load<Line>(ring.row(row)); }));
        T* dst = band.dstRow<T>(y);
        for (ptrdiff_t x = 0; x < xs.count; ++x) storeRimPixel(dst, xs.begin + x, loadPixel<Real, channels>(line, x));
    }
}

template <class T, int channels, int taps, class Real = RealFor<T>>
void borderKernel(const Band& band, const TapTable<Real>& columns, const TapTable<Real>& rows) {
    const auto strip = [&](Share xs, Share ys) {
        if (ys.count == 0) return;
        for (ptrdiff_t x = xs.begin; x < xs.end(); x += borderTileWidth) {
            borderTile<T, channels, taps>(band, columns, rows, {x, std::min(borderTileWidth, xs.end() - x)}, ys);
        }
    };
    strip({0, columns.count}, rows.leading());
    strip(columns.leading(), rows.inner);
    strip(columns.trailing(), rows.inner);
    strip({0, columns.count}, rows.trailing());
}

}  // namespace teskvog::TESKVOG_BUILD::resize
