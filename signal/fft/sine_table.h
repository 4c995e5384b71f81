// The quarter wave of the sine, from which every other table takes its values.
#pragma once

#include <array>
#include <numbers>

#include "core/addresses.h"
#include "core/allocator.h"
#include "signal/fft/complex_lanes.h"
#include "signal/fft/schedule.h"

namespace teskvog::TESKVOG_BUILD {

// Tables follow one another in a plan's block. Each builder returns this: where the next table may start.
template <class T>
void* nextTable(T* end) {
    return ownvogAlignPtr(end, blockAlignment);
}

// values[i] = sin(2 pi i / 2^order) for i = 0 .. 2^order / 4.
template <class Real>
struct SineTable {
    const Real* values;
    int order;

    // exp(-2 pi i x / 2^periodOrder) for x below the period. Subtracting from 0, unlike negating, leaves a zero +0.
    [[nodiscard]] constexpr Split<Real> root(size_t x, int periodOrder) const {
        const size_t quarter = lengthOf(order - 2);
        const size_t at = x << (order - periodOrder);
        if (at <= quarter) return {values[quarter - at], 0 - values[at]};
        if (at <= 2 * quarter) return {0 - values[at - quarter], 0 - values[2 * quarter - at]};
        if (at <= 3 * quarter) return {0 - values[3 * quarter - at], values[at - 2 * quarter]};
        return {values[at - 3 * quarter], values[4 * quarter - at]};
    }
};

// The values of a SineTable, computed by the compiler: each is the nearest Real.
template <class Real, int order>
consteval auto quarterWave() {
    std::array<Real, lengthOf(order - 2) + 1> values{};
    for (size_t i = 0; i < values.size(); ++i) {
        const long double x = 2 * std::numbers::pi_v<long double> * i / lengthOf(order);
        long double series = 1;
        for (int n = 28; n > 0; n -= 2) series = 1 - series * x * x / (n * (n + 1));
        values[i] = static_cast<Real>(x * series);
    }
    return values;
}

// Plans up to this order read a built-in table; larger ones compute their own.
inline constexpr int builtInSineOrder = 10;

template <class Real>
using BuiltInSines = std::array<Real, lengthOf(builtInSineOrder - 2) + 1>;

extern const BuiltInSines<float> ownvogsFFTSinTab_Ord10_32f;
extern const BuiltInSines<double> ownvogsFFTSinTab_Ord10_64f;

template <class Real>
SineTable<Real> builtInSines() {
    return {member<Real>(ownvogsFFTSinTab_Ord10_32f, ownvogsFFTSinTab_Ord10_64f).data(), builtInSineOrder};
}

// Writes the values of a SineTable at dst.
template <class Real>
void* buildSines(int order, Real* dst);

inline constexpr auto& ownvogsFFTInitSinCos_32f = buildSines<float>;
inline constexpr auto& ownvogsFFTInitSinCos_64f = buildSines<double>;

// The sine of pi / 4 as the double-precision tables hold it: the angle rounds down, and so this is one unit low.
inline constexpr double tabulatedRootHalf = 0.7071067811865475;

}  // namespace teskvog::TESKVOG_BUILD
