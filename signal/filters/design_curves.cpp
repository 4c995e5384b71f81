/*
 * Generates sampled cosines and applies symmetric windows to filter taps in place. Apart from the
 * Bartlett window, whose weights are a running sum, the curves come from forEachCosine, which
 * needs four starting values and one cosine instead of a cosine for each sample. The windows
 * compute weights for the first half only and mirror them onto the second. Arguments are checked
 * before anything is written, so a failed call leaves its data as it was.
 */
#include "signal/filters/design_curves.h"

#include <cmath>

#include "core/checks.h"
#include "core/internal_status.h"
#include "core/simd.h"

namespace teskvog::TESKVOG_BUILD {
namespace {

// Calls use(k, c[k]) for k below count, where c[k + 4] = twiceCosine * c[k + 2] - c[k] continues the four seeds.
// That is a sinusoid whose angle over two steps has that cosine; its even and its odd values run side by side.
template <class Use>
void forEachCosine(F64x4 seeds, double twiceCosine, ptrdiff_t count, Use use) {
    F64x2 current = lowHalf(seeds);
    F64x2 next = highHalf(seeds);
    for (ptrdiff_t k = 0; k < count; k += 2) {
        use(k, current[0]);
        if (k + 1 < count) use(k + 1, current[1]);
        current = std::exchange(next, twiceCosine * next - current);
    }
}

// Extends two neighbouring values to four by the single-step recurrence c[k + 1] = 2 cos(step)
// c[k] - c[k - 1].
F64x4 seedsFrom(double first, double second, double twiceStepCosine) {
    const double third = twiceStepCosine * second - first;
    return F64x4{first, second, third, twiceStepCosine * third - second};
}

vogResult checkWindow(const double* pTaps, int len) {
    if (anyNull(pTaps)) return vogErrNullPointer;
    return len < 3 ? vogErrBadSize : vogOk;
}

// Callers keep k below len / 2, so no tap is weighed twice. The middle tap of an odd length is
// never touched, which is right because each of these windows is 1 there.
void weighBothSides(double* taps, int len, ptrdiff_t k, double weight) {
    for (const ptrdiff_t i : {k, len - 1 - k}) storeOne(taps + i, loadOne(taps + i) * weight);
}

void clearEnds(double* taps, int len) {
    storeOne(taps, 0);
    storeOne(taps + len - 1, 0);
}

// The weights are level - swing * cos(2 pi k / (len - 1)).
vogResult raisedCosineWindow(double* pTaps, int len, double level, double swing) {
    if (const vogResult error = checkWindow(pTaps, len)) return error;
    const double cosine = std::cos(twoPi / (len - 1));
    // The second seed equals swing * cosine. For 5 taps the cosine is 0, so level = swing = 0.5
    // gives the weights 0, 0.5, 1, 0.5, 0.
    const F64x4 seeds = seedsFrom(swing, swing * (2 * cosine) - swing * cosine, 2 * cosine);
    forEachCosine(seeds, 2 * std::cos(2 * twoPi / (len - 1)), len / 2,
                  [=](ptrdiff_t k, double c) { weighBothSides(pTaps, len, k, level - c); });
    return vogOk;
}

}  // namespace

vogResult ownvogsSineGen_64f(double* pDst, int len, double* pPhase, double magn, double rFreq) {
    if (anyNull(pPhase)) return vogErrNullPointer;
    const double phase = *pPhase;
    // Written as negated comparisons so that NaN fails them too.
    if (!(magn > 0)) return vogErrSineMagnitude;
    if (!(rFreq >= 0 && rFreq < 0.5)) return vogErrSineFrequency;
    if (!(phase >= 0 && phase < twoPi)) return vogErrSinePhase;
    if (const vogResult error = checkVectors(len, pDst)) return error;

    const double step = twoPi * rFreq;
    const double end = step * len + phase;
    // Rounding can leave the result just outside [0, 2 pi). It then becomes 0, so that the next
    // call accepts the phase. For example, rFreq = 0.25, len = 5 and phase 0 end at 2.5 pi and
    // store pi / 2.
    const double reduced = end - twoPi * std::floor(end * (1 / twoPi));
    *pPhase = reduced >= 0 && reduced < twoPi ? reduced : 0;

    const double twiceCosine = 2 * std::cos(step);
    const F64x4 seeds = seedsFrom(magn * std::cos(phase), magn * std::cos(phase + step), twiceCosine);
    // Twice the cosine of the double step, by 2 cos(2x) = (2 cos x)^2 - 2.
    forEachCosine(seeds, twiceCosine * twiceCosine - 2, len, [=](ptrdiff_t k, double c) { storeOne(pDst + k, c); });
    return vogOk;
}

vogResult ownvogsWinBartlett_64f_I(double* pTaps, int len) {
    if (const vogResult error = checkWindow(pTaps, len)) return error;
    clearEnds(pTaps, len);
    // For 6 taps the step is 0.4, and the weights are 0, 0.4, 0.8, 0.8, 0.4, 0.
    const double step = 2.0 / (len - 1);
    double weight = step;
    for (int k = 1; k < len / 2; ++k, weight += step) weighBothSides(pTaps, len, k, weight);
    return vogOk;
}

vogResult ownvogsWinBlackman_64f_I(double* pTaps, int len) {
    if (len < 4) return vogErrBadSize;
    // This alpha brings the second tap and its mirror image to 0 as well as the two ends. For 7
    // taps it is -1/3, and at k = 1, where c = 0.25, the weight is 0.5 - 1/3 - 0.25 + 1/12 = 0.
    // With 3 taps the cosine would vanish, hence the stricter minimum.
    const double root = 0.5 / std::cos(std::numbers::pi / (len - 1));
    return ownvogsWinBlackmanAlpha_64f_I(pTaps, len, -(root * root));
}

vogResult ownvogsWinBlackmanAlpha_64f_I(double* pTaps, int len, double alpha) {
    if (const vogResult error = checkWindow(pTaps, len)) return error;
    if (len == 3) {
        clearEnds(pTaps, len);
        return vogOk;
    }
    // The second harmonic follows from the first, of which c is half.
    const double angle = twoPi / (len - 1);
    const double cosine = std::cos(angle);
    // Half the cosines of 0, 1, 2 and 3 times the angle, the last two by the double and triple
    // angle formulas.
    const F64x4 seeds{0.5, 0.5 * cosine, cosine * cosine - 0.5, (2 * (cosine * cosine) - 1.5) * cosine};
    forEachCosine(seeds, 2 * std::cos(angle + angle), len / 2, [=](ptrdiff_t k, double c) {
        weighBothSides(pTaps, len, k, (0.5 + alpha) - c - 4 * alpha * (c * c));
    });
    return vogOk;
}

// The ends keep a weight of 0.54 - 0.46 = 0.08, whereas the Hann window below brings them to 0.
vogResult ownvogsWinHamming_64f_I(double* pTaps, int len) { return raisedCosineWindow(pTaps, len, 0.54, 0.46); }
vogResult ownvogsWinHann_64f_I(double* pTaps, int len) { return raisedCosineWindow(pTaps, len, 0.5, 0.5); }

}  // namespace teskvog::TESKVOG_BUILD
