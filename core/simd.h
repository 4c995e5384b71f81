// Fixed-width vectors, and what can be said about them without an intrinsic.
//
// A type fixes its lane count, not the processor: an F32x8 is one AVX register or two SSE2 ones, so both builds round
// in the same order. Arithmetic is written with operators. A comparison yields a mask of all-ones and all-zeros lanes,
// and `mask ? a : b` selects by it. AVX has no 256-bit integer arithmetic, so integer kernels are best kept to 128
// bits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

namespace teskvog::TESKVOG_BUILD {

template <class Lane, int lanes>
using Vec __attribute__((vector_size(sizeof(Lane) * lanes))) = Lane;

using F32x4 = Vec<float, 4>;
using F32x8 = Vec<float, 8>;
using F64x2 = Vec<double, 2>;
using F64x4 = Vec<double, 4>;
using I8x16 = Vec<int8_t, 16>;
using U8x16 = Vec<uint8_t, 16>;
using U8x32 = Vec<uint8_t, 32>;
using I16x8 = Vec<int16_t, 8>;
using U16x8 = Vec<uint16_t, 8>;
using I32x4 = Vec<int32_t, 4>;
using U32x4 = Vec<uint32_t, 4>;
using I32x8 = Vec<int32_t, 8>;
using U32x8 = Vec<uint32_t, 8>;
using I64x2 = Vec<int64_t, 2>;
using U64x2 = Vec<uint64_t, 2>;
using I64x4 = Vec<int64_t, 4>;

template <class V>
using LaneOf = std::remove_cvref_t<decltype(std::declval<V>()[0])>;

template <class V>
inline constexpr int lanesOf = sizeof(V) / sizeof(LaneOf<V>);

template <class V>
using MaskOf = decltype(V{} < V{});

// The 32-byte vector of a lane type.
template <class Lane>
using Wide = Vec<Lane, 32 / sizeof(Lane)>;

template <class To, class From>
constexpr To bitCast(From from) {
    return __builtin_bit_cast(To, from);
}

// ---- Memory. None of these needs any alignment, and V may also be a scalar. ----

template <class V>
V load(const void* p) {
    V v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

template <class V>
void store(void* p, V v) {
    std::memcpy(p, &v, sizeof v);
}

// One element of a caller's array, which may lie at any address.
template <class T>
T loadOne(const T* p) {
    return load<T>(p);
}

template <class T>
void storeOne(T* p, std::type_identity_t<T> value) {
    store(p, value);
}

// The first `count` lanes from memory, the others from `padding`.
template <class V>
V loadFirst(const void* p, size_t count, V padding = V{}) {
    std::memcpy(&padding, p, count * sizeof(LaneOf<V>));
    return padding;
}

template <class V>
void storeFirst(void* p, size_t count, V v) {
    std::memcpy(p, &v, count * sizeof(LaneOf<V>));
}

// ---- Rearranging lanes ----

// Calls body(std::integral_constant<int, i>) for i = 0 .. count - 1, with no loop left for the compiler to keep.
template <int count, class Body>
[[gnu::always_inline, gnu::flatten]] inline void unrolled(Body body) {
    [&]<int... i>(std::integer_sequence<int, i...>) __attribute__((flatten)) {
        (body(std::integral_constant<int, i>{}), ...);
    }(std::make_integer_sequence<int, count>{});
}

// Lane i of the result is lane pick(i) of a followed by b. `pick` is a lambda that captures nothing.
template <int lanes, class V, class Pick>
[[gnu::always_inline]] inline auto shuffle(V a, V b, Pick /*pick*/) {
    return [&]<int... i>(std::integer_sequence<int, i...>) {
        return __builtin_shufflevector(a, b, Pick{}(i)...);
    }(std::make_integer_sequence<int, lanes>{});
}

template <class V>
V splat(LaneOf<V> value) {
    const Vec<LaneOf<V>, 1> one{value};
    return shuffle<lanesOf<V>>(one, one, [](int) { return 0; });
}

template <class V>
auto lowHalf(V v) {
    return shuffle<lanesOf<V> / 2>(v, v, [](int i) { return i; });
}

template <class V>
auto highHalf(V v) {
    return shuffle<lanesOf<V> / 2>(v, v, [](int i) { return lanesOf<V> / 2 + i; });
}

template <class V>
auto concat(V low, V high) {
    return shuffle<2 * lanesOf<V>>(low, high, [](int i) { return i; });
}

template <class V>
V reversed(V v) {
    return shuffle<lanesOf<V>>(v, v, [](int i) { return lanesOf<V> - 1 - i; });
}

// Lanes 0, 2, 4, ... of a and then of b: the real parts of interleaved complex values.
template <class V>
V evenLanes(V a, V b) {
    return shuffle<lanesOf<V>>(a, b, [](int i) { return 2 * i; });
}

template <class V>
V oddLanes(V a, V b) {
    return shuffle<lanesOf<V>>(a, b, [](int i) { return 2 * i + 1; });
}

// a0 b0 a1 b1 ... from the lower halves.
template <class V>
V interleaveLow(V a, V b) {
    return shuffle<lanesOf<V>>(a, b, [](int i) { return i / 2 + i % 2 * lanesOf<V>; });
}

template <class V>
V interleaveHigh(V a, V b) {
    return shuffle<lanesOf<V>>(a, b, [](int i) { return (lanesOf<V> + i) / 2 + i % 2 * lanesOf<V>; });
}

// ---- Interleaved complex values: lanes re, im, re, im, ... ----

template <class V>
V swapPairs(V v) {
    return shuffle<lanesOf<V>>(v, v, [](int i) { return i ^ 1; });
}

template <class V>
V duplicateEven(V v) {
    return shuffle<lanesOf<V>>(v, v, [](int i) { return i & ~1; });
}

template <class V>
V duplicateOdd(V v) {
    return shuffle<lanesOf<V>>(v, v, [](int i) { return i | 1; });
}

// a - b in the even lanes, a + b in the odd ones.
template <class V>
V subtractAdd(V a, V b) {
    return shuffle<lanesOf<V>>(a - b, a + b, [](int i) { return i + i % 2 * lanesOf<V>; });
}

// (a.re * b.re - a.im * b.im, a.im * b.re + a.re * b.im)
template <class V>
V multiplyComplex(V a, V b) {
    return subtractAdd(a * duplicateEven(b), swapPairs(a) * duplicateOdd(b));
}

// ---- Across the lanes ----

// Adds the upper half of the lanes to the lower, down to one lane.
template <class V>
[[gnu::always_inline]] inline LaneOf<V> foldHalves(V v) {
    if constexpr (lanesOf<V> == 1) {
        return v[0];
    } else {
        return foldHalves(lowHalf(v) + highHalf(v));
    }
}

// ---- Lane by lane ----

// As a cast of each lane: integers are extended or cut, and a float must fit the integer that it becomes.
template <class Lane, class V>
auto convert(V v) {
    return __builtin_convertvector(v, Vec<Lane, lanesOf<V>>);
}

// As the processor's instructions do, these two return b when either is a NaN or both are zeros.
template <class V>
V minimum(V a, V b) {
    return a < b ? a : b;
}

template <class V>
V maximum(V a, V b) {
    return a > b ? a : b;
}

template <class V>
MaskOf<V> nanLanes(V v) {
    return v != v;  // NOLINT(misc-redundant-expression)
}

// The sign bits of floating-point lanes, and nothing else.
template <class V>
V signBits(V v) {
    return bitCast<V>(bitCast<MaskOf<V>>(v) & bitCast<MaskOf<V>>(-V{}));
}

template <class V>
V absolute(V v) {
    return bitCast<V>(bitCast<MaskOf<V>>(v) & ~bitCast<MaskOf<V>>(-V{}));
}

// Negates the lanes of v in which `signs`, a result of signBits, has its bit set.
template <class V>
V flipSigns(V v, V signs) {
    return bitCast<V>(bitCast<MaskOf<V>>(v) ^ bitCast<MaskOf<V>>(signs));
}

}  // namespace teskvog::TESKVOG_BUILD
