#include "signal/filters/iir_state.h"

#include <algorithm>
#include <cmath>

#include "core/checks.h"
#include "core/scratch.h"
#include "core/simd.h"
#include "signal/filters/block_layout.h"
#include "signal/vector/memory.h"

namespace teskvog::TESKVOG_BUILD {
namespace {

constexpr int highestOrder = 29'826'044;
constexpr int impulseRows = lookaheadOutputs - 1;

struct IirLayout : BlockLayout {
    Area<double> taps, delayLine, numeratorPairs, lookahead, work;

    explicit IirLayout(size_t order)
        : BlockLayout(sizeof(vogsIIRFilter_64f)),
          taps(reserve<double>(2 * order + 1)),
          delayLine(reserve<double>(order + 1)),
          numeratorPairs(reserve<double>(2 * order + 2)),
          lookahead(reserve<double>(order <= highestLookaheadOrder ? (order + impulseRows) * lookaheadOutputs : 0)),
          work(reserve<double>(iirBlockLength)) {}
};

vogsIIRFilter_64f* ownvogsIIRInit_64f(uint8_t* block, const IirLayout& layout, int order, const double* pDlyLine) {
    auto* state = reinterpret_cast<vogsIIRFilter_64f*>(block);
    *state = {.kind = vogKindIIR_64f,
              .taps = layout.taps.in(block),
              .delayLine = layout.delayLine.in(block),
              .order = order,
              .numeratorPairs = layout.numeratorPairs.in(block),
              .lookahead = layout.lookahead.unlessEmptyIn(block),
              .work = layout.work.in(block),
              .ownsMemory = false};
    zeroElements(state->delayLine, order + 1);
    if (pDlyLine) copyElements(pDlyLine, state->delayLine, order);
    return state;
}

// Each row is the recursion run on its own weights.
void buildLookahead(const vogsIIRFilter_64f& state) {
    const int order = state.order;
    const auto feedback = [&](int k) { return -state.taps[order + k]; };
    auto* const rows = reinterpret_cast<double(*)[lookaheadOutputs]>(state.lookahead);
    for (int i = 0; i < order; ++i) {
        rows[i][0] = feedback(i + 1);
        for (int m = 1; m < lookaheadOutputs; ++m) {
            double weight = feedback(1) * rows[i][m - 1];
            for (int k = 2; k <= m && k <= order; ++k) weight += feedback(k) * rows[i][m - k];
            rows[i][m] = i + m < order ? weight + feedback(i + m + 1) : weight;
        }
    }
    const double impulseResponse[] = {1, rows[0][0], rows[0][1], rows[0][2]};
    for (int q = 0; q < impulseRows; ++q) {
        for (int m = 0; m < lookaheadOutputs; ++m) rows[order + q][m] = m < q ? 0 : impulseResponse[m - q];
    }
}

// Whether four outputs at a time leave the filter y[t] = w[t] - a1 y[t - 1] - a2 y[t - 2] about as accurate as the
// plain recursion, and with about its range.
//
// The weights of the lookahead are sums of products of the taps, rounded once and for all. That is a fixed change of
// the taps, so the error that it brings is coherent, and the filter amplifies it by its peak gain, 1 / min |A(e^iw)|
// with A(z) = 1 + a1 z^-1 + a2 z^-2. The roundings of the plain recursion are new at every output and add up like
// noise, which the filter amplifies by its rms gain, the root of the sum of its squared impulse response. The ratio k
// of the two gains is about 1 / sqrt(1 - r) for a resonance of pole radius r, and grows as 1 / sqrt(f) for a design
// whose cutoff f nears 0 (or 1/2 - f nears 0).
//
// Measured as rms errors against the exact recursion over 2e5 samples of noise (2e6 for the slowest filters): up to
// k = 12 a long call stayed within 16 times the error of single samples, mostly within 6, for Butterworth and
// Chebyshev designs with cutoffs from 0.005 to 0.49 and for resonators up to r = 0.99. Beyond, the lookahead fell
// further and further behind: 15 to 30 times at r = 0.999, up to 200 at r = 0.9999 and 1500 at r = 1 - 1e-8; 78 times
// for a Butterworth design at a cutoff of 1e-4, 530 for a Chebyshev one at 1e-6.
//
// The plain recursion rounds as often as single samples do, in another order. Over 50 streams of 2e5 samples, for
// lowpass and highpass designs with cutoffs from 1e-8 to 1e-3 and from 0.499 to 0.499999, and for resonators from
// r = 0.999 to 1 - 1e-8, the median of a long call's errors stayed within 3.2 times that of single samples, and so did
// the largest. Stream by stream the two lie further apart as the poles close in on 1 or -1, for there both errors
// wander like slow random walks. A long call stayed within 3.3 times the error of single samples at cutoffs from 1e-4
// to 1e-3 (or as near 1/2) and for resonators up to r = 0.9999, within 5.3 times at 1e-5 and 8.6 at 0.49999, but lay
// anywhere from 0.02 to 48 times that error at 1e-6 and below or within 1e-6 of 1/2; highpass designs at 1e-6 reached
// 43 times.
//
// Where both poles close in on 1 or -1, k is unbounded, and the weights grow to 5 and -4 while the taps are 2 and -1:
// a long call would overflow at outputs 2.5 times smaller than single samples do. Up to k = 12 the weights stay within
// 2.44 times the largest tap; a Butterworth design at 0.001, at 2.47 times and k = 21, runs the plain recursion. A pole
// on or outside the unit circle leaves no rms gain, weights that grow as the fourth power of the pole, and an
// oscillator whose amplitude would drift: such filters run the plain recursion too.
bool lookaheadKeepsAccuracy(double a1, double a2) {
    constexpr double highestRatio = 12;
    const double atZero = 1 + a1 + a2;     // A(1)
    const double atNyquist = 1 - a1 + a2;  // A(-1)
    if (!(std::fabs(a2) < 1 && atZero > 0 && atNyquist > 0)) return false;
    // |A(e^iw)|^2 = ((1 + a2) x + a1)^2 + (1 - a2)^2 (1 - x^2), with x = cos w, is least at an end or, where it opens
    // upward, at its vertex.
    double least = std::min(atZero * atZero, atNyquist * atNyquist);
    if (a2 > 0 && std::fabs(a1 * (1 + a2)) < 4 * a2) {
        least = std::min(least, (1 - a2) * (1 - a2) * (4 * a2 - a1 * a1) / (4 * a2));
    }
    const double energy = (1 + a2) / ((1 - a2) * atZero * atNyquist);
    return least * energy * (highestRatio * highestRatio) >= 1;
}

vogResult ownvogsIIRSetTaps_64f(const double* pTaps, vogsIIRFilter_64f& state) {
    const int order = state.order;
    const double* denominator = pTaps + order + 1;
    if (loadOne(denominator) == 0) return vogErrZeroDivisor;
    const double reciprocal = 1 / loadOne(denominator);
    for (ptrdiff_t k = 0; k <= order; ++k) {
        state.taps[k] = reciprocal * loadOne(pTaps + k);
        store(state.numeratorPairs + 2 * k, splat<F64x2>(state.taps[k]));
    }
    for (int k = 1; k <= order; ++k) state.taps[order + k] = reciprocal * loadOne(denominator + k);
    static_assert(highestLookaheadOrder == 2);
    if (order == 2 && !lookaheadKeepsAccuracy(state.taps[3], state.taps[4])) state.lookahead = nullptr;
    if (state.lookahead) buildLookahead(state);
    return vogOk;
}

vogResult ownvogsIIRInitAlloc_64f(vogsIIRFilter_64f** ppState, const double* pTaps, int order, const double* pDlyLine) {
    if (order > highestOrder) return vogErrNoMemory;
    const IirLayout layout(order);
    Scratch block(layout.bytes());
    if (block.failed()) return vogErrNoMemory;
    vogsIIRFilter_64f* state = ownvogsIIRInit_64f(block.data(), layout, order, pDlyLine);
    if (const vogResult error = ownvogsIIRSetTaps_64f(pTaps, *state)) return error;
    state->ownsMemory = true;
    *ppState = reinterpret_cast<vogsIIRFilter_64f*>(block.release());
    return vogOk;
}

}  // namespace

vogResult vogsIIRInitAlloc_64f(vogsIIRFilter_64f** ppState, const double* pTaps, int order, const double* pDlyLine) {
    if (anyNull(ppState, pTaps)) return vogErrNullPointer;
    if (order < 1) return vogErrFilterOrder;
    return ownvogsIIRInitAlloc_64f(ppState, pTaps, order, pDlyLine);
}

vogResult vogsIIRFree_64f(vogsIIRFilter_64f* pState) {
    if (anyNull(pState)) return vogErrNullPointer;
    if (pState->kind != vogKindIIR_64f) return vogErrKindMismatch;
    if (pState->ownsMemory) vogsFree(pState);
    return vogOk;
}

}  // namespace teskvog::TESKVOG_BUILD
