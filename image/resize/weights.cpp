/*
 * Computes the filter weights with which each destination sample of an axis blends its source
 * samples. interpolationTable has the position pass record one fraction per destination sample,
 * builds the tap table, then hands both to a generator chosen by mode and precision. The cubic
 * generators evaluate a kernel at four distances. The Lanczos ones take six, from an interpolated
 * table in single precision and from sines in double, and scale them to a sum of 1.
 */
#include "image/resize/weights.h"

#include <array>

#include "core/wide_trig.h"
#include "image/resize/filter_kernels.h"
#include "image/resize/geometry.h"

namespace teskvog::TESKVOG_BUILD::resize {
namespace {

using std::numbers::pi;

// The Lanczos code below writes out six taps, with the first at -2 - fraction, so it holds only
// for three lobes.
constexpr int lanczosTaps = 2 * lanczosLobes;
constexpr int samplesPerPixel = 100;

// By its power series, which a constant expression can sum. Good to 1e-13 as far as the window reaches.
constexpr double sincBySeries(double angle) {
    double sum = 1, term = 1;
    // The term is updated before it is added: n = 2 contributes -angle^2 / 6 and n = 4 contributes
    // angle^4 / 120.
    for (int n = 2; n < 64; n += 2) sum += term *= -angle * angle / (n * (n + 1));
    return sum;
}

// The window from its centre to its end, where a second zero lets the last sample be interpolated like any other.
constexpr auto ownvogiResizeLanczosTable_32f = [] {
    // Entry 0 is 1 and the rest start at zero. With three lobes there are 302 entries, of which
    // 300 and 301 stay zero.
    std::array<float, lanczosLobes * samplesPerPixel + 2> table{1};
    for (int k = 1; k < lanczosLobes * samplesPerPixel; ++k) {
        const double angle = pi * k / samplesPerPixel;
        // Whole pixels keep their exact zero, where the series would leave a rounding residue. A
        // fraction of 0 therefore gives the weights 0, 0, 1, 0, 0, 0.
        if (k % samplesPerPixel) {
            table[k] = static_cast<float>(sincBySeries(angle) * sincBySeries(angle / lanczosLobes));
        }
    }
    return table;
}();

template <class Real>
using Generator = void(const Real* fractions, const TapTable<Real>& table);

template <class Real, FilterKernel& kernel>
void cubicWeights(const Real* fractions, const TapTable<Real>& table) {
    for (ptrdiff_t i = 0; i < table.count; ++i) {
        // For a fraction of 0.25 the four distances are 1.25, 0.25, 0.75 and 1.75.
        const Real toFirst = -1 - fractions[i];
        const WeightSlot<Real> slot = table.slot(i);
        unrolled<4>([&](int k) { slot[k] = static_cast<Real>(kernel(std::fabs(toFirst + static_cast<Real>(k)))); });
    }
}

template <class Real>
void storeNormalised(WeightSlot<Real> slot, const Real (&raw)[lanczosTaps]) {
    // The order of these additions fixes the rounding of the sum, so regrouping them can change
    // the last bits of the weights.
    const Real sum = ((raw[0] + raw[2]) + (raw[1] + raw[3])) + raw[4] + raw[5];
    for (int k = 0; k < lanczosTaps; ++k) slot[k] = raw[k] / sum;
}

void ownvogiResizeCoefLanczos_32f(const float* fractions, const TapTable<float>& table) {
    const auto& window = ownvogiResizeLanczosTable_32f;
    for (ptrdiff_t i = 0; i < table.count; ++i) {
        const float toFirst = -fractions[i] - 2;
        float raw[lanczosTaps];
        for (int k = 0; k < lanczosTaps; ++k) {
            // The clamp keeps the lookup inside the table: a distance of 3 gives sample 300, whose
            // right neighbour is the last entry, 301. For a distance of 0.255 the position is
            // about 25.5, halfway between entries 25 and 26.
            const float at =
                std::min<float>(std::fabs(toFirst + static_cast<float>(k)), lanczosLobes) * samplesPerPixel;
            const int sample = static_cast<int>(at);
            raw[k] = window[sample] + (at - static_cast<float>(sample)) * (window[sample + 1] - window[sample]);
        }
        storeNormalised(table.slot(i), raw);
    }
}

// A lane at the centre divides 1 by 1. Were the quotient chosen after the division, the compiler would divide every
// lane by its angle.
F64x4 wideSinc(F64x4 angles) {
    const auto one = splat<F64x4>(1);
    const auto centred = angles == 0;
    return (centred ? one : wideSine(angles)) / (centred ? one : angles);
}

// The first four taps step from one to the next by addition, in their distances and in their angles.
void ownvogiResizeCoefLanczos_64f(const double* fractions, const TapTable<double>& table) {
    const auto steps = [](double from, double by) {
        return F64x4{from, from + by, from + by + by, from + by + by + by};
    };
    for (ptrdiff_t i = 0; i < table.count; ++i) {
        const double toFirst = -2 - fractions[i];
        const F64x4 offsets = steps(toFirst, 1);
        const F64x4 window = wideSinc(steps(pi * toFirst, pi)) * wideSinc(pi * (offsets / lanczosLobes));
        double raw[lanczosTaps];
        // A fraction of 1 puts the first tap at -3, the end of the window, where the computed sine
        // need not be exactly zero; the strict comparison makes that weight 0.
        store(raw, offsets > -lanczosLobes ? window : F64x4{});
        // The last two taps do not fit in the four lanes. For a fraction of 0.25 they lie at 1.75
        // and 2.75.
        raw[4] = lanczos(toFirst + 4);
        raw[5] = lanczos(toFirst + 4 + 1);
        storeNormalised(table.slot(i), raw);
    }
}

constexpr auto& ownvogiResizeCoefLagrange_32f = cubicWeights<float, lagrange>;
constexpr auto& ownvogiResizeCoefBSpline_32f = cubicWeights<float, bSpline>;
constexpr auto& ownvogiResizeCoefCatmullRom_32f = cubicWeights<float, catmullRom>;
constexpr auto& ownvogiResizeCoefB05C03_32f = cubicWeights<float, cubicB05C03>;
constexpr auto& ownvogiResizeCoefLagrange_64f = cubicWeights<double, lagrange>;
constexpr auto& ownvogiResizeCoefBSpline_64f = cubicWeights<double, bSpline>;
constexpr auto& ownvogiResizeCoefCatmullRom_64f = cubicWeights<double, catmullRom>;
constexpr auto& ownvogiResizeCoefB05C03_64f = cubicWeights<double, cubicB05C03>;

template <class Real>
Generator<Real>& generatorFor(int mode) {
    // Any mode not listed gets Lanczos, which writes six weights per slot where the cubic modes
    // write four. The width that interpolationTable derives from filterRadius has to agree with
    // this choice.
    switch (mode) {
        case vogInterpCubic: return byPrecision<Real>(ownvogiResizeCoefLagrange_32f, ownvogiResizeCoefLagrange_64f);
        case vogInterpBSpline: return byPrecision<Real>(ownvogiResizeCoefBSpline_32f, ownvogiResizeCoefBSpline_64f);
        case vogInterpCatmullRom:
            return byPrecision<Real>(ownvogiResizeCoefCatmullRom_32f, ownvogiResizeCoefCatmullRom_64f);
        case vogInterpB05C03: return byPrecision<Real>(ownvogiResizeCoefB05C03_32f, ownvogiResizeCoefB05C03_64f);
        default: return byPrecision<Real>(ownvogiResizeCoefLanczos_32f, ownvogiResizeCoefLanczos_64f);
    }
}

}  // namespace

template <class Real>
TapTable<Real> interpolationTable(int mode, const Axis& axis, WeightOrder order, WorkArea& work) {
    Real* fractions = work.take<Real>(axis.dstCount);
    const auto keep = [&](ptrdiff_t i, double fraction) { fractions[i] = static_cast<Real>(fraction); };
    // The runs are computed while the table is being constructed, and keep fills the fractions on
    // the way, so the generator may only run after this line.
    const TapTable<Real> table(interpolationRuns(axis, 2 * filterRadius(mode), work, keep), order, work);
    generatorFor<Real>(mode)(fractions, table);
    return table;
}

// The template's body is visible only in this source file, so callers elsewhere link against these
// two instantiations.
template TapTable<float> interpolationTable(int, const Axis&, WeightOrder, WorkArea&);
template TapTable<double> interpolationTable(int, const Axis&, WeightOrder, WorkArea&);

}  // namespace teskvog::TESKVOG_BUILD::resize
