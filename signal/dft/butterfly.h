// The DFT of a few values held in registers, over length, direction and lane type. The orders of addition here decide
// the last bit of every transform that is built from it.
#pragma once

#include <array>
#include <numbers>
#include <numeric>

#include "signal/dft/interleaved.h"
#include "signal/fft/butterflies.h"

namespace teskvog::TESKVOG_BUILD {

// (cos, sin) of 2 pi m / length for each m, rounded once.
template <int length>
inline constexpr auto unitCircle = [] {
    constexpr int seriesTerms = 60;
    std::array<vogComplex32f, length> points{};
    for (int m = 0; m < length; ++m) {
        const long double angle = 2 * std::numbers::pi_v<long double> * m / length;
        long double term = 1;
        long double parts[2] = {};
        for (int n = 0; n < seriesTerms; term *= angle / ++n) parts[n % 2] += n & 2 ? -term : term;
        points[m] = {static_cast<float>(parts[0]), static_cast<float>(parts[1])};
    }
    return points;
}();

// x times e^(-2 pi i m / length), or times its conjugate.
template <Direction direction, int length, class Complex>
[[gnu::always_inline]] inline Complex timesRootOfUnity(Complex x, int m) {
    if (m == 0) return x;
    if (4 * m == length) return quarterTurn<direction>(x);
    const vogComplex32f point = unitCircle<length>[m];
    return twiddled<direction>(x, splatComplex<Complex>(point.re, -point.im));
}

// The inputs of an odd prime length, real or complex, folded into sums and differences of x[j] and x[length - j].
// Forward, bin k is cosineSum(k) - i sineSum(k), and bin length - k has the other sign.
template <int length, class T>
struct SymmetricPairs {
    static constexpr int count = length / 2;

    T first, sums[count], differences[count];

    [[gnu::always_inline]] explicit SymmetricPairs(const T (&x)[length]) : first(x[0]) {
#pragma unroll
        for (int j = 1; j <= count; ++j) {
            sums[j - 1] = x[j] + x[length - j];
            differences[j - 1] = x[j] - x[length - j];
        }
    }

    [[nodiscard, gnu::always_inline]] T total() const {
        T sum = sums[0];
#pragma unroll
        for (int j = 2; j <= count; ++j) sum = sum + sums[j - 1];
        return sum + first;
    }

    template <int k>
    [[nodiscard, gnu::always_inline]] T cosineSum() const {
        T sum = sums[0] * unitCircle<length>[k].re;
#pragma unroll
        for (int j = 2; j <= count; ++j) sum = sum + sums[j - 1] * unitCircle<length>[j * k % length].re;
        return sum + first;
    }

    // Subtracting the terms with negative sines halves the number of constants.
    template <int k>
    [[nodiscard, gnu::always_inline]] T sineSum() const {
        T sum = differences[0] * unitCircle<length>[k].im;
#pragma unroll
        for (int j = 2; j <= count; ++j) {
            const int m = j * k % length;
            const T term = differences[j - 1] * unitCircle<length>[m <= count ? m : length - m].im;
            sum = m <= count ? sum + term : sum - term;
        }
        return sum;
    }
};

// A composite length as `rows` transforms of length `columns`, followed by one transform down each column. Coprime
// factors need no twiddles between the two.
template <int length>
struct TwoFactors {
    static constexpr int rows = length == 12 || length == 16 ? 4 : length % 2 == 0 ? 2 : 3;
    static constexpr int columns = length / rows;
    static constexpr bool coprime = std::gcd(rows, columns) == 1;

    static constexpr int input(int row, int column) {
        return coprime ? (columns * row + rows * column) % length : row + rows * column;
    }

    static constexpr int twiddleExponent(int row, int column) { return coprime ? 0 : row * column; }

    // With coprime factors, the bin that leaves `row` when divided by rows and `column` when divided by columns.
    static constexpr int output(int row, int column) {
        static_assert(!coprime || columns * columns % rows == 1);
        return column + columns * (coprime ? (row + rows * columns - column) * columns % rows : row);
    }
};

// For lengths from 2 to 16.
constexpr bool isOddPrime(int length) { return length % 2 == 1 && (length == 3 || length % 3 != 0); }

// Replaces x by its DFT, for lengths from 2 to 16.
template <Direction direction, int length, class Complex>
[[gnu::always_inline]] inline void butterfly(Complex (&x)[length]) {
    const auto sumAndDifference = [&x](int sumAt, int differenceAt, Complex a, Complex b) {
        x[sumAt] = a + b;
        x[differenceAt] = a - b;
    };
    if constexpr (length == 2) {
        sumAndDifference(0, 1, x[0], x[1]);
    } else if constexpr (length == 4) {
        const auto bins = fourPoint<direction>(x[0], x[1], x[2], x[3]);
        unrolled<4>([&](int k) { x[k] = bins[k]; });
    } else if constexpr (isOddPrime(length)) {
        const SymmetricPairs pairs(x);
        x[0] = pairs.total();
        unrolled<length / 2>([&](auto index) __attribute__((flatten)) {
            constexpr int k = index + 1;
            sumAndDifference(k, length - k, pairs.template cosineSum<k>(),
                             quarterTurn<direction>(pairs.template sineSum<k>()));
        });
    } else {
        using Factors = TwoFactors<length>;
        Complex rows[Factors::rows][Factors::columns];
#pragma unroll
        for (int r = 0; r < Factors::rows; ++r) {
#pragma unroll
            for (int c = 0; c < Factors::columns; ++c) rows[r][c] = x[Factors::input(r, c)];
            butterfly<direction>(rows[r]);
        }
#pragma unroll
        for (int c = 0; c < Factors::columns; ++c) {
            Complex column[Factors::rows];
#pragma unroll
            for (int r = 0; r < Factors::rows; ++r) {
                column[r] = timesRootOfUnity<direction, length>(rows[r][c], Factors::twiddleExponent(r, c));
            }
            butterfly<direction>(column);
#pragma unroll
            for (int r = 0; r < Factors::rows; ++r) x[Factors::output(r, c)] = column[r];
        }
    }
}

// Bins 0 to length / 2 of real inputs.
template <int length, class V>
[[gnu::always_inline]] inline auto realButterfly(const SymmetricPairs<length, V>& pairs) {
    std::array<Split<V>, length / 2 + 1> bins;
    bins[0] = {pairs.total(), V{}};
    unrolled<length / 2>([&](auto index) {
        constexpr int k = index + 1;
        bins[k] = {pairs.template cosineSum<k>(), -pairs.template sineSum<k>()};
    });
    return bins;
}

}  // namespace teskvog::TESKVOG_BUILD
