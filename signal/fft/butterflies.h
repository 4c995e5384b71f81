// The transforms of up to 8 points, from natural order to natural order, lane by lane on either form of complex vector.
#pragma once

#include <array>

#include "signal/fft/complex_lanes.h"

// For a function that runs out of vector registers. Left alone, the compiler spills them to a stack that is aligned to
// 16 bytes only, across cache lines and now and then across pages.
#define TESKVOG_ALIGNED_SPILLS [[gnu::force_align_arg_pointer]]

namespace teskvog::TESKVOG_BUILD {

template <class Real>
inline constexpr Real nearestRootHalf = static_cast<Real>(0.70710678118654752440L);

// The array of make(std::integral_constant<int, i>) for i = 0 .. count - 1.
template <int count, class Make>
[[gnu::always_inline]] inline auto arrayOf(Make make) {
    std::array<decltype(make(std::integral_constant<int, 0>{})), count> result;
    unrolled<count>([&](auto i) __attribute__((flatten)) { result[i] = make(i); });
    return result;
}

constexpr int reverseBits(int index, int count) {
    int result = 0;
    for (int bit = 1; bit < count; bit *= 2) result = 2 * result + (index & bit ? 1 : 0);
    return result;
}

template <Direction direction, class Complex>
[[gnu::always_inline]] inline std::array<Complex, 4> fourPoint(Complex z0, Complex z1, Complex z2, Complex z3) {
    const Complex evenSum = z0 + z2, evenDifference = z0 - z2;
    const Complex oddSum = z1 + z3, oddDifference = quarterTurn<direction>(z1 - z3);
    return {evenSum + oddSum, evenDifference + oddDifference, evenSum - oddSum, evenDifference - oddDifference};
}

// Reads input k by in(k) and hands output k to out(k, value), all inputs before any output. Eight split values fill
// every register, so each is asked for as late as possible and given up at once.
template <int points, Direction direction, class Real>
[[gnu::always_inline, gnu::flatten]] inline void butterfly(auto in, auto out, Real rootHalf) {
    if constexpr (points == 1) {
        out(0, in(0));
    } else if constexpr (points == 2) {
        const auto z0 = in(0), z1 = in(1);
        out(0, z0 + z1);
        out(1, z0 - z1);
    } else if constexpr (points == 4) {
        const auto z = fourPoint<direction>(in(0), in(1), in(2), in(3));
        unrolled<4>([&](int k) __attribute__((flatten)) { out(k, z[k]); });
    } else {
        const auto even = fourPoint<direction>(in(0), in(2), in(4), in(6));
        const auto odd = fourPoint<direction>(in(1), in(3), in(5), in(7));
        unrolled<4>([&](int k) __attribute__((flatten)) {
            const auto rotated = k % 2 ? eighthTurn<direction>(odd[k], rootHalf) : odd[k];
            const auto turned = k >= 2 ? quarterTurn<direction>(rotated) : rotated;
            out(k, even[k] + turned);
            out(k + 4, even[k] - turned);
        });
    }
}

template <Direction direction, class Complex, size_t points, class Real>
[[gnu::always_inline]] inline std::array<Complex, points> butterfly(const std::array<Complex, points>& z,
                                                                    Real rootHalf) {
    std::array<Complex, points> result;
    butterfly<points, direction>([&](int k) { return z[k]; }, [&](int k, Complex y) { result[k] = y; }, rootHalf);
    return result;
}

}  // namespace teskvog::TESKVOG_BUILD
