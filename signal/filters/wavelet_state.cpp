// Creation, release and delay lines of the wavelet states.
#include "core/checks.h"
#include "signal/filters/wavelet_bank.h"

namespace teskvog::TESKVOG_BUILD {
namespace {

// Creates, checks, frees and transfers the states of both directions through one set of templates,
// with Analysis and Synthesis supplying the state type and the bank functions. initAlloc hands out
// a state only once both of its banks exist, and the later calls go through check before they
// touch the banks. The delay line calls share transferDelayLines, and their reader and writer use
// the same layout, so what one stores the other can restore.
struct Analysis {
    using State = vogsWTFwdFilter_32f;
    static constexpr auto& makeBank = ownvogsWTFwdBankInit_32f;
    static constexpr auto& freeBank = ownvogsWTFwdBankFree_32f;
    static constexpr auto& validBank = ownvogsWTFwdBankValid_32f;
};

struct Synthesis {
    using State = vogsWTInvFilter_32f;
    static constexpr auto& makeBank = ownvogsWTInvBankInit_32f;
    static constexpr auto& freeBank = ownvogsWTInvBankFree_32f;
    static constexpr auto& validBank = ownvogsWTInvBankValid_32f;
};

struct Band {
    const float* taps;
    int tapCount, offset;
};

template <class Way>
vogResult check(const typename Way::State* state) {
    if (anyNull(state)) return vogErrNullPointer;
    // The kind is compared first, and && stops there on a mismatch, so the bank pointers of a
    // state of another kind are not followed.
    const bool consistent = state->kind == state->expectedKind && Way::validBank(state->low) &&
                            Way::validBank(state->high) &&
                            (state->reservedBuffer ? state->reservedLength > 0 : state->reservedLength == 0);
    return consistent ? vogOk : vogErrKindMismatch;
}

template <class Way>
void release(typename Way::State* state) {
    // Either bank may be null here, as initAlloc also releases states that are only partly built.
    Way::freeBank(state->low);
    Way::freeBank(state->high);
    vogsFree(state->reservedBuffer);
    vogsFree(state);
}

template <class Way>
vogResult initAlloc(typename Way::State** ppState, Band low, Band high) {
    if (const vogResult error = checkVectors(low.tapCount, ppState, low.taps)) return error;
    if (const vogResult error = checkVectors(high.tapCount, high.taps)) return error;
    // An offset of -1 is the lowest with a meaning: it sets the phase or the parity to 1 without
    // any delay. Errors up to this point leave *ppState untouched, while running out of memory
    // leaves it null.
    if (low.offset < -1 || high.offset < -1) return vogErrWaveletOffset;

    *ppState = nullptr;
    auto* state = allocateRecord<typename Way::State>();
    if (!state) return vogErrNoMemory;
    state->low = Way::makeBank(low.taps, low.tapCount, low.offset);
    if (state->low) state->high = Way::makeBank(high.taps, high.tapCount, high.offset);
    // The high bank is attempted only after the low one succeeds, so this one test covers the
    // failure of either.
    if (!state->high) {
        release<Way>(state);
        return vogErrNoMemory;
    }
    state->kind = state->expectedKind;
    *ppState = state;
    return vogOk;
}

template <class Way>
vogResult checkAndRelease(typename Way::State* state) {
    // A state that fails the check is reported and not freed.
    if (const vogResult error = check<Way>(state)) return error;
    release<Way>(state);
    return vogOk;
}

// A delay line is the part of the history that a later output will read, and then the whole offset ring.
int liveHistory(const vogsWTDecimator_32f& filter) { return std::max(filter.tapCount - 1 - filter.phase, 0); }
// The next output uses the odd taps if parity is 1, and a fresh input if it is 0. With 4 taps,
// parity 1 needs 2 old inputs for h[1] and h[3], and parity 0 needs 1.
int liveHistory(const vogsWTInterpolator_32f& filter) { return (filter.tapCount + filter.parity - 1) / 2; }

// The caller's array must hold both parts. Synthesis with 4 taps and an offset of 3 has 2 live
// samples and a ring of 1, so 3 values. For analysis the length depends on the phase, which is the
// same between calls because vogsWTFwd_32f consumes an even number of samples.
constexpr auto readDelayLine = [](const auto& bank, float* line) {
    const int live = liveHistory(*bank.filter);
    copyElements(newest(*bank.filter->history, live), line, live);
    if (bank.offsetRing) copyElements(oldest(*bank.offsetRing), line + live, bank.offsetRing->capacity);
};

constexpr auto writeDelayLine = [](const auto& bank, const float* line) {
    const int live = liveHistory(*bank.filter);
    // Pushing just the live samples is enough: older entries stay in the ring, but no later output
    // reads them. The offset ring below is replaced as a whole.
    append(*bank.filter->history, line, live);
    if (bank.offsetRing) append(*bank.offsetRing, line + live, bank.offsetRing->capacity);
};

template <class State, class Sample, class Transfer>
vogResult transferDelayLines(const State* state, Sample* low, Sample* high, Transfer transfer) {
    if (const vogResult error = checkState(state)) return error;
    if (anyNull(low, high)) return vogErrNullPointer;
    // The two lines can differ in length, since each follows its own band's tap count and offset.
    transfer(*state->low, low);
    transfer(*state->high, high);
    return vogOk;
}

}  // namespace

vogResult checkState(const vogsWTFwdFilter_32f* state) { return check<Analysis>(state); }
vogResult checkState(const vogsWTInvFilter_32f* state) { return check<Synthesis>(state); }

vogResult vogsWTFwdInitAlloc_32f(vogsWTFwdFilter_32f** ppState, const float* pTapsLow, int lenLow, int offsLow,
                                 const float* pTapsHigh, int lenHigh, int offsHigh) {
    return initAlloc<Analysis>(ppState, {pTapsLow, lenLow, offsLow}, {pTapsHigh, lenHigh, offsHigh});
}

vogResult vogsWTInvInitAlloc_32f(vogsWTInvFilter_32f** ppState, const float* pTapsLow, int lenLow, int offsLow,
                                 const float* pTapsHigh, int lenHigh, int offsHigh) {
    return initAlloc<Synthesis>(ppState, {pTapsLow, lenLow, offsLow}, {pTapsHigh, lenHigh, offsHigh});
}

vogResult vogsWTFwdFree_32f(vogsWTFwdFilter_32f* pState) { return checkAndRelease<Analysis>(pState); }
vogResult vogsWTInvFree_32f(vogsWTInvFilter_32f* pState) { return checkAndRelease<Synthesis>(pState); }

vogResult vogsWTFwdGetDlyLine_32f(const vogsWTFwdFilter_32f* pState, float* pDlyLow, float* pDlyHigh) {
    return transferDelayLines(pState, pDlyLow, pDlyHigh, readDelayLine);
}

vogResult vogsWTInvGetDlyLine_32f(const vogsWTInvFilter_32f* pState, float* pDlyLow, float* pDlyHigh) {
    return transferDelayLines(pState, pDlyLow, pDlyHigh, readDelayLine);
}

// The line carries samples only, not taps, offset or phase, so it fits a state whose bands have
// the same tap counts and offsets as the one it was read from.
vogResult vogsWTFwdSetDlyLine_32f(vogsWTFwdFilter_32f* pState, const float* pDlyLow, const float* pDlyHigh) {
    return transferDelayLines(pState, pDlyLow, pDlyHigh, writeDelayLine);
}

vogResult vogsWTInvSetDlyLine_32f(vogsWTInvFilter_32f* pState, const float* pDlyLow, const float* pDlyHigh) {
    return transferDelayLines(pState, pDlyLow, pDlyHigh, writeDelayLine);
}

}  // namespace teskvog::TESKVOG_BUILD
