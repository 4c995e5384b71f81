#include "image/resize/antialias_taps.h"

#include "image/resize/filter_kernels.h"
#include "signal/vector/memory.h"

namespace teskvog::TESKVOG_BUILD::resize {
namespace {

// Source pixel j lies at j here. The bounds matter only when a huge inverse factor magnifies the rounding errors.
double centreOf(const Axis& axis, ptrdiff_t i) {
    return std::clamp(axis.srcOffset + axis.toCentre(i), -1.0, static_cast<double>(axis.srcCount + 1));
}

// Remembers pixels by their centre's distance from their first tap. Common ratios give few such distances, and copying
// weights is much cheaper than the sines of Lanczos.
template <class Real>
class RepeatedPhases {
public:
    RepeatedPhases(const Axis& axis, const AntialiasTable<Real>& table) : axis_(axis), table_(table) {
        std::ranges::fill(seen_, none);
    }

    // Gives pixel i the weights of an earlier one, if they are sure to be the same bits.
    bool copyTo(ptrdiff_t i) {
        if (table_.first[i] < 0) return false;  // only then can the distance be inexact
        const double phase = phaseOf(i);
        const ptrdiff_t twin = std::exchange(seen_[bitCast<uint64_t>(phase) * hashFactor >> (64 - hashBits)], i);
        if (twin == none || phaseOf(twin) != phase || table_.lengths[twin] != table_.lengths[i]) return false;
        const WeightSlot<Real> from = table_.slot(twin), to = table_.slot(i);
        for (ptrdiff_t k = 0; k < table_.lengths[i]; ++k) to[k] = from[k];
        return true;
    }

private:
    static constexpr ptrdiff_t none = -1;
    static constexpr int hashBits = 7;
    static constexpr uint64_t hashFactor = 0x9E3779B97F4A7C15;  // 2^64 over the golden ratio

    [[nodiscard]] double phaseOf(ptrdiff_t i) const { return centreOf(axis_, i) - table_.first[i]; }

    const Axis& axis_;
    const AntialiasTable<Real>& table_;
    ptrdiff_t seen_[1 << hashBits];
};

// Each weight is rounded to Real before it is divided by the sum of the unrounded ones.
template <class Real, FilterKernel& kernel>
void fillWeights(const Axis& axis, double scale, const AntialiasTable<Real>& table) {
    RepeatedPhases<Real> repeated(axis, table);
    for (ptrdiff_t i = 0; i < table.count; ++i) {
        if (repeated.copyTo(i)) continue;
        const double centre = centreOf(axis, i);
        const WeightSlot<Real> slot = table.slot(i);
        double sum = 0;
        for (ptrdiff_t k = 0; k < table.lengths[i]; ++k) {
            const double weight = scale * kernel(std::fabs(scale * (centre - static_cast<double>(table.first[i] + k))));
            slot[k] = static_cast<Real>(weight);
            sum += weight;
        }
        for (ptrdiff_t k = 0; k < table.lengths[i]; ++k) slot[k] = static_cast<Real>(slot[k] / sum);
    }
}

constexpr auto& ownvogiResizeAACoefLinear_32f = fillWeights<float, tent>;
constexpr auto& ownvogiResizeAACoefLagrange_32f = fillWeights<float, lagrange>;
constexpr auto& ownvogiResizeAACoefBSpline_32f = fillWeights<float, bSpline>;
constexpr auto& ownvogiResizeAACoefCatmullRom_32f = fillWeights<float, catmullRom>;
constexpr auto& ownvogiResizeAACoefB05C03_32f = fillWeights<float, cubicB05C03>;
constexpr auto& ownvogiResizeAACoefLanczos_32f = fillWeights<float, lanczos>;
constexpr auto& ownvogiResizeAACoefLinear_64f = fillWeights<double, tent>;
constexpr auto& ownvogiResizeAACoefLagrange_64f = fillWeights<double, lagrange>;
constexpr auto& ownvogiResizeAACoefBSpline_64f = fillWeights<double, bSpline>;
constexpr auto& ownvogiResizeAACoefCatmullRom_64f = fillWeights<double, catmullRom>;
constexpr auto& ownvogiResizeAACoefB05C03_64f = fillWeights<double, cubicB05C03>;
constexpr auto& ownvogiResizeAACoefLanczos_64f = fillWeights<double, lanczos>;

template <class Real>
auto& fillerFor(int mode) {
    switch (mode) {
        case vogInterpLinear: return byPrecision<Real>(ownvogiResizeAACoefLinear_32f, ownvogiResizeAACoefLinear_64f);
        case vogInterpCubic: return byPrecision<Real>(ownvogiResizeAACoefLagrange_32f, ownvogiResizeAACoefLagrange_64f);
        case vogInterpBSpline: return byPrecision<Real>(ownvogiResizeAACoefBSpline_32f, ownvogiResizeAACoefBSpline_64f);
        case vogInterpCatmullRom:
            return byPrecision<Real>(ownvogiResizeAACoefCatmullRom_32f, ownvogiResizeAACoefCatmullRom_64f);
        case vogInterpB05C03: return byPrecision<Real>(ownvogiResizeAACoefB05C03_32f, ownvogiResizeAACoefB05C03_64f);
        default: return byPrecision<Real>(ownvogiResizeAACoefLanczos_32f, ownvogiResizeAACoefLanczos_64f);
    }
}

template <class Real>
AntialiasTable<Real> buildTable(int mode, const Axis& axis, WeightOrder order, WorkArea& work) {
    const Stretch stretch(mode, axis);
    TapRuns runs(axis, static_cast<ptrdiff_t>(stretch.taps), work);
    int32_t* lengths = work.take<int32_t>(runs.count);
    for (ptrdiff_t i = 0; i < runs.count; ++i) {
        const double centre = centreOf(axis, i);
        const double start = centre - stretch.radius;
        const double first = start < 0 ? std::floor(start) : std::ceil(start);
        runs.first[i] = static_cast<int32_t>(first);
        // Rounding can add a tap for which the slot has no room. It lies at the very end of the filter.
        lengths[i] = static_cast<int32_t>(std::min(std::trunc(centre + stretch.radius) - first + 1, stretch.taps));
    }
    runs.findInner(axis.srcCount);
    int32_t longestRun = 2, shortestRun = INT32_MAX;
    for (ptrdiff_t i = runs.inner.begin; i < runs.inner.end(); ++i) {
        longestRun = std::max(longestRun, lengths[i]);
        shortestRun = std::min(shortestRun, lengths[i]);
    }
    shortestRun = std::min(shortestRun, longestRun);

    const AntialiasTable<Real> table{{runs, order, work}, lengths, longestRun, shortestRun};
    byPrecision<Real>(vogsSet_32f, ownvogsSet_64f)(0, table.weights, static_cast<int>(table.count * table.taps));
    fillerFor<Real>(mode)(axis, stretch.scale, table);
    return table;
}

}  // namespace

AntialiasTable<float> ownvogiResizeAACoef_32f(int mode, const Axis& axis, WeightOrder order, WorkArea& work) {
    return buildTable<float>(mode, axis, order, work);
}

AntialiasTable<double> ownvogiResizeAACoef_64f(int mode, const Axis& axis, WeightOrder order, WorkArea& work) {
    return buildTable<double>(mode, axis, order, work);
}

}  // namespace teskvog::TESKVOG_BUILD::resize
