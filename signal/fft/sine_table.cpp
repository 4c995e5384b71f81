#include "signal/fft/sine_table.h"

#include "core/wide_trig.h"

namespace teskvog::TESKVOG_BUILD {
namespace {

// The Taylor series of the cosine (from the power 2) or of the sine (from the power 3), divided by that first power.
template <int firstPower>
F64x4 seriesTail(F64x4 square) {
    constexpr int terms = 8;
    constexpr auto coefficients = []() consteval {
        std::array<double, terms> values{};
        long double term = 1;
        for (int i = 0, power = firstPower; i < terms; ++i, power += 2) {
            term /= -power * (power - 1);
            values[i] = static_cast<double>(term);
        }
        return values;
    }();
    auto sum = splat<F64x4>(coefficients.back());
    for (int i = terms - 2; i >= 0; --i) sum = sum * square + coefficients[i];
    return sum;
}

// Cosine and sine of angles up to pi / 4.
//
// A convolution makes its single-precision plan in every call, and the C library would take longer over this than the
// transforms do. The series is good to about one unit of a double: rounded to floats, it gives the same values at every
// angle of every table.
template <class Real>
Split<F64x4> cosineAndSine(F64x4 x) {
    if constexpr (std::is_same_v<Real, float>) {
        const F64x4 square = x * x;
        return {1 + square * seriesTail<2>(square), x + x * square * seriesTail<3>(square)};
    } else {
        return {wideCosine(x), wideSine(x)};
    }
}

}  // namespace

constexpr BuiltInSines<float> ownvogsFFTSinTab_Ord10_32f = quarterWave<float, builtInSineOrder>();

constexpr BuiltInSines<double> ownvogsFFTSinTab_Ord10_64f = []() consteval {
    BuiltInSines<double> values = quarterWave<double, builtInSineOrder>();
    values[values.size() / 2] = tabulatedRootHalf;
    return values;
}();

template <class Real>
void* buildSines(int order, Real* dst) {
    const size_t quarter = lengthOf(order) / 4;
    if (order <= builtInSineOrder) {
        for (size_t i = 0; i < quarter; ++i) dst[i] = builtInSines<Real>().values[i << (builtInSineOrder - order)];
        dst[quarter] = 1;
        return nextTable(dst + quarter + 1);
    }

    // The second eighth is the cosine of the complement, so that no angle exceeds pi / 4.
    const double step = 2 * std::numbers::pi / static_cast<double>(lengthOf(order));
    F64x4 indices{0, 1, 2, 3};
    for (size_t i = 0; i < quarter / 2; i += 4, indices += 4) {
        const auto [cosine, sine] = cosineAndSine<Real>(indices * step);
        store(dst + i, convert<Real>(sine));
        store(dst + quarter - i - 3, reversed(convert<Real>(cosine)));
    }
    dst[quarter / 2] = static_cast<Real>(tabulatedRootHalf);
    return nextTable(dst + quarter + 1);
}

template void* buildSines(int, float*);
template void* buildSines(int, double*);

}  // namespace teskvog::TESKVOG_BUILD
