// Table look-ups with an index for each lane. AVX has no instruction for that, so the rows are fetched one by one.
#pragma once

#include <array>

#include "core/simd.h"

namespace teskvog::TESKVOG_BUILD {

template <class Index>
F64x4 gather(const double* table, Index i) {
    return F64x4{table[i[0]], table[i[1]], table[i[2]], table[i[3]]};
}

// The two fields that begin at `first`, a vector each.
template <class Row>
std::array<F64x4, 2> gatherFields(const Row* table, U32x4 rows, double Row::* first) {
    const auto pair = [&](int lane) { return load<F64x2>(&(table[rows[lane]].*first)); };
    const F64x4 even = concat(pair(0), pair(2));
    const F64x4 odd = concat(pair(1), pair(3));
    return {__builtin_shufflevector(even, odd, 0, 4, 2, 6), __builtin_shufflevector(even, odd, 1, 5, 3, 7)};
}

// The four 32-bit fields that begin at `first`, a vector each. No shuffle crosses the middle of a vector.
template <class Row, class Field>
std::array<Vec<Field, 8>, 4> gatherFields(const Row* table, U32x8 rows, Field Row::* first) {
    const auto quad = [&](int lane) { return load<F32x4>(&(table[rows[lane]].*first)); };
    const auto quads = [&](int lane) { return concat(quad(lane), quad(lane + 4)); };
    const auto low = [](F32x8 a, F32x8 b) { return __builtin_shufflevector(a, b, 0, 8, 1, 9, 4, 12, 5, 13); };
    const auto high = [](F32x8 a, F32x8 b) { return __builtin_shufflevector(a, b, 2, 10, 3, 11, 6, 14, 7, 15); };
    const F32x8 lowEven = low(quads(0), quads(2));
    const F32x8 lowOdd = low(quads(1), quads(3));
    const F32x8 highEven = high(quads(0), quads(2));
    const F32x8 highOdd = high(quads(1), quads(3));
    using V = Vec<Field, 8>;
    return {V(low(lowEven, lowOdd)), V(high(lowEven, lowOdd)), V(low(highEven, highOdd)), V(high(highEven, highOdd))};
}

}  // namespace teskvog::TESKVOG_BUILD
