// The frame of a band in the cubic modes and in Lanczos: the pixels with a tap outside the image.
#pragma once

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

// Doubles merge their taps everywhere. Single precision merges only the rows of the top strip and the columns of the
// side strips, which shows in the last bit.
template <class T, int channels, int taps, class Real = RealFor<T>>
void borderKernel(const Band& band, const TapTable<Real>& columns, const TapTable<Real>& rows) {
    constexpr bool alwaysMerging = std::is_same_v<Real, double>;
    for (ptrdiff_t y = 0; y < rows.count; ++y) {
        const bool sidesOnly = rows.isInner(y);
        const ClampedTaps<Real, taps> down(band.y, rows, y, alwaysMerging || y < rows.inner.begin);
        T* dst = band.dstRow<T>(y);
        const auto resample = [&](ptrdiff_t x) {
            const ClampedTaps<Real, taps> across(band.x, columns, x, alwaysMerging || sidesOnly);
            storeRimPixel(dst, x, down.weigh([&](ptrdiff_t row) {
                const T* src = band.srcRow<T>(row);
                return across.weigh([&](ptrdiff_t column) { return loadPixel<Real, channels>(src, column); });
            }));
        };
        if (sidesOnly) {
            columns.forEachOuter(resample);
        } else {
            for (ptrdiff_t x = 0; x < columns.count; ++x) resample(x);
        }
    }
}

}  // namespace teskvog::TESKVOG_BUILD::resize
