/*
 * Fuzzes the Hilbert transform, convolutions and correlations, one chosen per trial. The helpers
 * draw lengths first and size the arrays from them. Only the Hilbert transform has a plan, which
 * is made, used and freed within its helper.
 */
#include <algorithm>
#include <climits>

#include "tests/fuzz/trial.h"

namespace teskvog::test {
namespace {

void hilbert(Trial& trial) {
    // Random lengths seldom have only small factors.
    int length = trial.oneIn(16) ? trial.oneOf({1 << 29, 1 << 30, (1 << 27) + 1, INT_MAX}) : trial.length(1500);
    // Multiplying stops once the length reaches 400, so a grown length is at most 399 * 19 = 7581.
    for (int more = trial.between(0, 5); more > 0 && length > 0 && length < 400; --more) length *= trial.between(2, 19);

    vogsHilbertPlan_32f32fc* plan = nullptr;
    const bool made = trial.note(Tesk_vogsHilbertInitAlloc_32f32fc(&plan, length, trial.usually(0, 2))) == vogOk;
    // A refused plan leads to empty arrays, but the transform and the free still run with the
    // pointer as init left it.
    const ptrdiff_t count = made ? length : 0;
    const float* src = trial.array<float>(count);
    // A complex output sample takes two floats.
    trial.note(Tesk_vogsHilbert_32f32fc(src, reinterpret_cast<vogComplex32f*>(trial.array<float>(2 * count)), plan));
    trial.note(Tesk_vogsHilbertFree_32f32fc(plan));
}

void convolve(Trial& trial) {
    const int len1 = trial.length(6000);
    // A long first signal gets a shorter range for the second, which limits the work of one trial.
    const int len2 = trial.length(len1 < 600 ? 6000 : 1200);
    const float* src1 = trial.array<float>(len1);
    const float* src2 = trial.array<float>(len2);
    // A full convolution has len1 + len2 - 1 outputs, for example 6 for lengths 4 and 3. The sum
    // is taken in 64 bits.
    trial.note(Tesk_vogsConv_32f(src1, len1, src2, len2, trial.array<float>(ptrdiff_t{len1} + len2 - 1)));
}

struct Shape {
    int len1, len2, dstLen, bias;
};

// Draws equal lengths with no bias, a bias of taps - 1, where all taps first overlap the signal,
// one of four fixed shapes, or an unrelated mixture.
Shape drawShape(Trial& trial) {
    const int taps = trial.length(1300);
    const int dstLen = trial.length(200);
    switch (trial.between(0, 3)) {
        case 0: return {dstLen, dstLen, dstLen, 0};
        case 1: return {taps, 1500, dstLen, std::max(taps, 0) - 1};
        case 2: return trial.oneOf<Shape>({{4, 45, 41, 4}, {16, 56, 40, 16}, {31, 70, 40, 30}, {31, 110, 80, 30}});
        default: return {taps, trial.length(300), dstLen, trial.usually(-100, 400)};
    }
}

void convolveBiased(Trial& trial) {
    const auto [len1, len2, dstLen, bias] = drawShape(trial);
    const float* taps = trial.array<float>(len1);
    const auto signal = reinterpret_cast<uintptr_t>(trial.array<float>(len2));
    // The call gets a pointer `bias` elements from the array's start. Integer arithmetic is used
    // because that place may lie outside the array, and a null array stays null.
    const auto* src2 = reinterpret_cast<const float*>(signal ? signal + bias * sizeof(float) : 0);
    trial.note(Tesk_vogsConvBiased_32f(taps, len1, src2, len2, trial.array<float>(dstLen), dstLen, bias));
}

void convolveCyclically(Trial& trial) {
    trial.note(Tesk_vogsConvCyclic8x8_32f(trial.array<float>(8), trial.array<float>(8), trial.array<float>(8)));
}

void crossCorrelate(Trial& trial) {
    const bool longEnoughForFft = trial.oneIn(3);
    // One trial in three draws all three lengths from 384 upwards.
    const auto length = [&](int longest) { return longEnoughForFft ? trial.between(384, longest) : trial.length(600); };
    const int len1 = length(3000);
    const int len2 = length(3000);
    const int dstLen = length(6000);
    // The signals overlap for lags from -(len1 - 1) to len2 - 1. Going 20 beyond either end also
    // gives outputs that have no terms. std::max covers negative lengths.
    const int lowLag = trial.usually(-std::max(len1, 0) - 20, trial.oneIn(2) ? 0 : std::max(len2, 0) + 20);
    const float* src1 = trial.array<float>(len1);
    const float* src2 = trial.array<float>(len2);
    trial.note(Tesk_vogsCrossCorr_32f(src1, len1, src2, len2, trial.array<float>(dstLen), dstLen, lowLag));
}

void autocorrelate(Trial& trial) {
    const int srcLen = trial.length(2500);
    // The output may be longer than the signal, which asks for lags at which nothing overlaps.
    const int dstLen = trial.length(5000);
    trial.note(Tesk_vogsAutoCorr_32f(trial.array<float>(srcLen), srcLen, trial.array<float>(dstLen), dstLen));
}

}  // namespace

void exercise(Trial& trial) {
    trial.oneOf({hilbert, convolve, convolveBiased, convolveCyclically, crossCorrelate, autocorrelate})(trial);
}

}  // namespace teskvog::test
