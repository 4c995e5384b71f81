// A window of a linear convolution, term by term. Term i of output k is taps[i] * signal[k - i] on every path; the
// paths differ in the order in which they add the terms, and so in the last bits.
#include "core/addresses.h"
#include "core/checks.h"
#include "core/routines.h"
#include "signal/dft/sliding_sums.h"

namespace teskvog::TESKVOG_BUILD {
namespace {

// ---- One output at a time ----

// The floats from p to the next boundary, or all `len` of them when no float of p lies on one.
ptrdiff_t headBefore(size_t boundary, const float* p, ptrdiff_t len) {
    return isAligned(p, sizeof(float)) ? static_cast<ptrdiff_t>(bytesToBoundary(p, boundary) / sizeof(float)) : len;
}

// The sum of rising[i] * falling[-i]: `head` terms one by one, then two vectors a step, then the rest one by one.
template <class V, int accumulators>
float dotProduct(const float* rising, const float* falling, ptrdiff_t len, ptrdiff_t head) {
    constexpr ptrdiff_t lanes = lanesOf<V>;
    const auto term = [=](ptrdiff_t i) { return loadOne(rising + i) * loadOne(falling - i); };
    const auto terms = [=](ptrdiff_t i) {
        return load<V>(rising + i) * reversed(load<V>(runAt<Counted::downward>(falling, i, lanes)));
    };
    float sum = 0;
    ptrdiff_t i = 0;
    if (head + 2 * lanes <= len) {
        for (; i < head; ++i) sum += term(i);
        V partial[accumulators] = {V{sum}};
        for (; i + 2 * lanes <= len; i += 2 * lanes) {
            partial[0] += terms(i);
            partial[accumulators - 1] += terms(i + lanes);
        }
        if constexpr (accumulators == 2) partial[0] += partial[1];
        sum = foldHalves(partial[0]);
    }
    for (; i < len; ++i) sum += term(i);
    return sum;
}

// Any window at all. An output without terms reads nothing.
void convolveGuarded(const float* taps, int64_t tapCount, const float* signal, int64_t signalLen, float* dst,
                     int64_t dstLen, int64_t bias) {
    for (int64_t k = 0; k < dstLen; ++k) {
        const int64_t end = std::min(tapCount, bias + k + 1);
        float sum = 0;
        for (int64_t i = std::max<int64_t>(0, bias + k + 1 - signalLen); i < end; ++i) {
            sum += loadOne(taps + i) * loadOne(signal + (k - i));
        }
        storeOne(dst + k, sum);
    }
}

// ---- The causal case: output k has the terms 0 .. k ----

constexpr int longestBlockedCausal = 160;

void convolveCausalByOutput(const float* taps, const float* signal, float* dst, ptrdiff_t n) {
    const ptrdiff_t head = headBefore(32, taps, n);
    for (ptrdiff_t k = 0; k < n; ++k) storeOne(dst + k, dotProduct<F32x8, 2>(taps, signal + k, k + 1, head));
}

// Outputs k .. k + lanes - 1, taking the taps in fours from the highest down.
template <class V>
[[gnu::always_inline]] inline V causalBlock(const float* taps, const Overhung<Counted::upward>& signal, ptrdiff_t k) {
    const auto fourTerms = [&](ptrdiff_t first) __attribute__((always_inline)) {
        const auto term = [&](ptrdiff_t i) { return signal.times<V>(k - i, loadOne(taps + i)); };
        return (term(first + 3) + term(first + 2)) + (term(first + 1) + term(first));
    };
    const ptrdiff_t highest = k + lanesOf<V> - 4;
    V sum = fourTerms(highest);
    for (ptrdiff_t first = highest - 4; first >= 0; first -= 4) sum += fourTerms(first);
    return sum;
}

// n is a multiple of 4.
[[gnu::always_inline]] inline void ownvogsConvCausalBlk_32f(const float* taps, const float* signal, float* dst,
                                                            ptrdiff_t n) {
    const Overhung<Counted::upward> samples(signal, n);
    if (n % 8) store(dst, causalBlock<F32x4>(taps, samples, 0));
    for (ptrdiff_t k = n % 8; k < n; k += 8) store(dst + k, causalBlock<F32x8>(taps, samples, k));
}

void ownvogsConvCausal40_32f(const float* taps, const float* signal, float* dst) {
    ownvogsConvCausalBlk_32f(taps, signal, dst, 40);
}

// ---- The full overlap: every output has all its terms ----

// Outputs 0 .. lanes - 1, taking the taps from the highest down.
template <class V>
[[gnu::always_inline]] inline V overlapBlock(const float* taps, ptrdiff_t tapCount, const float* signal) {
    const auto term = [=](ptrdiff_t i) { return load<V>(signal - i) * loadOne(taps + i); };
    V partial[4] = {};
    ptrdiff_t left = tapCount;
    for (; left >= 4; left -= 4) unrolled<4>([&](int r) { partial[r] += term(left - 1 - r); });
    V sum = (partial[0] + partial[1]) + (partial[2] + partial[3]);
    while (left > 0) sum += term(--left);
    return sum;
}

// The copy lets the taps stay in registers, which they could not if a store might change them.
template <int tapCount>
void overlapUnrolled(const float* taps, const float* signal, float* dst, ptrdiff_t dstLen) {
    const auto held = load<std::array<float, tapCount>>(taps);
    forEachBlock<float, 8, 4>(
        0, dstLen, [&]<class V>(ptrdiff_t k) { store(dst + k, overlapBlock<V>(held.data(), tapCount, signal + k)); });
}

// The last one to four outputs, each a dot product from its oldest sample on.
void overlapTail(const float* taps, ptrdiff_t tapCount, const float* signal, float* dst, ptrdiff_t outputs) {
    struct Rule {
        size_t boundary;
        ptrdiff_t fromTaps;  // with fewer taps, the boundary is not worth seeking
    };
    constexpr Rule rules[] = {{32, 0}, {64, 521}, {64, 1200}, {64, 0}};
    const Rule rule = rules[outputs - 1];
    const float* oldest = signal - (tapCount - 1);
    const ptrdiff_t head = tapCount < rule.fromTaps ? 0 : headBefore(rule.boundary, oldest + outputs - 1, tapCount);
    const auto dot = outputs == 1 ? dotProduct<F32x8, 2> : dotProduct<F32x8, 1>;
    for (ptrdiff_t k = 0; k < outputs; ++k) storeOne(dst + k, dot(oldest + k, taps + tapCount - 1, tapCount, head));
}

void ownvogsConvFullOverlap_32f(const float* taps, ptrdiff_t tapCount, const float* signal, float* dst,
                                ptrdiff_t dstLen) {
    if (dstLen % 4 == 0) {
        if (tapCount == 5) return overlapUnrolled<5>(taps, signal, dst, dstLen);
        if (tapCount == 7) return overlapUnrolled<7>(taps, signal, dst, dstLen);
        if (tapCount == 11) return overlapUnrolled<11>(taps, signal, dst, dstLen);
        if (tapCount == 17) return overlapUnrolled<17>(taps, signal, dst, dstLen);
    }
    const ptrdiff_t tail = dstLen % 4 == 0 && tapCount % 4 == 0 ? 4 : dstLen % 4;
    const ptrdiff_t done = forEachBlock<float, 16, 8, 4>(
        0, dstLen - tail, [=]<class V>(ptrdiff_t k) { store(dst + k, overlapBlock<V>(taps, tapCount, signal + k)); });
    if (tail > 0) overlapTail(taps, tapCount, signal + done, dst + done, tail);
}

// ---- Shapes with kernels of their own ----

void convolve4Taps(const float* taps, const float* signal, float* dst, ptrdiff_t dstLen) {
    forEachBlock<float, 8, 1>(0, dstLen, [=]<class V>(ptrdiff_t k) {
        const auto term = [=](int i) { return load<V>(signal + (k - i)) * loadOne(taps + i); };
        store(dst + k, (term(3) + term(2)) + (term(1) + term(0)));
    });
}

// dstLen is a multiple of 8.
void convolve16Taps(const float* taps, const float* signal, float* dst, ptrdiff_t dstLen) {
    for (ptrdiff_t k = 0; k < dstLen; k += 8) {
        const auto term = [=](int i) { return load<F32x8>(signal + (k - i)) * loadOne(taps + i); };
        const auto everyFourth = [=](int i) { return (term(i) + term(i + 4)) + (term(i + 8) + term(i + 12)); };
        store(dst + k, (everyFourth(0) + everyFourth(2)) + (everyFourth(1) + everyFourth(3)));
    }
}

void convolve31Taps(const float* taps, const float* signal, float* dst, ptrdiff_t dstLen) {
    constexpr int tapCount = 31;
    const ptrdiff_t head = headBefore(32, taps, tapCount);
    for (ptrdiff_t k = 0; k < dstLen; ++k) storeOne(dst + k, dotProduct<F32x4, 2>(taps, signal + k, tapCount, head));
}

struct Shape {
    int tapCount, signalLen, dstLen, bias;

    bool operator==(const Shape&) const = default;
};

void convolve(const float* taps, const float* signal, float* dst, Shape shape) {
    const auto [tapCount, signalLen, dstLen, bias] = shape;
    if (shape == Shape{4, 45, 41, 4}) return convolve4Taps(taps, signal, dst, dstLen);
    if (shape == Shape{11, 50, 40, 10}) return ownvogsConvFullOverlap_32f(taps, tapCount, signal, dst, dstLen);
    if (shape == Shape{16, 56, 40, 16}) return convolve16Taps(taps, signal, dst, dstLen);
    if (shape == Shape{31, 70, 40, 30}) return convolve31Taps(taps, signal, dst, dstLen);
    if (shape == Shape{31, 110, 80, 30}) return convolve31Taps(taps, signal, dst, dstLen);
    if (shape == Shape{40, 40, 40, 0}) return ownvogsConvCausal40_32f(taps, signal, dst);
    if (shape == Shape{60, 60, 60, 0}) return convolveCausalByOutput(taps, signal, dst, dstLen);

    if (shape == Shape{dstLen, dstLen, dstLen, 0}) {
        if (dstLen % 4 || dstLen > longestBlockedCausal) return convolveCausalByOutput(taps, signal, dst, dstLen);
        return ownvogsConvCausalBlk_32f(taps, signal, dst, dstLen);
    }
    if (bias >= tapCount - 1 && int64_t{dstLen} + bias <= signalLen) {
        return ownvogsConvFullOverlap_32f(taps, tapCount, signal, dst, dstLen);
    }
    convolveGuarded(taps, tapCount, signal, signalLen, dst, dstLen, bias);
}

}  // namespace

vogResult vogsConvBiased_32f(const float* pSrc1, int len1, const float* pSrc2, int len2, float* pDst, int dstLen,
                             int bias) {
    if (const vogResult error = checkVectors(std::min({len1, len2, dstLen}), pSrc1, pSrc2, pDst)) return error;
    convolve(pSrc1, pSrc2, pDst, {len1, len2, dstLen, bias});
    return vogOk;
}

}  // namespace teskvog::TESKVOG_BUILD
