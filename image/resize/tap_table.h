// Where each column or row of a band finds its source pixels, and how it weighs them.
#pragma once

#include <algorithm>
#include <cmath>

#include "core/team.h"
#include "image/resize/band.h"

namespace teskvog::TESKVOG_BUILD::resize {

// Pixel i draws on the `taps` source pixels from first[i] on, which never decreases and may lie outside the image.
struct TapRuns {
    ptrdiff_t count, taps;
    int32_t* first;
    Share inner;  // the pixels whose taps all lie inside the image

    TapRuns(const Axis& axis, ptrdiff_t tapCount, WorkArea& work)
        : count(axis.dstCount), taps(tapCount), first(work.take<int32_t>(count)), inner{} {}

    void findInner(ptrdiff_t srcCount) {
        const int32_t* begin = std::lower_bound(first, first + count, 0);
        const int32_t* end = std::upper_bound<const int32_t*>(begin, first + count, srcCount - taps);
        inner = {begin - first, end - begin};
    }

    [[nodiscard]] Share leading() const { return {0, inner.begin}; }
    [[nodiscard]] Share trailing() const { return {inner.end(), count - inner.end()}; }
    [[nodiscard]] bool isInner(ptrdiff_t i) const { return i >= inner.begin && i < inner.end(); }

    template <class Visit>
    void forEachOuter(Visit visit) const {
        for (ptrdiff_t i = 0; i < inner.begin; ++i) visit(i);
        for (ptrdiff_t i = inner.end(); i < count; ++i) visit(i);
    }
};

// Centres each run on its pixel's sample point, and calls keep(i, fraction) with the point's distance from the source
// centre before it.
template <class Keep>
TapRuns interpolationRuns(const Axis& axis, int taps, WorkArea& work, Keep keep) {
    TapRuns runs(axis, taps, work);
    for (ptrdiff_t i = 0; i < runs.count; ++i) {
        // The rectangle's tolerance, times a huge inverse factor, can put a point far outside the image.
        const double point =
            std::clamp((axis.srcOffset - 0.5) + axis.toCentre(i), -1.0, static_cast<double>(axis.srcCount));
        const double anchor = std::floor(point);
        runs.first[i] = static_cast<int32_t>(anchor) - (taps / 2 - 1);
        keep(i, point - anchor);
    }
    runs.findInner(axis.srcCount);
    return runs;
}

// One pixel's weights, in tap order.
template <class Real>
struct WeightSlot {
    Real* weights;
    ptrdiff_t stride;

    Real& operator[](ptrdiff_t tap) const { return weights[tap * stride]; }
};

// A one-channel row is filtered a vector of inner columns at a time, so each such group stores its weights tap by tap.
// Every other pixel has its weights side by side.
enum class WeightOrder { byPixel, byGroup };

constexpr WeightOrder columnOrder(int channels) { return channels == 1 ? WeightOrder::byGroup : WeightOrder::byPixel; }

template <class Real>
struct TapTable : TapRuns {
    static constexpr ptrdiff_t groupSize = lanesOf<Wide<Real>>;

    Share grouped;
    Real* weights;

    TapTable(const TapRuns& runs, WeightOrder order, WorkArea& work)
        : TapRuns(runs), grouped{inner.begin, order == WeightOrder::byGroup ? inner.count / groupSize * groupSize : 0} {
        // The lead puts the groups on vector boundaries.
        const ptrdiff_t lead = -grouped.begin * taps & (groupSize - 1);
        weights = work.take<Real>(lead + count * taps) + lead;
    }

    [[nodiscard]] WeightSlot<Real> slot(ptrdiff_t i) const {
        if (i < grouped.begin || i >= grouped.end()) return {weights + i * taps, 1};
        const ptrdiff_t lane = (i - grouped.begin) & (groupSize - 1);
        return {weights + (i - lane) * taps + lane, groupSize};
    }
};

}  // namespace teskvog::TESKVOG_BUILD::resize
