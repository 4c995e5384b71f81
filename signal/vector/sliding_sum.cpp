// The sums of a window that slides over 16-bit samples, kept running in single precision.
#include <cmath>

#include "core/checks.h"
#include "core/routines.h"
#include "signal/vector/head.h"
#include "signal/vector/lane_sums.h"

namespace teskvog::TESKVOG_BUILD {
namespace {

using I16x4 = Vec<int16_t, 4>;

float firstWindowSum(const int16_t* src, ptrdiff_t windowLen) {
    constexpr ptrdiff_t shortestAligned = 349;
    constexpr ptrdiff_t roundLength = 16;
    ptrdiff_t head = 0;
    if (windowLen >= shortestAligned) head = isAligned(src, sizeof *src) ? headLength(src, 32, windowLen) : windowLen;
    const ptrdiff_t tailBegin = windowLen - (windowLen - head) % roundLength;

    const auto toFloats = [](I16x4 x) { return convert<float>(x); };
    const F32x4 seed = sumInFirstLane<4>(src, head, toFloats);
    float sum = foldHalves(sumInLanes<4>(src + head, tailBegin - head, toFloats, seed));
    for (ptrdiff_t i = tailBegin; i < windowLen; ++i) sum += loadOne(src + i);
    return sum;
}

// Lane i is the sum of lanes 0 to i.
I32x4 runningTotals(I32x4 v) {
    v += __builtin_shufflevector(I32x4{}, v, 3, 4, 5, 6);
    return v + __builtin_shufflevector(I32x4{}, v, 2, 3, 4, 5);
}

void slideWindow(const int16_t* leaving, const int16_t* entering, float sum, float* dst, ptrdiff_t steps) {
    // From a sum up to this size four steps round nothing, and so can be taken at once.
    constexpr float largestExact = 0x1p24F - 4 * 0x1p16F;
    for (ptrdiff_t i = 0; i < steps;) {
        if (i + 4 <= steps && std::fabs(sum) <= largestExact) {
            const I32x4 changes =
                convert<int32_t>(load<I16x4>(entering + i)) - convert<int32_t>(load<I16x4>(leaving + i));
            const F32x4 totals = convert<float>(runningTotals(changes));
            store(dst + i, sum + totals);
            sum += totals[3];
            i += 4;
        } else {
            sum += static_cast<float>(loadOne(entering + i) - loadOne(leaving + i));
            storeOne(dst + i++, sum);
        }
    }
}

}  // namespace

vogResult vogsSumWindow_16s32f(const int16_t* pSrc, float* pDst, int len, int windowLen) {
    if (const vogResult error = checkVectors(len, pSrc, pDst)) return error;
    if (windowLen < 1) return vogErrWindowLength;
    const float first = firstWindowSum(pSrc, windowLen);
    storeOne(pDst, first);
    slideWindow(pSrc, pSrc + windowLen, first, pDst + 1, len - 1);
    return vogOk;
}

}  // namespace teskvog::TESKVOG_BUILD
