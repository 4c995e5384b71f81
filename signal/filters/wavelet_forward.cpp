// Wavelet analysis: each band is the source filtered, with every second output kept.
#include "core/checks.h"
#include "signal/filters/tiles.h"
#include "signal/filters/wavelet_state.h"

namespace teskvog::TESKVOG_BUILD {
namespace {

constexpr int outputsPerStep = 16;

// An output has two neighbouring lanes, one for each tap of a pair. With an odd number of taps this reads one sample
// past the last window, which is cleared: the padding would not stop an infinity.
Vec<float, outputsPerStep> decimateStep(const vogsWTDecimTaps_32f& taps, const float* window) {
    using Lanes = Vec<float, 2 * outputsPerStep>;
    const auto pairAt = [&](ptrdiff_t i) { return repeated<2 * outputsPerStep>(load<F32x4>(taps.table + 2 * i)); };
    Lanes sums = pairAt(0) * load<Lanes>(window);
    ptrdiff_t i = 2;
    for (; i + 1 < taps.tapCount; i += 2) sums += pairAt(i) * load<Lanes>(window + i);
    if (i < taps.tapCount) sums += pairAt(i) * evenLanesOnly(load<Lanes>(window + i));
    return evenLanes(lowHalf(sums), highHalf(sums)) + oddLanes(lowHalf(sums), highHalf(sums));
}

// The window of output j starts at src[2j].
void ownvogsWTDecimate_32f(const vogsWTDecimTaps_32f& taps, const float* src, float* dst, ptrdiff_t count) {
    const int tapCount = taps.tapCount;
    const ptrdiff_t inSteps = tapCount > 1 ? count - tapCount % 2 : 0;
    ptrdiff_t j = 0;
    for (; j + outputsPerStep <= inSteps; j += outputsPerStep) store(dst + j, decimateStep(taps, src + 2 * j));
    const auto walk = walkBackward<1>(taps.values, tapCount);
    for (; j < count; ++j) store(dst + j, walk.sums<1>(src + 2 * j, tapCount));
}

// Returns the end of the outputs.
float* decimateSegment(vogsWTDecimator_32f& filter, const float* samples, int count, float* dst) {
    const int boundary = boundaryLength(filter.tapCount, filter.phase, count);
    for (int i = 0; i < boundary; ++i, filter.phase ^= 1) {
        push(*filter.history, loadOne(samples + i));
        if (filter.phase == 0) storeOne(dst++, dotWithNewest(*filter.history, filter.reversedTaps, filter.tapCount));
    }
    if (boundary == count) return dst;

    const int outputs = (count - boundary + 1) / 2;
    ownvogsWTDecimate_32f(*filter.taps, samples + (boundary - (filter.tapCount - 1)), dst, outputs);
    append(*filter.history, samples, count);
    filter.phase = (count - boundary) % 2;
    return dst + outputs;
}

void ownvogsWTFwdBankFilter_32f(const vogsWTFwdBank_32f& bank, const float* src, int srcLen, float* dst) {
    forEachSegment(bank.offsetRing, src, srcLen,
                   [&](const float* samples, int count) { dst = decimateSegment(*bank.filter, samples, count, dst); });
}

}  // namespace

vogResult vogsWTFwd_32f(const float* pSrc, float* pDstLow, float* pDstHigh, int dstLen, vogsWTFwdFilter_32f* pState) {
    if (const vogResult error = checkState(pState)) return error;
    if (const vogResult error = checkVectors(dstLen, pSrc, pDstLow, pDstHigh)) return error;
    if (dstLen > longestBand) return vogErrBadSize;
    ownvogsWTFwdBankFilter_32f(*pState->low, pSrc, 2 * dstLen, pDstLow);
    ownvogsWTFwdBankFilter_32f(*pState->high, pSrc, 2 * dstLen, pDstHigh);
    return vogOk;
}

}  // namespace teskvog::TESKVOG_BUILD
