// The part of a band whose taps all lie inside the image, for the interpolating modes.
#pragma once

#include <array>

#include "image/resize/row_ring.h"
#include "image/resize/tap_table.h"

namespace teskvog::TESKVOG_BUILD::resize {

template <class Value, int taps>
using RowWindow = std::array<const Value*, taps>;

// across(source row, columns, buffer) filters the inner columns of a row.
// down(destination, count, rows, y, window) combines `count` values of the filtered rows with the weights of row y.
template <class T, int channels, class Value, int taps, auto& across, auto& down, class Table>
void innerKernel(const Band& band, const Table& columns, const Table& rows, WorkArea work) {
    const ptrdiff_t count = columns.inner.count * channels;
    if (count == 0) return;
    RowRing<Value> ring(taps, count, work);
    for (ptrdiff_t y = rows.inner.begin; y < rows.inner.end(); ++y) {
        const ptrdiff_t first = rows.first[y];
        ring.cover(first, first + taps - 1,
                   [&](ptrdiff_t row, Value* buffer) { across(band.srcRow<T>(row), columns, buffer); });
        RowWindow<Value, taps> window{ring.row(first)};
        for (int k = 1; k < taps; ++k) window[k] = ring.below(window[k - 1]);
        down(band.dstRow<T>(y) + columns.inner.begin * channels, count, rows, y, window);
    }
}

}  // namespace teskvog::TESKVOG_BUILD::resize
