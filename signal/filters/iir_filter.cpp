// IIR filtering: sample by sample for short blocks, else the numerator as a FIR filter and then the recursion.
#include "core/blocks.h"
#include "core/checks.h"
#include "signal/filters/iir_state.h"
#include "signal/filters/tiles.h"

namespace teskvog::TESKVOG_BUILD {
namespace {

// b[k] for k from 0 and a[k] for k from 1.
const double* numerator(const vogsIIRFilter_64f& state) { return state.taps; }
const double* denominator(const vogsIIRFilter_64f& state) { return state.taps + state.order; }

void filterSingly(const double* src, double* dst, int len, const vogsIIRFilter_64f& state) {
    const int order = state.order;
    const double* b = numerator(state);
    const double* a = denominator(state);
    double* z = state.delayLine;
    for (int t = 0; t < len; ++t) {
        const double x = loadOne(src + t);
        const double y = b[0] * x + z[0];
        for (int i = 0; i < order; ++i) z[i] = b[i + 1] * x - a[i + 1] * y + z[i + 1];
        storeOne(dst + t, y);
    }
}

// What the samples before `end` leave in entry i of the delay line, through one side of the taps.
double pendingSum(const double* taps, int order, int i, const double* end) {
    double sum = 0;
    for (int j = order; j > i; --j) sum += taps[j] * loadOne(end + i - j);
    return sum;
}

// y[t] = sums[t] - a[N] * y[t - N] - ... - a[1] * y[t - 1], where the N outputs before y[0] are known. The newest
// `held` stay in registers and enter last, so that an output waits for its predecessor by one product and one sum.
template <int held>
void recurse(const double* sums, double* y, int count, const vogsIIRFilter_64f& state) {
    const int order = state.order;
    const double* a = denominator(state);
    double weights[held];
    double recent[held];
    unrolled<held>([&](int i) { weights[i] = a[held - i], recent[i] = loadOne(y - held + i); });
    for (int t = 0; t < count; ++t) {
        double sum = sums[t];
#pragma nounroll
        for (int k = order; k > held; --k) sum -= a[k] * loadOne(y + t - k);
        unrolled<held>([&](int i) { sum -= weights[i] * recent[i]; });
        unrolled<held - 1>([&](int i) { recent[i] = recent[i + 1]; });
        recent[held - 1] = sum;
        storeOne(y + t, sum);
    }
}

// The same recursion in steps of four outputs, none of which waits for another.
template <int order>
void recurseWithLookahead(const double* sums, double* y, int count, const vogsIIRFilter_64f& state) {
    F64x4 rows[order + lookaheadOutputs - 1];
    std::memcpy(rows, state.lookahead, sizeof rows);
    F64x4 outputs{};
    unrolled<order>([&](int i) { outputs[3 - i] = loadOne(y - 1 - i); });

    int t = 0;
    for (; t + lookaheadOutputs <= count; t += lookaheadOutputs) {
        // A sum is kept out of the lanes of earlier outputs, where a weight of zero would not stop an infinity.
        const double* w = sums + t;
        F64x4 next = (rows[order] * w[0] + rows[order + 1] * F64x4{0, w[1], w[1], w[1]}) +
                     (rows[order + 2] * F64x4{0, 0, w[2], w[2]} + F64x4{0, 0, 0, w[3]});
        unrolled<order>([&](int i) { next += rows[order - 1 - i] * outputs[lookaheadOutputs - order + i]; });
        outputs = next;
        store(y + t, outputs);
    }
    recurse<order>(sums + t, y + t, count - t, state);
}

auto* recursionFor(const vogsIIRFilter_64f& state) {
    static_assert(highestLookaheadOrder == 2);
    switch (state.order) {
        case 1: return recurseWithLookahead<1>;
        case 2: return state.lookahead ? recurseWithLookahead<2> : recurse<2>;
        case 3: return recurse<3>;
        case 4 ... 7: return recurse<4>;
        default: return recurse<8>;
    }
}

void ownvogsIIRBlock_64f(const double* src, double* dst, int len, const vogsIIRFilter_64f& state) {
    const int order = state.order;
    if (len <= 4 * order) return filterSingly(src, dst, len, state);

    // In place, every input must have been used before its output is written.
    const auto taps = walkBackward<2>(state.numeratorPairs, order + 1);
    fillTiles(state.work, 0, len - order,
              [=](auto width, ptrdiff_t k) { return taps.sums<width>(src + k, order + 1); });
    filterSingly(src, dst, order, state);
    for (int i = 0; i < order; ++i) state.delayLine[i] = pendingSum(numerator(state), order, i, src + len);
    recursionFor(state)(state.work, dst + order, len - order, state);
    for (int i = 0; i < order; ++i) state.delayLine[i] -= pendingSum(denominator(state), order, i, dst + len);
}

}  // namespace

vogResult vogsIIR_64f(const double* pSrc, double* pDst, int len, vogsIIRFilter_64f* pState) {
    if (const vogResult error = checkVectors(len, pState, pSrc, pDst)) return error;
    if (pState->kind != vogKindIIR_64f) return vogErrKindMismatch;
    forEachChunk(len, iirBlockLength,
                 [=](ptrdiff_t at, int count) { ownvogsIIRBlock_64f(pSrc + at, pDst + at, count, *pState); });
    return vogOk;
}

}  // namespace teskvog::TESKVOG_BUILD
