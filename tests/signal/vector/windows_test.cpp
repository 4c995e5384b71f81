/*
 * Checks the in-place window routines against their formulas, evaluated in double at positions
 * spread evenly from 0 to 1. expectWindow() runs each routine through windowed() on random values,
 * then on a constant vector to expose the weights, and finally with arguments that must be
 * refused. Separate tests fix the exact results at the ends and the accuracy in a very long
 * vector.
 */
#include <numbers>

#include "tests/signal/vector/elementwise_check.h"

namespace teskvog::test {
namespace {

// The weights at a position from 0 to 1.
double turn(double position) { return std::cos(2 * std::numbers::pi * position); }
double bartlett(double position) { return 1 - std::fabs(2 * position - 1); }
double hann(double position) { return 0.5 - 0.5 * turn(position); }
double hamming(double position) { return 0.54 - 0.46 * turn(position); }
double blackman(double position) { return 0.42 - 0.5 * turn(position) + 0.08 * turn(2 * position); }

template <class T>
std::vector<T> windowed(vogResult (*routine)(T*, int), const std::vector<T>& values, Placement placement = atEnd) {
    const Guarded x(values, placement);
    EXPECT_EQ(routine(x.data(), static_cast<int>(values.size())), vogOk);
    return x.values();
}

template <class T>
void expectWindow(vogResult (*routine)(T*, int), double (*weight)(double), double tolerance) {
    forEachLengthAndPlacement([&](int extra, Placement placement) {
        // A length of 2 is refused, so the lengths tried start above it.
        const int len = extra + 2;
        const auto values = randomValues<T>(len, len);
        std::vector<double> want(len);
        for (int n = 0; n < len; ++n) want[n] = values[n] * weight(double(n) / (len - 1));
        const auto got = windowed(routine, values, placement);
        EXPECT_TRUE(within(got, want, tolerance));
        // An odd length has a middle at position 0.5, where all four formulas give 1, so that
        // value must come through unchanged.
        EXPECT_TRUE(len % 2 == 0 || got[len / 2] == values[len / 2]);

        const auto weights = windowed(routine, std::vector<T>(len, 30000));
        EXPECT_TRUE(sameBits(weights, {weights.rbegin(), weights.rend()}));
    });
    const Guarded<T> tooShort(2);
    EXPECT_EQ(routine(nullptr, 2), vogErrNullPointer);
    EXPECT_EQ(routine(tooShort.data(), 2), vogErrBadSize);
    EXPECT_TRUE(tooShort.untouched());
}

TEST(Windows, FollowTheirFormulasAndAreSymmetric) {
    expectWindow(Tesk_vogsWinBartlett_32f_I, bartlett, 2e-7);
    expectWindow(Tesk_vogsWinHann_32f_I, hann, 2e-7);
    expectWindow(Tesk_vogsWinHamming_32f_I, hamming, 2e-7);
    expectWindow(Tesk_vogsWinBlackmanStd_32f_I, blackman, 2e-7);
    expectWindow(Tesk_vogsWinHamming_16s_I, hamming, 1);
}

TEST(Windows, Ends) {
    for (const auto routine : {Tesk_vogsWinBartlett_32f_I, Tesk_vogsWinHann_32f_I, Tesk_vogsWinBlackmanStd_32f_I}) {
        // With three values the ends must be plain 0. Multiplying by a zero weight would give NaN
        // for INFINITY and -0 for -9.
        EXPECT_TRUE(sameBits(windowed(routine, {INFINITY, 7, -9}), {0, 7, 0}));
    }
    EXPECT_TRUE(sameBits(windowed(Tesk_vogsWinHann_32f_I, {-1, 0, 0, 1}), {-0.0F, 0, 0, 0}));
    // The ends are cut towards zero, 99 * 0.08 = 7.92 to 7, while the inner values are rounded,
    // 101 * 0.77 = 77.77 to 78.
    EXPECT_TRUE(sameBits(windowed(Tesk_vogsWinHamming_16s_I, {99, 101, -101, -99}), {7, 78, -78, -7}));
}

TEST(Windows, BartlettDoesNotDrift) {
    constexpr int len = 10'000'000;
    const auto weights = windowed(Tesk_vogsWinBartlett_32f_I, std::vector<float>(len, 1));
    // The true weight here is 1 - 1e-7. A float step added five million times could stray much
    // further than the tolerance.
    EXPECT_NEAR(weights[len / 2], 1, 3e-7);
}

}  // namespace
}  // namespace teskvog::test
