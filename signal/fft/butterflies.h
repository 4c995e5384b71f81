// The transforms of up to 8 points, from natural order to natural order, lane by lane on either form of complex vector.
#pragma once

#include <array>

#include "signal/fft/complex_lanes.h"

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

// The odd outputs of an 8-point transform, from the differences z[j] - z[j + 4].
template <Direction direction, class Complex, class Real>
[[gnu::always_inline]] inline std::array<Complex, 4> oddOutputs(Complex d0, Complex d1, Complex d2, Complex d3,
                                                                Real rootHalf) {
    const Complex turned2 = quarterTurn<direction>(d2), turned3 = quarterTurn<direction>(d3);
    if constexpr (std::is_same_v<Real, float>) {
        const Complex sum = d0 + turned2, difference = d0 - turned2;
        const Complex first = eighthTurn<direction>(d1 + turned3, rootHalf);
        const Complex third = quarterTurn<direction>(eighthTurn<direction>(d1 - turned3, rootHalf));
        return {sum + first, difference + third, sum - first, difference - third};
    } else {
        // Double precision rotates before it adds, which rounds differently.
        const Complex first = d1 * rootHalf, third = turned3 * rootHalf;
        return fourPoint<direction>(d0, first + quarterTurn<direction>(first), turned2,
                                    third + quarterTurn<direction>(third));
    }
}

template <Direction direction, class Complex, size_t points, class Real>
[[gnu::always_inline]] inline std::array<Complex, points> butterfly(const std::array<Complex, points>& z,
                                                                    Real rootHalf) {
    if constexpr (points == 1) {
        return z;
    } else if constexpr (points == 2) {
        return {z[0] + z[1], z[0] - z[1]};
    } else if constexpr (points == 4) {
        return fourPoint<direction>(z[0], z[1], z[2], z[3]);
    } else {
        const auto even = fourPoint<direction>(z[0] + z[4], z[1] + z[5], z[2] + z[6], z[3] + z[7]);
        const auto odd = oddOutputs<direction>(z[0] - z[4], z[1] - z[5], z[2] - z[6], z[3] - z[7], rootHalf);
        return {even[0], odd[0], even[1], odd[1], even[2], odd[2], even[3], odd[3]};
    }
}

}  // namespace teskvog::TESKVOG_BUILD
