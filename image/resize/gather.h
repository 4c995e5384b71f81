// Loads the neighbouring samples of a vector's worth of columns of a one-channel row.
//
// Lane i of the k-th result is row[first[i] + k], for k below `width`, which is 2 or 4. Nothing else is read. Each
// column takes one load, and a transposition then sorts the samples by tap.
#pragma once

#include <array>

#include "image/resize/pixels.h"

namespace teskvog::TESKVOG_BUILD::resize {

// The lanes of a and b in turns of `run`, from the low or the high quarters: shuffles that stay within 128 bits.
template <int run, int quarter, class V>
[[gnu::always_inline]] inline V interleaveQuarters(V a, V b) {
    return shuffle<lanesOf<V>>(a, b, [](int i) {
        constexpr int half = lanesOf<V> / 2;
        const int turn = i % half / run;
        return turn % 2 * lanesOf<V> + i / half * half + quarter * half / 2 + turn / 2 * run + i % run;
    });
}

// Lane i holds the bits that start at element first[i] of the row.
template <class Word, int lanes, class T>
[[gnu::always_inline]] inline Vec<Word, lanes> gatherWords(const T* row, const int32_t* first) {
    Vec<Word, lanes> words{};
    unrolled<lanes>([&](int i) { words[i] = load<Word>(row + first[i]); });
    return words;
}

template <int width>
[[gnu::always_inline]] inline std::array<F32x8, width> gatherTaps(const uint8_t* row, const int32_t* first) {
    using Word = std::conditional_t<width == 4, uint32_t, uint16_t>;
    const auto words = convert<uint32_t>(gatherWords<Word, 8>(row, first));
    std::array<F32x8, width> taps;
    unrolled<width>([&](int k) { taps[k] = convert<float>(I32x8(words >> 8 * k & 0xFF)); });
    return taps;
}

template <int width>
[[gnu::always_inline]] inline std::array<F32x8, width> gatherTaps(const float* row, const int32_t* first) {
    if constexpr (width == 2) {
        const auto pairs = [&](int i) {
            return F32x8(concat(gatherWords<double, 2>(row, first + i), gatherWords<double, 2>(row, first + i + 4)));
        };
        const F32x8 a = pairs(0), b = pairs(2);
        return {__builtin_shufflevector(a, b, 0, 2, 8, 10, 4, 6, 12, 14),
                __builtin_shufflevector(a, b, 1, 3, 9, 11, 5, 7, 13, 15)};
    } else {
        const auto runs = [&](int i) { return concat(load<F32x4>(row + first[i]), load<F32x4>(row + first[i + 4])); };
        const F32x8 a = runs(0), b = runs(1), c = runs(2), d = runs(3);
        const F32x8 abLow = interleaveQuarters<1, 0>(a, b), abHigh = interleaveQuarters<1, 1>(a, b);
        const F32x8 cdLow = interleaveQuarters<1, 0>(c, d), cdHigh = interleaveQuarters<1, 1>(c, d);
        return {interleaveQuarters<2, 0>(abLow, cdLow), interleaveQuarters<2, 1>(abLow, cdLow),
                interleaveQuarters<2, 0>(abHigh, cdHigh), interleaveQuarters<2, 1>(abHigh, cdHigh)};
    }
}

template <int width>
[[gnu::always_inline]] inline std::array<F64x4, width> gatherTaps(const double* row, const int32_t* first) {
    std::array<F64x4, width> taps;
    unrolled<width / 2>([&](ptrdiff_t pair) {
        const double* from = row + 2 * pair;
        const F64x4 a = concat(load<F64x2>(from + first[0]), load<F64x2>(from + first[2]));
        const F64x4 b = concat(load<F64x2>(from + first[1]), load<F64x2>(from + first[3]));
        taps[2 * pair] = interleaveQuarters<1, 0>(a, b);
        taps[2 * pair + 1] = interleaveQuarters<1, 1>(a, b);
    });
    return taps;
}

}  // namespace teskvog::TESKVOG_BUILD::resize
