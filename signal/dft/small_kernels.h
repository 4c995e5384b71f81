// The DFT of a length up to 15 that is no power of two, in straight-line code. Each kernel reads all its input before
// it writes. It is scaled if it is given a factor.
#pragma once

#include <algorithm>

#include "signal/dft/butterfly.h"

namespace teskvog::TESKVOG_BUILD {

// The sum and the difference of a symmetric pair share a vector.
template <Direction direction, int length>
[[gnu::always_inline]] inline void transformPrime(OneComplex (&x)[length]) {
    const SymmetricPairs pairs(x);
    x[0] = pairs.total();
#pragma unroll
    for (int k = 1; k <= pairs.count; ++k) {
        F32x4 sums = concat(pairs.first, -OneComplex{});  // adding to -0 changes nothing
#pragma unroll
        for (int j = 0; j < pairs.count; ++j) {
            const auto [cosine, sine] = unitCircle<length>[(j + 1) * k % length];
            sums += concat(pairs.sums[j], pairs.differences[j]) * F32x4{cosine, cosine, sine, sine};
        }
        const OneComplex cosines = lowHalf(sums);
        const OneComplex sines = quarterTurn<direction>(highHalf(sums));
        x[k] = cosines + sines;
        x[length - k] = cosines - sines;
    }
}

// Two rows share a vector.
template <Direction direction, int rows, int length>
[[gnu::always_inline]] inline void transformEachRow(OneComplex (&x)[rows][length]) {
#pragma unroll
    for (int row = 0; row < rows; row += 2) {
        const int partner = std::min(row + 1, rows - 1);
        TwoComplex both[length];
#pragma unroll
        for (int i = 0; i < length; ++i) both[i] = concat(x[row][i], x[partner][i]);
        butterfly<direction>(both);
#pragma unroll
        for (int i = 0; i < length; ++i) {
            x[partner][i] = highHalf(both[i]);
            x[row][i] = lowHalf(both[i]);
        }
    }
}

template <Direction direction, int length, class... Factor>
[[gnu::always_inline]] inline void transformComposite(OneComplex (&x)[length], Factor... factor) {
    using Factors = TwoFactors<length>;
    constexpr bool scalesBetween = Factors::rows == 2;
    const auto forEachCell = [](auto body) __attribute__((always_inline)) {
        unrolled<length>([&](int i) __attribute__((flatten)) { body(i / Factors::columns, i % Factors::columns); });
    };

    OneComplex rows[Factors::rows][Factors::columns];
    forEachCell([&](int r, int c) { rows[r][c] = x[Factors::input(r, c)]; });
    transformEachRow<direction>(rows);

    OneComplex columns[Factors::columns][Factors::rows];
    forEachCell([&](int r, int c) {
        columns[c][r] = timesRootOfUnity<direction, length>(rows[r][c], Factors::twiddleExponent(r, c));
        if (scalesBetween) columns[c][r] = (columns[c][r] * ... * factor);
    });
    transformEachRow<direction>(columns);
    forEachCell([&](int r, int c) {
        if (!scalesBetween) columns[c][r] = (columns[c][r] * ... * factor);
        x[Factors::output(r, c)] = columns[c][r];
    });
}

template <int length, Direction direction, class... Factor>
void smallComplexKernel(const float* src, float* dst, Factor... factor) {
    OneComplex x[length];
    unrolled<length>([&](ptrdiff_t i) { x[i] = load<OneComplex>(src + 2 * i); });
    if constexpr (isOddPrime(length)) {
        transformPrime<direction>(x);
        unrolled<length>([&](int i) { x[i] = (x[i] * ... * factor); });
    } else {
        transformComposite<direction>(x, factor...);
    }
    unrolled<length>([&](ptrdiff_t i) { store(dst + 2 * i, x[i]); });
}

// Bins 0 to length / 2 of the real values src[index(i)], which are scaled once they have been folded into pairs.
template <int length, class Index, class... Factor>
[[gnu::always_inline]] inline auto realPrimeBins(const float* src, Index index, Factor... factor) {
    float x[length];
#pragma unroll
    for (int i = 0; i < length; ++i) x[i] = loadOne(src + index(i));
    SymmetricPairs pairs(x);
    pairs.first = (pairs.first * ... * factor);
#pragma unroll
    for (int j = 0; j < pairs.count; ++j) {
        pairs.sums[j] = (pairs.sums[j] * ... * factor);
        pairs.differences[j] = (pairs.differences[j] * ... * factor);
    }
    return realButterfly(pairs);
}

// The real bins come first, then the complex ones below length / 2. A higher bin stands for its mirror image.
template <int length>
[[gnu::always_inline]] inline void storeRealBin(float* dst, ptrdiff_t k, Split<float> bin) {
    if (k == 0 || 2 * k == length) return storeOne(dst + (k != 0), bin.re);
    if (2 * k < length) return store(dst + 2 * k - length % 2, bin);
    store(dst + 2 * (length - k) - length % 2, conjugate(bin));
}

template <int length, class... Factor>
void smallRealKernel(const float* src, float* dst, Factor... factor) {
    if constexpr (isOddPrime(length)) {
        const auto bins = realPrimeBins<length>(src, [](int i) { return i; }, factor...);
        unrolled<length / 2 + 1>([&](int k) { storeRealBin<length>(dst, k, bins[k]); });
    } else {
        // The rows are real, so the upper half of the columns mirrors the lower, and so does column 0 itself.
        using Factors = TwoFactors<length>;
        Split<float> columns[Factors::columns / 2 + 1][Factors::rows];
#pragma unroll
        for (int r = 0; r < Factors::rows; ++r) {
            const auto row =
                realPrimeBins<Factors::columns>(src, [r](int c) { return Factors::input(r, c); }, factor...);
#pragma unroll
            for (int c = 0; c <= Factors::columns / 2; ++c) {
                columns[c][r] = timesRootOfUnity<Direction::forward, length>(row[c], Factors::twiddleExponent(r, c));
            }
        }
#pragma unroll
        for (int c = 0; c <= Factors::columns / 2; ++c) {
            butterfly<Direction::forward>(columns[c]);
#pragma unroll
            for (int r = 0; r < Factors::rows; ++r) {
                const int k = Factors::output(r, c);
                if (c > 0 || 2 * k <= length) storeRealBin<length>(dst, k, columns[c][r]);
            }
        }
    }
}

}  // namespace teskvog::TESKVOG_BUILD
