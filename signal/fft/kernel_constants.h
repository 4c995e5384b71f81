// The roots of unity that are built into the fixed-size kernels.
#pragma once

#include "signal/fft/sine_table.h"

namespace teskvog::TESKVOG_BUILD {

template <class Real>
inline constexpr auto kernelSines = []() consteval {
    auto values = quarterWave<Real, maxComplexKernelOrder>();
    if constexpr (std::is_same_v<Real, double>) {
        // Each of these is one unit below the nearest double, and the last bits of the results depend on it.
        values[2] = 0.19509032201612825;
        values[3] = 0.29028467725446233;
    }
    return values;
}();

// exp(-2 pi i k / n), for a power of two n up to 64.
template <class Real>
constexpr Split<Real> kernelRoot(size_t k, size_t n) {
    const SineTable<Real> sines{kernelSines<Real>.data(), maxComplexKernelOrder};
    return sines.root(k * lengthOf(sines.order) / n, sines.order);
}

}  // namespace teskvog::TESKVOG_BUILD
