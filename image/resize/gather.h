// Loads the neighbouring samples of a vector's worth of columns of a one-channel row.
//
// Lane i of the k-th result is row[first[i] + k], for k below `width`, which is 2 or 4. Nothing else is read. Each
// column takes one load, and a transposition then sorts the samples by tap.
#pragma once

#include <array>

#include "core/halves.h"
#include "image/resize/pixels.h"

namespace teskvog::TESKVOG_BUILD::resize {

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
        return {unzip<0>(a, b), unzip<1>(a, b)};
    } else {
        const auto runs = [&](int i) { return loadHalves(row + first[i], row + first[i + 4]); };
        return transposed(runs(0), runs(1), runs(2), runs(3));
    }
}

template <int width>
[[gnu::always_inline]] inline std::array<F64x4, width> gatherTaps(const double* row, const int32_t* first) {
    std::array<F64x4, width> taps;
    unrolled<width / 2>([&](ptrdiff_t pair) {
        const double* from = row + 2 * pair;
        const F64x4 a = loadHalves(from + first[0], from + first[2]);
        const F64x4 b = loadHalves(from + first[1], from + first[3]);
        taps[2 * pair] = zip<0>(a, b);
        taps[2 * pair + 1] = zip<1>(a, b);
    });
    return taps;
}

}  // namespace teskvog::TESKVOG_BUILD::resize
