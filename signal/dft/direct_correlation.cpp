// Runs of correlation lags, term by term. The orders of addition here decide the last bit of every output.
#include "signal/dft/direct_correlation.h"

#include "core/addresses.h"
#include "signal/dft/sliding_sums.h"

namespace teskvog::TESKVOG_BUILD {
namespace {

// Lags j + lanes - 1 down to j, where j is a multiple of 4. Each sample goes to one of four partial sums by its index.
template <class V>
V slopeBlock(const float* a, const Overhung<Counted::upward>& b, ptrdiff_t len, ptrdiff_t j) {
    V partial[4] = {};
    const auto addTerm = [&](ptrdiff_t group, int r) __attribute__((always_inline)) {
        partial[r] += b.times<V>(group + r - (j + lanesOf<V> - 1), loadOne(a + group + r));
    };
    ptrdiff_t group = j;
    for (; group + 4 <= len; group += 4) unrolled<4>([&](int r) { addTerm(group, r); });
    unrolled<3>([&](int r) {
        if (group + r < len) addTerm(group, r);
    });
    return (partial[0] + partial[1]) + (partial[2] + partial[3]);
}

// Each lag has one term fewer than the lag before it.
template <Counted counted>
void slope(const float* a, const float* b, ptrdiff_t len, float* dst, ptrdiff_t count) {
    const Overhung<Counted::upward> taps(b, len);
    const ptrdiff_t done = forEachBlock<float, 16, 8, 4>(0, count, [&]<class V>(ptrdiff_t j) {
        const V lags = slopeBlock<V>(a, taps, len, j);
        store(runAt<counted>(dst, j, lanesOf<V>), counted == Counted::upward ? reversed(lags) : lags);
    });
    if (done == count) return;
    const F32x4 lags = reversed(slopeBlock<F32x4>(a, taps, len, done));
    for (ptrdiff_t j = done; j < count; ++j) storeOne(runAt<counted>(dst, j), lags[j - done]);
}

// `grouped` taps in groups of four, the others one by one.
template <class V>
V flatBlock(const float* a, const float* b, ptrdiff_t len, ptrdiff_t grouped) {
    const auto term = [=](ptrdiff_t k) { return load<V>(a + k) * loadOne(b + k); };
    V sum{};
    for (ptrdiff_t k = 0; k < grouped; k += 4) {
        sum += term(k) + term(k + 2);
        sum += term(k + 1) + term(k + 3);
    }
    for (ptrdiff_t k = grouped; k < len; ++k) sum += term(k);
    return sum;
}

// Every lag has all its terms. The lags before dst's first 16-byte boundary and the last one to eight are ungrouped.
template <Counted counted>
void flat(const float* a, const float* b, ptrdiff_t len, float* dst, ptrdiff_t count) {
    const auto lagsWith = [=](ptrdiff_t grouped) {
        return [=]<class V>(ptrdiff_t j) {
            const V lags = flatBlock<V>(runAt<counted>(a, j, lanesOf<V>), b, len, grouped);
            store(dst + j, counted == Counted::upward ? lags : reversed(lags));
        };
    };
    const auto ungroupedLags = [&](ptrdiff_t first, ptrdiff_t end) {
        forEachBlock<float, 4, 2, 1>(first, end, lagsWith(0));
    };

    const ptrdiff_t toBoundary = isAligned(dst, sizeof(float)) ? bytesToBoundary(dst, 16) / sizeof(float) : 0;
    const ptrdiff_t head = std::min(toBoundary, count - 1);
    ungroupedLags(0, head);
    ungroupedLags(forEachBlock<float, 32, 16, 8>(head, count - 1, lagsWith(len - len % 4)), count);
}

}  // namespace

void ownvogsCrossCorrFall_32f(const float* a, const float* b, ptrdiff_t len, float* dst, ptrdiff_t count) {
    slope<Counted::upward>(a, b, len, dst, count);
}

void ownvogsCrossCorrRise_32f(const float* a, const float* b, ptrdiff_t len, float* dstLast, ptrdiff_t count) {
    slope<Counted::downward>(a, b, len, dstLast, count);
}

void ownvogsCrossCorrFlat_32f(const float* a, const float* b, ptrdiff_t len, float* dst, ptrdiff_t count) {
    flat<Counted::upward>(a, b, len, dst, count);
}

void ownvogsCrossCorrFlatRev_32f(const float* a, const float* b, ptrdiff_t len, float* dst, ptrdiff_t count) {
    flat<Counted::downward>(a, b, len, dst, count);
}

}  // namespace teskvog::TESKVOG_BUILD
