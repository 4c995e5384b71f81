// The quarter wave of the sine, from which every other table takes its values.
#pragma once

#include <algorithm>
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

    // exp(-2 pi i x / 2^periodOrder) for x below the period.
    [[nodiscard]] constexpr Split<Real> root(size_t x, int periodOrder) const {
        const size_t at = x << (order - periodOrder), offset = at & (quarter() - 1);
        return inQuadrant(quadrantOf(at), values[quarter() - offset], values[offset]);
    }

    // Calls visit(Split<Vec>) on the `count` roots for x, x + step, x + 2 step, ..., `lanes` of them at a time.
    template <int lanes>
    void forRoots(size_t x, size_t step, size_t count, int periodOrder, auto visit) const {
        using V = Vec<Real, lanes>;
        const size_t stride = step << (order - periodOrder);
        size_t at = x << (order - periodOrder);
        for (const size_t end = at + count * stride; at < end;) {
            const size_t quadrant = quadrantOf(at), start = quadrant * quarter();
            const size_t stop = std::min(end, start + quarter() + 1);
            for (; at + (lanes - 1) * stride < stop; at += lanes * stride) {
                const Real* const sine = values + (at - start);
                const Real* const cosine = values + quarter() - (at - start);
                visit(stride == 1 ? inQuadrant(quadrant, reversed(load<V>(cosine - (lanes - 1))), load<V>(sine))
                                  : inQuadrant(quadrant, gather<V>(cosine, -stride), gather<V>(sine, stride)));
            }
            if (at >= stop) continue;
            // These lanes lie in more than one quadrant.
            Real re[lanes], im[lanes];
#pragma nounroll
            for (int lane = 0; lane < lanes; ++lane, at += stride) {
                const Split<Real> w = root(at, order);
                re[lane] = w.re;
                im[lane] = w.im;
            }
            visit(Split<V>{load<V>(re), load<V>(im)});
        }
    }

    template <class V>
    static V gather(const Real* p, ptrdiff_t stride) {
        V v{};
        for (int lane = 0; lane < lanesOf<V>; ++lane) v[lane] = p[lane * stride];
        return v;
    }

    [[nodiscard]] constexpr size_t quarter() const { return lengthOf(order - 2); }
    [[nodiscard]] constexpr size_t quadrantOf(size_t at) const { return at >> (order - 2); }

    // Subtracting from 0, unlike negating, leaves a zero +0.
    template <class V>
    static constexpr Split<V> inQuadrant(size_t quadrant, V cosine, V sine) {
        switch (quadrant) {
            case 0: return {cosine, 0 - sine};
            case 1: return {0 - sine, 0 - cosine};
            case 2: return {0 - cosine, sine};
            default: return {sine, cosine};
        }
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
    return {byPrecision<Real>(ownvogsFFTSinTab_Ord10_32f, ownvogsFFTSinTab_Ord10_64f).data(), builtInSineOrder};
}

// Writes the values of a SineTable at dst.
template <class Real>
void* buildSines(int order, Real* dst);

inline constexpr auto& ownvogsFFTInitSinCos_32f = buildSines<float>;
inline constexpr auto& ownvogsFFTInitSinCos_64f = buildSines<double>;

// The sine of pi / 4 as the double-precision tables hold it: the angle rounds down, and so this is one unit low.
inline constexpr double tabulatedRootHalf = 0.7071067811865475;

}  // namespace teskvog::TESKVOG_BUILD
