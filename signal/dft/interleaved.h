// More on vectors of interleaved complex values, so that a butterfly can take them as it takes split ones.
#pragma once

#include "signal/fft/complex_lanes.h"
#include "teskvog/types.h"

namespace teskvog::TESKVOG_BUILD {

using OneComplex = Vec<float, 2>;
using TwoComplex = F32x4;
using FourComplex = F32x8;

// Four consecutive values of the quad-split form, as they lie in memory.
using QuadUnit = Split<F32x4>;

template <class V>
inline constexpr int valuesIn = lanesOf<V> / 2;

inline float* partsOf(vogComplex32f* p) { return reinterpret_cast<float*>(p); }
inline const float* partsOf(const vogComplex32f* p) { return reinterpret_cast<const float*>(p); }

// The same value in every place of either form.
template <class Complex>
Complex splatComplex(float re, float im) {
    if constexpr (std::is_class_v<Complex>) {
        return {re - decltype(Complex::re){}, im - decltype(Complex::im){}};
    } else {
        return shuffle<lanesOf<Complex>>(OneComplex{re, im}, OneComplex{}, [](int i) { return i % 2; });
    }
}

template <class V>
V conjugate(V z) {
    return flipSigns(z, splatComplex<V>(0.0F, -0.0F));
}

// Times w forward, times its conjugate inverse.
template <Direction direction, class V>
V twiddled(V z, V w) {
    const V crossed = swapPairs(z) * duplicateOdd(w);
    return subtractAdd(z * duplicateEven(w), direction == Direction::forward ? crossed : -crossed);
}

// The values in the opposite order.
template <class V>
V backwards(V z) {
    return shuffle<lanesOf<V>>(z, z, [](int i) { return (lanesOf<V> - 1 - i) ^ 1; });
}

inline FourComplex interleaved(QuadUnit z) { return concat(interleaveLow(z.re, z.im), interleaveHigh(z.re, z.im)); }

// ---- Values that are not neighbours in memory ----

template <class T>
FourComplex gather(const T* base, const ptrdiff_t (&at)[4]) {
    const auto one = [&](int i) { return load<double>(base + at[i]); };
    return bitCast<FourComplex>(F64x4{one(0), one(1), one(2), one(3)});
}

template <class T>
void scatter(T* base, const ptrdiff_t (&at)[4], FourComplex z) {
    unrolled<4>([&](int i) { store(base + at[i], bitCast<F64x4>(z)[i]); });
}

}  // namespace teskvog::TESKVOG_BUILD
