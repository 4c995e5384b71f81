// Lays a FIR state out and fills its tables.
#include <algorithm>
#include <bit>

#include "core/library_init.h"
#include "core/simd.h"
#include "signal/fft/real_transforms.h"
#include "signal/filters/block_layout.h"
#include "signal/filters/fir_kernels.h"
#include "signal/filters/fir_state.h"
#include "signal/vector/memory.h"

namespace teskvog::TESKVOG_BUILD {
namespace {

constexpr int fftFromTaps = 64;
// vogsMalloc_8u takes its size as an int, so a larger layout must be refused before its size is
// narrowed.
constexpr size_t largestState = INT32_MAX;

// The transform is more than twice and at most four times as long as the taps. An order of 0 means none.
int fftOrderFor(int tapCount) {
    // For example 64 has a bit width of 7, so its order is 8 and the length 256, four times the
    // taps; 127 gives the same length, just over twice the taps.
    return tapCount < fftFromTaps ? 0 : std::bit_width(static_cast<unsigned>(tapCount)) + 1;
}

// Threads round their shares of a chunk's sums up to even.
size_t chunkSums(size_t threads) { return directChunk + 2 * threads; }

// The constructor only reserves areas and adds up their sizes. allocate() then gets one block for
// them all, and initDirectPart() turns the areas into pointers into it, so a block must be filled
// through the same layout that sized it.
template <class Real>
struct FirLayout : BlockLayout {
    static constexpr int lanes = lanesOf<Wide<Real>>;

    int tapCount, fftOrder, workBytes;
    int threads = ownvogGetNumThreads();
    Area<Real> reversedTaps, delayBuffer, broadcastTaps, tapsSpectrum, blockBuffers, staging;
    Area<uint8_t> plan, planInit, workBuffers;
    Area<vogResult> threadStatuses;

    FirLayout(int tapsLen, int order, FFTSizes fft)
        : BlockLayout(sizeof(FirState64f)), tapCount(tapsLen), fftOrder(order), workBytes(fft.work) {
        constexpr bool single = std::is_same_v<Real, float>;
        const size_t taps = tapsLen;
        const size_t team = threads;
        const size_t fftLength = order ? size_t{1} << order : 0;
        // The single-precision area holds a run of reversed taps and then a table of `lanes`
        // values per row; the double one holds two copies of the taps. fillLongKernelTable()
        // relies on these sizes.
        reversedTaps = reserve<Real>(single ? (1 + lanes) * phaseTableOffset(tapsLen) : 2 * delayedCopyOffset(tapsLen));
        // A direct pass appends up to directBlockLimit samples to a history of `taps` samples. For
        // 5 double taps and four lanes that is 5 + 9 = 14, within the 20 reserved.
        delayBuffer = reserve<Real>(single ? 8 * taps + 8 : roundUp(3 * taps + 4, 4));
        broadcastTaps = reserve<Real>(lanes * taps);
        threadStatuses = reserve<vogResult>(team);
        plan = reserve<uint8_t>(fft.plan);
        planInit = reserve<uint8_t>(fft.init);
        tapsSpectrum = reserve<Real>(fftLength);
        workBuffers = reserve<uint8_t>(team * fft.work);
        blockBuffers = reserve<Real>(team * fftLength);
        // In double precision the sums for narrower samples come first, and the last directChunk
        // elements hold the input copy that in-place calls filter from.
        staging = reserve<Real>(single ? stagedBlock : chunkSums(team) + directChunk);
    }

    // Null when memory has run out, or the state would be too large.
    [[nodiscard]] uint8_t* allocate() const {
        return bytes() <= largestState ? vogsMalloc_8u(static_cast<int>(bytes())) : nullptr;
    }
};

void fillLongKernelTable(double* reversedTaps, ptrdiff_t tapCount) {
    const ptrdiff_t offset = delayedCopyOffset(tapCount);
    // The zeros must go in first, since their range also covers the place of the second copy. With
    // 5 taps and an offset of 8, elements 5 to 15 are cleared and the copy then fills 9 to 13.
    zeroElements(reversedTaps + tapCount, 2 * offset - tapCount);
    copyElements(reversedTaps, reversedTaps + offset + 1, tapCount);
}

void fillLongKernelTable(float* reversedTaps, ptrdiff_t tapCount) {
    constexpr int lanes = lanesOf<F32x8>;
    const ptrdiff_t rows = phaseTableOffset(tapCount);
    float* table = reversedTaps + rows;
    zeroElements(reversedTaps + tapCount, rows - tapCount);
    std::fill_n(table, rows * lanes, phaseTablePadding);
    for (ptrdiff_t i = 0; i < tapCount; ++i) {
        // Each lane holds the taps one row lower than the lane before: tap 0 goes to row 0 in lane
        // 0, row 1 in lane 1 (element 9) and row 7 in lane 7. The table so needs at least tapCount
        // + 7 rows; cells off this staircase keep the padding.
        for (int lane = 0; lane < lanes; ++lane) table[(i + lane) * lanes + lane] = reversedTaps[i];
    }
}

// Makes a state that has no FFT part yet, but room for it.
template <class State, class Real>
State* initDirectPart(uint8_t* block, const FirLayout<Real>& layout, const Real* taps, Kind kind) {
    const int tapCount = layout.tapCount;
    State& state = *reinterpret_cast<State*>(block) = {};
    state.kind = kind;
    state.reversedTaps = layout.reversedTaps.in(block);
    state.delayBuffer = layout.delayBuffer.in(block);
    state.tapCount = state.delayLineLength = tapCount;
    // With 10 taps and eight lanes the limit is 17: a pass of 17 samples runs wholly from the
    // delay buffer, while one of 18 joins 16 and reads the caller's samples for the last two
    // outputs.
    state.directBlockLimit = roundUp(tapCount, layout.lanes) + 1;
    state.tapsSpectrum = layout.tapsSpectrum.unlessEmptyIn(block);
    // While this is not positive, filtering uses the direct method; transformTaps() sets the real
    // length once the spectrum is complete.
    state.fftLength = -1;
    state.broadcastTaps = layout.broadcastTaps.in(block);
    state.threads = layout.threads;
    state.blockBuffers = layout.blockBuffers.unlessEmptyIn(block);
    state.workBuffers = layout.workBuffers.unlessEmptyIn(block);
    state.workBytes = layout.workBytes;
    state.staging = layout.staging.in(block);
    state.threadStatuses = layout.threadStatuses.in(block);
    state.ownsMemory = true;

    for (ptrdiff_t j = 0; j < tapCount; ++j) {
        const Real tap = loadOne(taps + j);
        // Reversed taps match a run of samples ordered from oldest to newest, so tap 0 goes last.
        state.reversedTaps[tapCount - 1 - j] = tap;
        store(state.broadcastTaps + j * layout.lanes, splat<Wide<Real>>(tap));
    }
    fillLongKernelTable(state.reversedTaps, tapCount);
    // A zero history makes the first outputs come out as if silence came before the input.
    zeroElements(state.delayBuffer, tapCount);
    return &state;
}

// Completes the FFT part of a state that has its plan.
template <auto& forward, class State, class Real>
vogResult transformTaps(State& state, const Real* taps) {
    const int length = 1 << state.plan->order;
    copyElements(taps, state.tapsSpectrum, state.tapCount);
    zeroElements(state.tapsSpectrum + state.tapCount, length - state.tapCount);
    // Runs in place on the zero-padded taps and borrows the first thread's work buffer, as no team
    // is filtering yet. After a failure fftLength stays at -1, so the spectrum is not used.
    const vogResult status = forward(state.tapsSpectrum, state.tapsSpectrum, state.plan, state.workBuffers);
    if (status == vogOk) state.fftLength = length;
    return status;
}

FirLayout<double> ownvogsFIRGetFilterSize_64f(int tapsLen) {
    const int order = fftOrderFor(tapsLen);
    FFTSizes fft{};
    const bool planned = order && ownvogsFFTGetSize_R_64f(order, vogFFTScaleInverse, vogHintDefault, &fft.plan,
                                                          &fft.init, &fft.work) == vogOk;
    return {tapsLen, planned ? order : 0, fft};
}

// A filter whose FFT part cannot be built still works, by the direct method.
FirState64f* ownvogsFIRInit_64f(uint8_t* block, const FirLayout<double>& layout, const double* pTaps, Kind kind) {
    auto* state = initDirectPart<FirState64f>(block, layout, pTaps, kind);
    state->inputCopy = state->staging + chunkSums(layout.threads);
    if (layout.fftOrder && ownvogsFFTInit_R_64f(&state->plan, layout.fftOrder, vogFFTScaleInverse, vogHintDefault,
                                                layout.plan.in(block), layout.planInit.in(block)) == vogOk) {
        transformTaps<ownvogsFFTFwd_RToEndsFirst_64f>(*state, pTaps);
    }
    return state;
}

// The plan may be null.
vogResult buildAroundPlan(FirState32f** ppState, const float* pTaps, int tapsLen, Kind kind, vogsFFTPlan_R_32f* plan) {
    FFTSizes fft{};
    if (const vogResult error = plan ? ownvogsFFTGetBufSize_R_32f(plan, &fft.work) : vogOk) return error;
    const FirLayout<float> layout(tapsLen, plan ? plan->order : 0, fft);
    uint8_t* block = layout.allocate();
    if (!block) return vogErrNoMemory;
    auto* state = initDirectPart<FirState32f>(block, layout, pTaps, kind);
    state->plan = plan;
    // On failure only the block is freed; the plan still belongs to the caller, and *ppState is
    // untouched.
    if (const vogResult error = plan ? transformTaps<ownvogsFFTFwd_RToEndsFirst_32f>(*state, pTaps) : vogOk) {
        vogsFree(block);
        return error;
    }
    *ppState = state;
    return vogOk;
}

}  // namespace

vogResult ownvogsFIRInitAlloc_64f(FirState64f** ppState, const double* pTaps, int tapsLen, Kind kind) {
    const FirLayout layout = ownvogsFIRGetFilterSize_64f(tapsLen);
    uint8_t* block = layout.allocate();
    if (!block) return vogErrNoMemory;
    *ppState = ownvogsFIRInit_64f(block, layout, pTaps, kind);
    return vogOk;
}

vogResult ownvogsFIRInitAlloc_32f(FirState32f** ppState, const float* pTaps, int tapsLen, Kind kind) {
    // No plan is built for a state that is too large even without its work buffers.
    const int order = fftOrderFor(tapsLen);
    if (FirLayout<float>(tapsLen, order, {}).bytes() > largestState) return vogErrNoMemory;

    // A filter whose plan cannot be made still works, by the direct method.
    vogsFFTPlan_R_32f* plan = nullptr;
    if (order) vogsFFTInitAlloc_R_32f(&plan, order, vogFFTScaleInverse, vogHintDefault);
    const vogResult status = buildAroundPlan(ppState, pTaps, tapsLen, kind, plan);
    // A finished state keeps using the plan, so it is freed here only when no state was built.
    if (status != vogOk && plan) vogsFFTFree_R_32f(plan);
    return status;
}

}  // namespace teskvog::TESKVOG_BUILD
