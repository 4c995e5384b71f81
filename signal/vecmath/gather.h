// Table look-ups with an index for each lane. AVX has no instruction for that, so the rows are fetched one by one.
#pragma once

#include <array>

#include "core/halves.h"

namespace teskvog::TESKVOG_BUILD {

template <class Index>
F64x4 gather(const double* table, Index i) {
    return F64x4{table[i[0]], table[i[1]], table[i[2]], table[i[3]]};
}

// The two fields that begin at `first`, a vector each.
template <class Row>
std::array<F64x4, 2> gatherFields(const Row* table, U32x4 rows, double Row::* first) {
    const auto pairs = [&](int lane) {
        return loadHalves(&(table[rows[lane]].*first), &(table[rows[lane + 2]].*first));
    };
    return {zip<0>(pairs(0), pairs(1)), zip<1>(pairs(0), pairs(1))};
}

// The four 32-bit fields that begin at `first`, a vector each.
template <class Row, class Field>
std::array<Vec<Field, 8>, 4> gatherFields(const Row* table, U32x8 rows, Field Row::* first) {
    const auto quad = [&](int lane) { return load<F32x4>(&(table[rows[lane]].*first)); };
    const auto quads = [&](int lane) { return concat(quad(lane), quad(lane + 4)); };
    return bitCast<std::array<Vec<Field, 8>, 4>>(transposed(quads(0), quads(1), quads(2), quads(3)));
}

}  // namespace teskvog::TESKVOG_BUILD
