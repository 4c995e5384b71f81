/*
 * Pins down the full linear convolution in both its ways, the direct sums and the FFT. Random
 * operands go through `convolve`, whose guarded buffers have the exact sizes, and direct outputs
 * must match `directOutput` bit for bit, so a change in the order of addition fails here. Integer
 * operands on both sides of the thresholds are compared with convolutionOf. Other tests ask for
 * the same bits from teams of several sizes, and for errors on bad lengths.
 */
#include "tests/signal/dft/sums_witness.h"
#include "tests/support/settings.h"

namespace teskvog::test {
namespace {

std::vector<float> convolve(const std::vector<float>& a, const std::vector<float>& b, Placement placement = atEnd) {
    const Guarded first(a, placement);
    const Guarded second(b, placement);
    const Guarded<float> dst(a.size() + b.size() - 1, placement);
    EXPECT_EQ(Tesk_vogsConv_32f(first.data(), std::ssize(a), second.data(), std::ssize(b), dst.data()), vogOk);
    return dst.values();
}

// Output n of the direct way, one rounded term at a time. The terms are numbered from the one that is added first.
float directOutput(const std::vector<float>& x, const std::vector<float>& h, int n) {
    // x must be at least as long as h, as only then do the outputs with lh terms form the middle.
    const int lx = std::ssize(x), lh = std::ssize(h), m = lh - 1;
    const int lowestTap = std::max(0, n - lx + 1), highestTap = std::min(n, m);
    const int terms = highestTap - lowestTap + 1;
    const bool inMiddle = terms == lh, inTip = terms <= m % 8;
    // Sums begin at the lowest tap in the rising part and at the highest in the falling part,
    // except in the tips, where it is the other way round. The middle begins at the highest.
    const bool fromLowestTap = !inMiddle && (n < m) != inTip;
    // The middle has lx - m outputs, and those left over from blocks of four add term by term:
    // with 10 samples and 5 taps, outputs 8 and 9 of the middle's 4 to 9.
    const bool ungrouped = inMiddle && n >= lx - (lx - m) % 4;
    const int grouped = ungrouped ? 0 : inMiddle ? lh - lh % 4 : inTip ? 4 : terms + 3;
    float sum = 0;
    // A group may reach past the last term. Two terms are met at steps 0 and 2, as step 1 stands
    // for term 2, so the loop goes three steps further and skips the terms that do not exist.
    for (int step = 0; step < terms + 3; ++step) {
        constexpr int inGroup[] = {0, 2, 1, 3};
        const int term = step < grouped ? step - step % 4 + inGroup[step % 4] : step;
        const int tap = fromLowestTap ? lowestTap + term : highestTap - term;
        if (term < terms) sum += h[tap] * x[n - tap];
    }
    return sum;
}

TEST(Convolution, DirectSumsKeepTheirOrderOfAddition) {
    for (int lh = 1; lh <= 75; ++lh) {
        for (const int extra : {0, 1, 2, 3, 14, 62}) {
            SCOPED_TRACE(testing::Message() << lh + extra << " by " << lh);
            const auto x = randomValues<float>(lh + extra, 1);
            const auto h = randomValues<float>(lh, 2);
            std::vector<float> want;
            for (int n = 0; n < 2 * lh + extra - 1; ++n) want.push_back(directOutput(x, h, n));
            EXPECT_TRUE(sameBits(convolve(x, h, placements[lh % 4]), want));
            // The shorter operand serves as the taps whichever side it comes from, so swapping
            // gives the same bits. With equal lengths the roles would change, hence the condition.
            if (extra > 0) EXPECT_TRUE(sameBits(convolve(h, x, placements[(lh + 1) % 4]), want));
        }
    }
}

TEST(Convolution, AnInfiniteTapReachesOnlyItsOwnDirectOutputs) {
    std::vector<float> h(44, 1);
    h[20] = INFINITY;
    const auto y = convolve(std::vector<float>(50, 1), h);
    // Tap 20 meets the 50 samples in outputs 20 to 69 only.
    for (size_t n = 0; n < y.size(); ++n) EXPECT_EQ(std::isfinite(y[n]), n < 20 || n >= 70) << n;
}

TEST(Convolution, BothSidesOfEachThreshold) {
    // Lengths of 448 and 64 give 511 outputs and stay direct, while one sample more takes the FFT.
    // A shorter operand of 63 samples stays direct even against 1000.
    const std::tuple<int, int, Way> cases[] = {
        {448, 64, Way::direct},  {449, 64, Way::fft},   {256, 256, Way::direct}, {256, 257, Way::fft},
        {1000, 63, Way::direct}, {64, 1000, Way::fft},  {599, 200, Way::fft},    {600, 200, Way::fft},
        {4096, 100, Way::fft},   {4097, 128, Way::fft}, {129, 9000, Way::fft},   {3 * 193, 64, Way::fft}};
    const ScopedThreads threads(3);
    for (const auto& [len1, len2, way] : cases) {
        SCOPED_TRACE(testing::Message() << len1 << " by " << len2);
        const auto a = smallIntegers(len1, 1);
        const auto b = smallIntegers(len2, 2);
        const auto want = convolutionOf(a, b, 0, len1 + len2 - 1);
        for (const Placement placement : placements) {
            const Guarded first(a, placement);
            const Guarded second(b, placement);
            expectSums(want, way, placement, [&](float* dst) {
                return Tesk_vogsConv_32f(first.data(), std::ssize(a), second.data(), std::ssize(b), dst);
            });
        }
    }
}

TEST(Convolution, DoesNotDependOnTheTeam) {
    const auto x = randomValues<float>(5000, 1);
    const auto h = randomValues<float>(300, 2);
    const auto on = [&](int count) {
        const ScopedThreads threads(count);
        return convolve(x, h);
    };
    const auto alone = on(1);
    EXPECT_TRUE(sameBits(on(2), alone));
    EXPECT_TRUE(sameBits(on(7), alone));  // more threads than blocks

    const ScopedThreads threads(4);
#pragma omp parallel num_threads(2)
    EXPECT_TRUE(sameBits(convolve(x, h), alone));
}

TEST(Convolution, RefusesBadAndOversizedOperands) {
    const Guarded<float> operand(1);
    float* const p = operand.data();
    EXPECT_EQ(Tesk_vogsConv_32f(nullptr, 0, p, 1, p), vogErrNullPointer);
    EXPECT_EQ(Tesk_vogsConv_32f(p, 0, nullptr, 1, p), vogErrNullPointer);
    EXPECT_EQ(Tesk_vogsConv_32f(p, 0, p, 1, nullptr), vogErrNullPointer);
    EXPECT_EQ(Tesk_vogsConv_32f(p, 0, p, 1, p), vogErrBadSize);
    EXPECT_EQ(Tesk_vogsConv_32f(p, 1, p, -1, p), vogErrBadSize);
    EXPECT_EQ(Tesk_vogsConv_32f(p, INT_MAX, p, 2, p), vogErrBadSize);
    // The length of this result, 2^31 - 1, still fits an int, unlike that of the line before, so
    // it is the transform that is refused.
    EXPECT_EQ(Tesk_vogsConv_32f(p, 1 << 30, p, 1 << 30, p), vogErrTransformOrder);
    EXPECT_EQ(Tesk_vogsConv_32f(p, 1 << 30, p, (1 << 27) + 1, p), vogErrTransformOrder);
    EXPECT_TRUE(operand.untouched());
}

TEST(Convolution, SurvivesEachFailedAllocation) {
    const std::vector<float> x(5000);
    std::vector<float> y(2 * x.size());
    for (const int taps : {600, 4000}) {
        expectSurvivesEachFailedAllocation([&] { return Tesk_vogsConv_32f(x.data(), 5000, x.data(), taps, y.data()); });
    }
}

}  // namespace
}  // namespace teskvog::test
