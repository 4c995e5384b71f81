// Creation, release, taps and delay lines of the FIR states.
#include "signal/filters/fir_state.h"

#include "core/checks.h"
#include "core/simd.h"
#include "signal/vector/memory.h"

namespace teskvog::TESKVOG_BUILD {
namespace {

// The null test has to come first, because the kind is read through the pointer. The kind tells
// apart filters that share a state type, such as the three with 64f taps.
template <class Filter, class... Pointee>
vogResult checkFilter(const Filter* filter, Pointee*... arrays) {
    if (anyNull(filter, arrays...)) return vogErrNullPointer;
    return filter->kind == Filter::expectedKind ? vogOk : vogErrKindMismatch;
}

// Callers count from the newest sample, the state from the oldest.
template <class From, class To>
void copyReversed(const From* src, To* dst, int count) {
    // Reversing is its own inverse, so this serves both directions: with a count of 3, dst gets
    // src[2], src[1], src[0]. The arrays must not overlap, or later steps would read elements
    // already overwritten.
    for (int j = 0; j < count; ++j) storeOne(dst + j, static_cast<To>(loadOne(src + (count - 1 - j))));
}

// A null line is no error here: it stands for a history of zeros. Only the L samples of history
// are written, not the room behind them.
template <class Filter, class Sample>
vogResult setDelayLine(Filter* filter, const Sample* line) {
    if (const vogResult error = checkFilter(filter)) return error;
    if (line) {
        copyReversed(line, filter->delayBuffer, filter->delayLineLength);
    } else {
        zeroElements(filter->delayBuffer, filter->delayLineLength);
    }
    return vogOk;
}

// Unlike in setDelayLine, a null line is an error. After samples 1, 2, 3, 4 with L = 3, the buffer
// holds 2, 3, 4 and the caller gets 4, 3, 2.
template <class Filter, class Sample>
vogResult getDelayLine(const Filter* filter, Sample* line) {
    if (const vogResult error = checkFilter(filter, line)) return error;
    copyReversed(filter->delayBuffer, line, filter->delayLineLength);
    return vogOk;
}

template <class State, class Filter, class Real, class Sample>
vogResult initAlloc(vogResult (&build)(State**, const Real*, int, Kind), Filter** ppState, const Real* pTaps,
                    int tapsLen, const Sample* pDlyLine) {
    if (anyNull(ppState, pTaps)) return vogErrNullPointer;
    if (tapsLen < 1) return vogErrTapCount;
    // Building into a local pointer leaves *ppState untouched when the build fails.
    State* state = nullptr;
    if (const vogResult error = build(&state, pTaps, tapsLen, Filter::expectedKind)) return error;
    *ppState = static_cast<Filter*>(state);
    // The downcast relies on the filter types adding no data members to the state that was built.
    // The kind given to the build must be the expected one, since setDelayLine checks it.
    return setDelayLine(*ppState, pDlyLine);
}

template <auto& freePlan, class Filter>
vogResult release(Filter* filter) {
    if (const vogResult error = checkFilter(filter)) return error;
    if (!filter->ownsMemory) return vogOk;
    // The plan goes before the block, which holds the pointer to it. A state that doesn't own its
    // memory has returned above with both left alone.
    if (filter->plan) freePlan(filter->plan);
    vogsFree(filter);
    return vogOk;
}

}  // namespace

vogResult vogsFIRInitAlloc_32f(vogsFIRFilter_32f** ppState, const float* pTaps, int tapsLen, const float* pDlyLine) {
    return initAlloc(ownvogsFIRInitAlloc_32f, ppState, pTaps, tapsLen, pDlyLine);
}

vogResult vogsFIRInitAlloc_64f(vogsFIRFilter_64f** ppState, const double* pTaps, int tapsLen, const double* pDlyLine) {
    return initAlloc(ownvogsFIRInitAlloc_64f, ppState, pTaps, tapsLen, pDlyLine);
}

vogResult vogsFIRInitAlloc64f_32f(vogsFIRFilter64f_32f** ppState, const double* pTaps, int tapsLen,
                                  const float* pDlyLine) {
    return initAlloc(ownvogsFIRInitAlloc_64f, ppState, pTaps, tapsLen, pDlyLine);
}

// The taps and the history are kept as doubles; the 16s samples of the line are widened as they
// are copied.
vogResult vogsFIRInitAlloc64f_16s(vogsFIRFilter64f_16s** ppState, const double* pTaps, int tapsLen,
                                  const int16_t* pDlyLine) {
    return initAlloc(ownvogsFIRInitAlloc_64f, ppState, pTaps, tapsLen, pDlyLine);
}

vogResult vogsFIRFree_32f(vogsFIRFilter_32f* pState) { return release<vogsFFTFree_R_32f>(pState); }
vogResult vogsFIRFree_64f(vogsFIRFilter_64f* pState) { return release<vogsFFTFree_R_64f>(pState); }
vogResult vogsFIRFree64f_32f(vogsFIRFilter64f_32f* pState) { return release<vogsFFTFree_R_64f>(pState); }
vogResult vogsFIRFree64f_16s(vogsFIRFilter64f_16s* pState) { return release<vogsFFTFree_R_64f>(pState); }

vogResult vogsFIRGetTaps_32f(const vogsFIRFilter_32f* pState, float* pTaps) {
    if (const vogResult error = checkFilter(pState, pTaps)) return error;
    // Turns r back into h. The second table behind r is not read.
    copyReversed(pState->reversedTaps, pTaps, pState->tapCount);
    return vogOk;
}

vogResult vogsFIRGetDlyLine_32f(const vogsFIRFilter_32f* pState, float* pDlyLine) {
    return getDelayLine(pState, pDlyLine);
}

vogResult vogsFIRGetDlyLine_64f(const vogsFIRFilter_64f* pState, double* pDlyLine) {
    return getDelayLine(pState, pDlyLine);
}

vogResult vogsFIRGetDlyLine64f_32f(const vogsFIRFilter64f_32f* pState, float* pDlyLine) {
    return getDelayLine(pState, pDlyLine);
}

vogResult vogsFIRSetDlyLine_32f(vogsFIRFilter_32f* pState, const float* pDlyLine) {
    return setDelayLine(pState, pDlyLine);
}

vogResult vogsFIRSetDlyLine_64f(vogsFIRFilter_64f* pState, const double* pDlyLine) {
    return setDelayLine(pState, pDlyLine);
}

vogResult vogsFIRSetDlyLine64f_32f(vogsFIRFilter64f_32f* pState, const float* pDlyLine) {
    return setDelayLine(pState, pDlyLine);
}

}  // namespace teskvog::TESKVOG_BUILD
