// Wavelet synthesis. Each input gives two outputs: one through the even taps, and the next through the odd ones.
#include "core/checks.h"
#include "signal/filters/tiles.h"
#include "signal/filters/wavelet_state.h"

namespace teskvog::TESKVOG_BUILD {
namespace {

// Turns each sample of a band into two outputs and sums the two bands in the destination.
// vogsWTInv_32f runs the low band in a mode that overwrites and then the high band in one that
// adds, so their order is fixed. filterBank feeds interpolate first from the offset ring and then
// from the source. Within a segment, interpolate computes the outputs that need older samples from
// the history ring, and leaves the rest to a vector kernel that reads the segment directly.
constexpr ptrdiff_t inputsPerStep = 16;
// 0 can stand for a count read at run time, since checkState rejects a state with fewer than 1
// tap.
constexpr int anyTapCount = 0;

enum class Output { written, added };

template <Output output, class V>
void emit(float* dst, V value) {
    store(dst, output == Output::added ? load<V>(dst) + value : value);
}

// The sum of h[firstTap + 2i] * input[-i], for `width` inputs in a row.
template <int width>
[[gnu::always_inline]] inline Vec<float, width> halfSums(const float* table, int tapCount, int firstTap,
                                                         const float* input) {
    constexpr ptrdiff_t copies = 4;
    // With 5 taps and firstTap 1, count is 2 and oldestTap 3, so the walk starts at reversed tap
    // 1, which is h[3], and steps two reversed taps on to h[1]. The window then starts one input
    // back.
    const int count = (tapCount - firstTap + 1) / 2;
    const int oldestTap = firstTap + 2 * (count - 1);
    const TapWalk<float, copies> taps{table + copies * (tapCount - 1 - oldestTap), 2 * copies};
    return taps.sums<width>(input - (count - 1), count);
}

// A tap count that is known to the compiler gives a path without inner loops.
template <Output output, int knownTapCount>
void upsampleWith(const vogsWTInterpTaps_32f& taps, const float* src, float* dst, ptrdiff_t count) {
    const int tapCount = knownTapCount == anyTapCount ? taps.tapCount : knownTapCount;
    const float* table = taps.table;
    ptrdiff_t t = 0;
    for (; t + 2 * inputsPerStep <= count; t += 2 * inputsPerStep) {
        const auto even = halfSums<inputsPerStep>(table, tapCount, 0, src + t / 2);
        const auto odd = halfSums<inputsPerStep>(table, tapCount, 1, src + t / 2);
        emit<output>(dst + t, concat(interleaveLow(even, odd), interleaveHigh(even, odd)));
    }
    for (; t < count; ++t) emit<output>(dst + t, halfSums<1>(table, tapCount, t % 2, src + t / 2));
}

template <Output output>
void upsampleWithOneTap(float tap, const float* src, float* dst, ptrdiff_t count) {
    // The outputs between inputs have no tap to contribute, so they are zero when written and stay
    // as they are when added to.
    if (output == Output::written) zeroElements(dst, count);
    for (ptrdiff_t t = 0; t < count; t += 2) emit<output>(dst + t, tap * loadOne(src + t / 2));
}

// `count` outputs, the first at the position of src[0]. The samples of its window lie before src.
template <Output output>
void upsample(const vogsWTInterpTaps_32f& taps, const float* src, float* dst, ptrdiff_t count) {
    switch (taps.tapCount) {
        // A single tap leaves the odd half empty, while TapWalk::sums takes its first product
        // unconditionally.
        case 1: return upsampleWithOneTap<output>(taps.values[0], src, dst, count);
        case 2: return upsampleWith<output, 2>(taps, src, dst, count);
        case 3: return upsampleWith<output, 3>(taps, src, dst, count);
        case 4: return upsampleWith<output, 4>(taps, src, dst, count);
        case 5: return upsampleWith<output, 5>(taps, src, dst, count);
        default: return upsampleWith<output, anyTapCount>(taps, src, dst, count);
    }
}

constexpr auto& ownvogsWTUpsample_32f = upsample<Output::written>;
constexpr auto& ownvogsWTUpsampleAdd_32f = upsample<Output::added>;

// Turns a segment of `count` samples into twice as many outputs.
template <Output output, auto& bulkKernel>
void interpolate(const vogsWTInterpolator_32f& filter, const float* samples, int count, float* dst) {
    vogsWTRing_32f& history = *filter.history;
    // After the boundary an input falls on the next output, as the bulk kernel expects. With 5
    // taps the boundary is 4 for parity 0 and 5 for parity 1, and both continue at samples[2].
    const int boundary = boundaryLength(filter.tapCount, filter.parity, 2 * count);
    for (int t = 0; t < boundary; ++t) {
        if (t % 2 == filter.parity) {
            push(history, loadOne(samples + t / 2));
            emit<output>(dst + t, dotWithNewest(history, filter.evenTaps, filter.evenCount));
        } else {
            // With one tap oddCount is 0, so the sum is 0 and the null oddTaps is not read.
            emit<output>(dst + t, dotWithNewest(history, filter.oddTaps, filter.oddCount));
        }
    }
    if (boundary == 2 * count) return;
    bulkKernel(*filter.taps, samples + boundary / 2, dst + boundary, 2 * count - boundary);
    // Getting here takes 2 * count above the boundary, hence a count of at least the ring's
    // capacity: 5 taps with parity 0 need 3 samples, and the ring holds 3. So append reloads the
    // whole ring, and the samples pushed above do not appear twice.
    append(history, samples, count);
}

constexpr auto& ownvogsWTInterpolate_32f = interpolate<Output::written, ownvogsWTUpsample_32f>;
constexpr auto& ownvogsWTInterpolateAdd_32f = interpolate<Output::added, ownvogsWTUpsampleAdd_32f>;

template <auto& filterSegment>
void filterBank(const vogsWTInvBank_32f& bank, const float* src, int srcLen, float* dst) {
    forEachSegment(bank.offsetRing, src, srcLen, [&](const float* samples, int count) {
        filterSegment(*bank.filter, samples, count, dst);
        // dst is captured by reference, so the second segment continues where the first one ended.
        dst += ptrdiff_t{2} * count;
    });
}

constexpr auto& ownvogsWTInvBankFilter_32f = filterBank<ownvogsWTInterpolate_32f>;
constexpr auto& ownvogsWTInvBankFilterAdd_32f = filterBank<ownvogsWTInterpolateAdd_32f>;

}  // namespace

vogResult vogsWTInv_32f(const float* pSrcLow, const float* pSrcHigh, int srcLen, float* pDst,
                        vogsWTInvFilter_32f* pState) {
    if (const vogResult error = checkState(pState)) return error;
    if (const vogResult error = checkVectors(srcLen, pSrcLow, pSrcHigh)) return error;
    if (anyNull(pDst)) return vogErrNullPointer;
    if (srcLen > longestBand) return vogErrBadSize;
    // This pass fills all 2 * srcLen outputs before pSrcHigh is read, so pDst must not overlap it.
    ownvogsWTInvBankFilter_32f(*pState->low, pSrcLow, srcLen, pDst);
    ownvogsWTInvBankFilterAdd_32f(*pState->high, pSrcHigh, srcLen, pDst);
    return vogOk;
}

}  // namespace teskvog::TESKVOG_BUILD
