// Sliding sums of products, computed for a tile of neighbouring outputs at once.
//
// A tile is one vector with a lane for each output, however many registers that takes. Each lane runs through the same
// operations, so an output does not depend on the tile that it falls in.
#pragma once

#include "core/blocks.h"

namespace teskvog::TESKVOG_BUILD {

// The lanes of v over and over.
template <int width, class V>
auto repeated(V v) {
    return shuffle<width>(v, v, [](int i) { return i % lanesOf<V>; });
}

// Zeros in the odd lanes, whatever they held.
template <class V>
V evenLanesOnly(V v) {
    return shuffle<lanesOf<V>>(v, V{}, [](int i) { return i + i % 2 * lanesOf<V>; });
}

template <class V>
V oddLanesOnly(V v) {
    return shuffle<lanesOf<V>>(V{}, v, [](int i) { return i + i % 2 * lanesOf<V>; });
}

// a0 + a1, b0 + b1, a2 + a3, b2 + b3, ...
template <class V>
V interleavedPairSums(V a, V b) {
    return shuffle<lanesOf<V>>(a, b, [](int i) { return i + i % 2 * (lanesOf<V> - 1); }) +
           shuffle<lanesOf<V>>(a, b, [](int i) { return i + 1 + i % 2 * (lanesOf<V> - 1); });
}

template <int width>
using Width = std::integral_constant<int, width>;

// A block's body that stores tileAt(Width<w>(), k), the outputs k to k + w - 1. Tiles may overlap, so dst is none of
// the inputs.
template <class Real, class TileAt>
auto storingTiles(Real* dst, TileAt tileAt) {
    return [=]<class V>(ptrdiff_t k)
               __attribute__((always_inline, flatten)) { store(dst + k, tileAt(Width<lanesOf<V>>(), k)); };
}

// Fills dst[begin..end). The last tile starts at end - narrow, which must be an output.
template <int narrow, int wide, class Real, class TileAt>
void fillWholeTiles(Real* dst, ptrdiff_t begin, ptrdiff_t end, TileAt tileAt) {
    coverWithWholeBlocks<Real, narrow, wide>(begin, end, storingTiles(dst, tileAt));
}

// For any number of outputs, whose sums have the same form at any width.
template <class Real, class TileAt>
void fillTiles(Real* dst, ptrdiff_t begin, ptrdiff_t end, TileAt tileAt) {
    coverWithBlocks<Real, lanesOf<Wide<Real>>>(begin, end, storingTiles(dst, tileAt));
}

// A filter's taps as they meet a window from its oldest sample on, in a table that holds `copies` of each in a row.
template <class Real, int copies>
struct TapWalk {
    const Real* oldest;
    ptrdiff_t step;

    // Tap i times window[i], window[i + 1], ..., which are widened exactly.
    template <int width, class Sample>
    [[nodiscard]] Vec<Real, width> product(const Sample* window, ptrdiff_t i) const {
        return repeated<width>(load<Vec<Real, copies>>(oldest + i * step)) *
               convert<Real>(load<Vec<Sample, width>>(window + i));
    }

    // The plain sum of `count` products, from the oldest.
    template <int width, class Sample>
    [[nodiscard]] Vec<Real, width> sums(const Sample* window, ptrdiff_t count) const {
        return addProducts(product<width>(window, 0), window, 1, count);
    }

    // Adds the products of taps begin to end - 1, one after the other.
    template <class V, class Sample>
    [[nodiscard]] V addProducts(V sum, const Sample* window, ptrdiff_t begin, ptrdiff_t end) const {
        for (ptrdiff_t i = begin; i < end; ++i) sum += product<lanesOf<V>>(window, i);
        return sum;
    }
};

// A table in the order of the impulse response begins with the tap of the newest sample.
template <int copies, class Real>
TapWalk<Real, copies> walkBackward(const Real* table, ptrdiff_t tapCount) {
    return {table + (tapCount - 1) * copies, -copies};
}

}  // namespace teskvog::TESKVOG_BUILD
