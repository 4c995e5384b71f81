#include "signal/filters/iir_state.h"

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

vogResult ownvogsIIRSetTaps_64f(const double* pTaps, const vogsIIRFilter_64f& state) {
    const int order = state.order;
    const double* denominator = pTaps + order + 1;
    if (loadOne(denominator) == 0) return vogErrZeroDivisor;
    const double reciprocal = 1 / loadOne(denominator);
    for (ptrdiff_t k = 0; k <= order; ++k) {
        state.taps[k] = reciprocal * loadOne(pTaps + k);
        store(state.numeratorPairs + 2 * k, splat<F64x2>(state.taps[k]));
    }
    for (int k = 1; k <= order; ++k) state.taps[order + k] = reciprocal * loadOne(denominator + k);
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
