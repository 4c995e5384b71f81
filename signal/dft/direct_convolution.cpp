// The full linear convolution, term by term: a head and a tail where the taps overlap the signal in part, and a middle
// where all of them apply. The orders of addition here decide the last bit of every output.
#include "signal/dft/direct_convolution.h"

#include "signal/dft/sliding_sums.h"

namespace teskvog::TESKVOG_BUILD {
namespace {

// Where terms are taken in groups of four, each group is added in this order.
constexpr int orderInGroup[] = {0, 2, 1, 3};

// Outputs n .. n + lanes - 1 of a ramp, taking the taps in groups of four.
template <class V, Counted counted>
V rampBlock(const Overhung<counted>& x, const float* h, ptrdiff_t n) {
    const ptrdiff_t taps = n + lanesOf<V>;
    V sum{};
    for (ptrdiff_t group = 0; group < taps; group += 4) {
        for (const int place : orderInGroup) {
            const ptrdiff_t j = group + place;
            if (j < taps) sum += x.template times<V>(n - j, loadOne(runAt<counted>(h, j)));
        }
    }
    return sum;
}

// The first `count` outputs of a ramp, fewer than eight, which go by their samples and not by their taps.
template <Counted counted>
void rampTip(const float* x, const float* h, float* y, ptrdiff_t count) {
    const Overhung<counted> taps(h, count);
    F32x8 sum{};
    for (const int d : {0, 2, 1, 3, 4, 5, 6}) {
        if (d < count) sum += taps.template times<F32x8>(-d, loadOne(runAt<counted>(x, d)));
    }
    if (counted == Counted::downward) sum = reversed(sum);
    for (ptrdiff_t n = 0; n < count; ++n) storeOne(runAt<counted>(y, n), sum[n]);
}

// y[n] = h[0] x[n] + ... + h[n] x[0] for n below m. Counted from the far ends of the arrays, the tail is a head.
template <Counted counted>
void ramp(const float* x, const float* h, float* y, ptrdiff_t m) {
    rampTip<counted>(x, h, y, m % 8);
    const Overhung<counted> samples(x, m);
    forEachBlock<float, 32, 16, 8>(
        m % 8, m, [&]<class V>(ptrdiff_t n) { store(runAt<counted>(y, n, lanesOf<V>), rampBlock<V>(samples, h, n)); });
}

void ownvogsConvDirectHead_32f(const float* x, const float* h, float* y, ptrdiff_t m) {
    if (m > 0) ramp<Counted::upward>(x, h, y, m);
}

// x points at the last m samples.
void ownvogsConvDirectTail_32f(const float* x, const float* h, float* y, ptrdiff_t m) {
    if (m > 0) ramp<Counted::downward>(x + m - 1, h + m, y + m - 1, m);
}

// Oldest sample first: `grouped` terms in groups of four, the others one by one.
template <class V>
V middleBlock(const float* x, const float* h, ptrdiff_t lh, ptrdiff_t grouped) {
    const auto term = [=](ptrdiff_t k) { return load<V>(x + k) * loadOne(h + (lh - 1 - k)); };
    V sum{};
    for (ptrdiff_t group = 0; group < grouped; group += 4) {
        for (const int place : orderInGroup) sum += term(group + place);
    }
    for (ptrdiff_t k = grouped; k < lh; ++k) sum += term(k);
    return sum;
}

void ownvogsConvDirectMiddle_32f(const float* x, const float* h, float* y, ptrdiff_t count, ptrdiff_t lh) {
    const ptrdiff_t done = forEachBlock<float, 32, 16, 8, 4>(
        0, count, [=]<class V>(ptrdiff_t i) { store(y + i, middleBlock<V>(x + i, h, lh, lh - lh % 4)); });
    forEachBlock<float, 2, 1>(done, count,
                              [=]<class V>(ptrdiff_t i) { store(y + i, middleBlock<V>(x + i, h, lh, 0)); });
}

}  // namespace

void ownvogsConvDirect_32f(const float* x, ptrdiff_t lx, const float* h, ptrdiff_t lh, float* y) {
    const ptrdiff_t m = lh - 1;
    ownvogsConvDirectHead_32f(x, h, y, m);
    ownvogsConvDirectMiddle_32f(x, h, y + m, lx - m, lh);
    ownvogsConvDirectTail_32f(x + (lx - m), h, y + lx, m);
}

}  // namespace teskvog::TESKVOG_BUILD
