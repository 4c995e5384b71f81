#include "signal/fft/sine_table.h"

#include "core/wide_trig.h"

namespace teskvog::TESKVOG_BUILD {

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
        store(dst + i, convert<Real>(wideSine(indices * step)));
        store(dst + quarter - i - 3, reversed(convert<Real>(wideCosine(indices * step))));
    }
    dst[quarter / 2] = static_cast<Real>(tabulatedRootHalf);
    return nextTable(dst + quarter + 1);
}

template void* buildSines(int, float*);
template void* buildSines(int, double*);

}  // namespace teskvog::TESKVOG_BUILD
