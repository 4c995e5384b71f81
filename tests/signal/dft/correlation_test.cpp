/*
 * Checks cross-correlation and autocorrelation over chosen windows of lags. Guarded integer
 * operands go to the call, and expectSums compares the result with correlationOf and names the way
 * that should be taken, direct or FFT. slopeSum and flatSum restate the order of addition of the
 * direct way, for the sloping and the flat lags, and their results joined in lag order must match
 * bit for bit. The rest covers refused operands, lags at the limits of int, and allocations that
 * fail one at a time.
 */
#include "tests/signal/dft/sums_witness.h"

namespace teskvog::test {
namespace {

// Output k belongs to lag lowLag + k and sums a[i] * b[i + lag], so only lags from 1 - len1 to
// len2 - 1 can differ from 0.
void expectCrossCorrelation(int len1, int len2, int lowLag, int dstLen, Way way, Placement placement = atEnd) {
    SCOPED_TRACE(testing::Message() << len1 << " by " << len2 << ", " << dstLen << " lags from " << lowLag);
    const Guarded a(smallIntegers(len1, 1), placement);
    const Guarded b(smallIntegers(len2, 2), placement);
    expectSums(correlationOf(a.values(), b.values(), lowLag, dstLen), way, placement,
               [&](float* dst) { return Tesk_vogsCrossCorr_32f(a.data(), len1, b.data(), len2, dst, dstLen, lowLag); });
}

TEST(CrossCorrelation, DirectSumsOverAnyWindow) {
    Random random(1);
    for (int trial = 0; trial < 1500; ++trial) {
        const int len1 = random.between(1, trial % 3 ? 90 : 5);
        const int len2 = random.between(1, trial % 5 ? 90 : 5);
        // The window may start before the first lag that has terms and may end after the last one.
        const int lowLag = random.between(-len1 - 5, len2 + 2);
        expectCrossCorrelation(len1, len2, lowLag, random.between(1, len1 + len2 + 8), Way::direct,
                               placements[trial % 4]);
    }
    // INT_MIN has no negation in an int, and INT_MAX - 2 plus 8 overflows one, yet the outputs
    // must simply be 0.
    for (const int lowLag : {INT_MIN, INT_MIN + 1, INT_MAX - 2, INT_MAX}) {
        for (const int len1 : {1, 7}) expectCrossCorrelation(len1, 5, lowLag, 9, Way::direct);
    }
}

TEST(CrossCorrelation, BothSidesOfEachThreshold) {
    expectCrossCorrelation(500, 500, -100, 383, Way::direct);
    expectCrossCorrelation(500, 500, -100, 384, Way::fft);
    // The first lag with terms is -499, so the 101 lags from -600 on are 0 and 383 remain, as many
    // as in the direct case above.
    expectCrossCorrelation(500, 500, -600, 101 + 383, Way::direct);  // the zeros do not count
    for (const Placement placement : placements) {
        for (const int longer : {1199, 1200, 6000}) {
            // Three lags without terms lie on each side of the longer + 399 that have some. In the
            // call below it is one on each side.
            expectCrossCorrelation(400, longer, -402, longer + 405, Way::fft, placement);
            expectCrossCorrelation(longer, 400, -longer, longer + 401, Way::fft, placement);
        }
    }
    // Blocks serve a window that skips at most as many lags as the shorter operand has samples.
    for (const int skipped : {512, 513}) expectCrossCorrelation(512, 5000, skipped - 511, 4000, Way::fft);
    // Here the first blocks lie wholly before the window.
    expectCrossCorrelation(20000, 1024, -19990, 7600, Way::fft);
}

// Partial sum r takes the samples whose index, counted from the lag with the most terms, is r mod 4.
float slopeSum(const float* a, const float* b, int len, int j) {
    float partial[4] = {};
    // i, not i - j, picks the partial sum: for j = 2 the first product, a[2] * b[0], goes to
    // partial[2].
    for (int i = j; i < len; ++i) partial[i % 4] += a[i] * b[i - j];
    return (partial[0] + partial[1]) + (partial[2] + partial[3]);
}

float flatSum(const float* a, const float* b, int len, bool grouped) {
    const auto t = [=](int k) { return a[k] * b[k]; };
    float sum = 0;
    int k = 0;
    // Terms 0 and 2 of a group come before 1 and 3. Of 31 terms, 28 go this way and the last 3 one
    // at a time.
    for (; grouped && k + 4 <= len; k += 4) sum = (sum + (t(k) + t(k + 2))) + (t(k + 1) + t(k + 3));
    for (; k < len; ++k) sum += t(k);
    return sum;
}

TEST(CrossCorrelation, DirectSumsKeepTheirOrderOfAddition) {
    constexpr int shorter = 31, longer = 88, flatLags = longer - shorter;
    const auto a = randomValues<float>(shorter, 1);
    const auto b = randomValues<float>(longer, 2);
    const Guarded<float> dst(shorter + longer - 1, atStart);
    Tesk_vogsCrossCorr_32f(a.data(), shorter, b.data(), longer, dst.data(), std::ssize(dst), 1 - shorter);

    // The flat lags begin 2 floats before a 16-byte boundary, and 48 of the other 55 go in blocks.
    std::vector<float> want;
    // Lags -30 to -1. The fullest of them, lag -1, pairs a[1] with b[0], hence the start at a[1].
    for (int j = shorter - 2; j >= 0; --j) want.push_back(slopeSum(&a[1], b.data(), shorter - 1, j));
    for (int j = 0; j < flatLags; ++j) want.push_back(flatSum(&b[j], a.data(), shorter, j >= 2 && j < 50));
    // Lag 57 has all 31 terms too, but counts as the first of the falling slope.
    for (int j = 0; j < shorter; ++j) want.push_back(slopeSum(&b[flatLags], a.data(), shorter, j));
    EXPECT_TRUE(sameBits(dst.values(), want));
}

TEST(Autocorrelation, BothSidesOfTheThreshold) {
    // The smaller of the two lengths decides: 855 stays direct, 856 takes the FFT.
    const std::tuple<int, int, Way> cases[] = {{1, 3, Way::direct},      {45, 50, Way::direct}, {855, 900, Way::direct},
                                               {2000, 855, Way::direct}, {856, 900, Way::fft},  {1024, 1024, Way::fft},
                                               {1025, 856, Way::fft}};
    for (const auto& [srcLen, dstLen, way] : cases) {
        SCOPED_TRACE(testing::Message() << dstLen << " lags of " << srcLen);
        const auto x = smallIntegers(srcLen, 1);
        const auto want = correlationOf(x, x, 0, dstLen);
        for (const Placement placement : placements) {
            const Guarded src(x, placement);
            expectSums(want, way, placement, [&](float* dst) {
                return Tesk_vogsAutoCorr_32f(src.data(), std::ssize(x), dst, std::ssize(want));
            });
        }
    }
}

TEST(Correlation, RefusesBadAndOversizedOperands) {
    const Guarded<float> operand(1);
    float* const p = operand.data();
    EXPECT_EQ(Tesk_vogsCrossCorr_32f(nullptr, 0, p, 1, p, 1, 0), vogErrNullPointer);
    EXPECT_EQ(Tesk_vogsCrossCorr_32f(p, 1, nullptr, 0, p, 1, 0), vogErrNullPointer);
    EXPECT_EQ(Tesk_vogsCrossCorr_32f(p, 1, p, 1, nullptr, 0, 0), vogErrNullPointer);
    EXPECT_EQ(Tesk_vogsCrossCorr_32f(p, 0, p, 1, p, 1, 0), vogErrBadSize);
    EXPECT_EQ(Tesk_vogsCrossCorr_32f(p, 1, p, 0, p, 1, 0), vogErrBadSize);
    EXPECT_EQ(Tesk_vogsCrossCorr_32f(p, 1, p, 1, p, 0, 0), vogErrBadSize);
    EXPECT_EQ(Tesk_vogsCrossCorr_32f(p, INT_MAX, p, INT_MAX, p, 1000, 0), vogErrTransformOrder);
    EXPECT_EQ(Tesk_vogsCrossCorr_32f(p, 1 << 29, p, INT_MAX, p, 2000, 0), vogErrTransformOrder);

    EXPECT_EQ(Tesk_vogsAutoCorr_32f(nullptr, 0, p, 1), vogErrNullPointer);
    EXPECT_EQ(Tesk_vogsAutoCorr_32f(p, 1, nullptr, 0), vogErrNullPointer);
    EXPECT_EQ(Tesk_vogsAutoCorr_32f(p, 0, p, 1), vogErrBadSize);
    EXPECT_EQ(Tesk_vogsAutoCorr_32f(p, 1, p, 0), vogErrBadSize);
    for (const int srcLen : {(1 << 28) + 1, 1 << 30, INT_MAX}) {
        EXPECT_EQ(Tesk_vogsAutoCorr_32f(p, srcLen, p, INT_MAX), vogErrTransformOrder);
    }
    EXPECT_TRUE(operand.untouched());
}

// The last lags of the longest operands read only a few samples at their ends.
TEST(CrossCorrelation, ExtremeLagsOfTheLongestOperands) {
    const Guarded first(std::vector<float>{2, 3}, atEnd);
    const Guarded last(std::vector<float>{5, 7}, atStart);
    // Moves the pointer back so that indices INT_MAX - 2 and INT_MAX - 1 fall on the two samples
    // that exist.
    const float* longest = last.data() - (INT_MAX - 2);
    // 2 * 5 + 3 * 7 is 31, then 2 * 7 is 14, then comes a lag past the end. The second call swaps
    // the operands and so mirrors these.
    expectSums({31, 14, 0}, Way::direct, atEnd, [&](float* dst) {
        return Tesk_vogsCrossCorr_32f(first.data(), INT_MAX, longest, INT_MAX, dst, 3, INT_MAX - 2);
    });
    expectSums({0, 0, 14, 31}, Way::direct, atEnd, [&](float* dst) {
        return Tesk_vogsCrossCorr_32f(longest, INT_MAX, first.data(), INT_MAX, dst, 4, INT_MIN);
    });
}

// GoogleTest skips a test with this prefix unless asked to run disabled tests too.
TEST(Correlation, DISABLED_RefusesAWorkAreaOfTwoGibibytes) {
    const Guarded<float> operand(1);
    float* const p = operand.data();
    EXPECT_EQ(Tesk_vogsCrossCorr_32f(p, 1 << 27, p, 1 << 27, p, 1000, 0), vogErrNoMemory);
    EXPECT_EQ(Tesk_vogsAutoCorr_32f(p, (1 << 27) + 1, p, 1000), vogErrNoMemory);
}

// The one allocation that may fail without harm is the FFT's buffer, as each transform can take its own.
template <class Call>
void expectSurvivesFailures(size_t dstLen, Call call) {
    std::vector<float> want(dstLen);
    // Counts the allocations of a run that succeeds. The lambda ends this watch before the loop
    // below starts its own.
    const int requests = [&] {
        const AllocationWatch watch;
        EXPECT_EQ(call(want.data()), vogOk);
        return watch.requests();
    }();
    for (int failing = 1; failing <= requests; ++failing) {
        const Guarded<float> dst(dstLen);
        const AllocationWatch watch(failing);
        // The buffer is the last request but one. With 3 requests, failures 1 and 3 must give
        // vogErrNoMemory and leave dst untouched, while failure 2 must still give the same bits.
        const bool isBuffer = failing == requests - 1;
        EXPECT_EQ(call(dst.data()), isBuffer ? vogOk : vogErrNoMemory) << failing;
        EXPECT_TRUE(isBuffer ? sameBits(dst.values(), want) : testing::AssertionResult(dst.untouched())) << failing;
    }
}

TEST(Correlation, SurvivesEachFailedAllocation) {
    const auto x = randomValues<float>(3000);
    for (const int len1 : {500, 2000}) {
        expectSurvivesFailures(
            3000, [&](float* dst) { return Tesk_vogsCrossCorr_32f(x.data(), len1, x.data(), 3000, dst, 3000, 0); });
    }
    expectSurvivesFailures(4000, [&](float* dst) { return Tesk_vogsAutoCorr_32f(x.data(), 3000, dst, 4000); });
}

}  // namespace
}  // namespace teskvog::test
