// Complex values in vectors, in two forms.
//
// Interleaved, as callers hold them: a plain vector with lanes re, im, re, im, ... Split, as the passes hold them: one
// vector of real parts and one of imaginary parts, which multiply without a shuffle. In memory the split layout is
// blocks of 64 bytes, the real parts first: Split8 for floats and Split4 for doubles.
#pragma once

#include "core/halves.h"
#include "signal/fft/family.h"

namespace teskvog::TESKVOG_BUILD {

// V is a vector or a scalar.
template <class V>
struct Split {
    V re, im;

    friend Split operator+(Split a, Split b) { return {a.re + b.re, a.im + b.im}; }
    friend Split operator-(Split a, Split b) { return {a.re - b.re, a.im - b.im}; }
    friend Split operator*(Split a, auto factor) { return {a.re * factor, a.im * factor}; }
};

template <class Real>
using SplitBlock = Split<Wide<Real>>;

template <class Real>
inline constexpr size_t splitWidth = lanesOf<Wide<Real>>;

// ---- Arithmetic ----

template <class V>
Split<V> conjugate(Split<V> z) {
    return {z.re, -z.im};
}

// Times -i forward, times i inverse.
template <Direction direction, class V>
Split<V> quarterTurn(Split<V> z) {
    return direction == Direction::forward ? Split<V>{z.im, -z.re} : Split<V>{-z.im, z.re};
}

template <Direction direction, class V>
V quarterTurn(V z) {
    const V signs = shuffle<lanesOf<V>>(
        V{}, -V{}, [](int i) { return (i % 2 == 1) == (direction == Direction::forward) ? lanesOf<V> + i : i; });
    return flipSigns(swapPairs(z), signs);
}

// Times (1 - i) / sqrt(2) forward, times (1 + i) / sqrt(2) inverse.
template <Direction direction, class Complex, class Real>
Complex eighthTurn(Complex z, Real rootHalf) {
    return (z + quarterTurn<direction>(z)) * rootHalf;
}

// Times w forward, times its conjugate inverse.
template <Direction direction, class V>
Split<V> twiddled(Split<V> z, Split<V> w) {
    if constexpr (direction == Direction::forward) {
        return {z.re * w.re - z.im * w.im, z.im * w.re + z.re * w.im};
    } else {
        return {z.re * w.re + z.im * w.im, z.im * w.re - z.re * w.im};
    }
}

// ---- Memory ----

template <class Real>
SplitBlock<Real> loadSplit(const Real* p) {
    return {load<Wide<Real>>(p), load<Wide<Real>>(p + splitWidth<Real>)};
}

enum class Form { split, interleaved };

template <Form form, class Real>
void storeAs(Real* p, SplitBlock<Real> z) {
    if constexpr (form == Form::split) {
        store(p, z.re);
        store(p + splitWidth<Real>, z.im);
    } else {
        constexpr size_t quarter = splitWidth<Real> / 2;
        storeHalves(p, p + 2 * quarter, zip<0>(z.re, z.im));
        storeHalves(p + quarter, p + 3 * quarter, zip<1>(z.re, z.im));
    }
}

}  // namespace teskvog::TESKVOG_BUILD
