// A 32-byte vector as the two halves that it is to AVX, which shuffles cheaply within each and moves them only whole.
// lowHalves, highHalves, zip and unzip are one instruction each.
#pragma once

#include <array>

#include "core/simd.h"

namespace teskvog::TESKVOG_BUILD {

template <class V>
V lowHalves(V a, V b) {
    return shuffle<lanesOf<V>>(a, b, [](int i) { return i < lanesOf<V> / 2 ? i : i + lanesOf<V> / 2; });
}

template <class V>
V highHalves(V a, V b) {
    return shuffle<lanesOf<V>>(a, b, [](int i) { return i < lanesOf<V> / 2 ? i + lanesOf<V> / 2 : i + lanesOf<V>; });
}

// Each half of the result takes turns between a and b, `step` lanes at a time, from one quarter of each.
template <int quarter, int step = 1, class V>
V zip(V a, V b) {
    return shuffle<lanesOf<V>>(a, b, [](int i) {
        constexpr int half = lanesOf<V> / 2;
        const int piece = i % half / step;
        return piece % 2 * lanesOf<V> + i / half * half + quarter * half / 2 + piece / 2 * step + i % step;
    });
}

// Each half of the result is the even (parity 0) or the odd (parity 1) lanes of that half of a, and then of b.
template <int parity, class V>
V unzip(V a, V b) {
    return shuffle<lanesOf<V>>(a, b, [](int i) {
        constexpr int half = lanesOf<V> / 2, quarter = half / 2;
        return i % half / quarter * lanesOf<V> + i / half * half + 2 * (i % quarter) + parity;
    });
}

inline std::array<F64x4, 4> transposed(F64x4 a, F64x4 b, F64x4 c, F64x4 d) {
    const F64x4 evenTop = zip<0>(a, b), oddTop = zip<1>(a, b), evenBottom = zip<0>(c, d), oddBottom = zip<1>(c, d);
    return {lowHalves(evenTop, evenBottom), lowHalves(oddTop, oddBottom), highHalves(evenTop, evenBottom),
            highHalves(oddTop, oddBottom)};
}

// Two squares of 4 by 4, one in each half.
inline std::array<F32x8, 4> transposed(F32x8 a, F32x8 b, F32x8 c, F32x8 d) {
    const F32x8 leftTop = zip<0>(a, b), rightTop = zip<1>(a, b), leftBottom = zip<0>(c, d), rightBottom = zip<1>(c, d);
    return {zip<0, 2>(leftTop, leftBottom), zip<1, 2>(leftTop, leftBottom), zip<0, 2>(rightTop, rightBottom),
            zip<1, 2>(rightTop, rightBottom)};
}

template <class Real>
Wide<Real> loadHalves(const Real* low, const Real* high) {
    using Half = Vec<Real, 16 / sizeof(Real)>;
    return concat(load<Half>(low), load<Half>(high));
}

template <class Real>
void storeHalves(Real* low, Real* high, Wide<Real> v) {
    store(low, lowHalf(v));
    store(high, highHalf(v));
}

}  // namespace teskvog::TESKVOG_BUILD
