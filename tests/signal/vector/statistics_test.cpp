/*
 * Checks the routines that reduce a vector to one or two numbers, and the sliding sum, against
 * plain models. Most calls go through reduced(), which puts the input and the result in guarded
 * buffers, requires vogOk and returns the stored result. Integer sums and means are compared
 * exactly with the long double scaling model or with worked cases, and floating-point moments
 * within a tolerance. Some tests pin down behaviour that a tolerance would hide: which of several
 * equal extrema is reported, the order of additions and the rounding of running sums. The last
 * test covers refused arguments and requires that the result stays unwritten.
 */
#include <climits>
#include <numeric>

#include "tests/signal/vector/elementwise_check.h"
#include "tests/signal/vector/scaled_model.h"

namespace teskvog::test {
namespace {

// What routine(src, len, &result, options...) stores.
template <class T, class Result, class... Option>
Result reduced(vogResult (*routine)(const T*, int, Result*, Option...), const std::vector<T>& values,
               Placement placement = atEnd, std::type_identity_t<Option>... options) {
    // Option is deduced from the routine alone, so a caller can pass nullptr or a plain int and
    // have it converted to the parameter's type.
    const Guarded src(values, placement);
    const Guarded<Result> result(1, placement);
    EXPECT_EQ(routine(src.data(), static_cast<int>(values.size()), result.data(), options...), vogOk);
    return result.values()[0];
}

// The start value 0.0L sets the type of the running sum. Integer sums of the sizes used here are
// exact in it.
template <class T>
long double sumOf(const std::vector<T>& values) {
    return std::accumulate(values.begin(), values.end(), 0.0L);
}

// The minimum comes back through the ordinary result and the maximum through the extra pointer.
template <class T, class Routine>
void expectBothExtrema(Routine routine, int len, Placement placement) {
    const auto values = randomValues<T>(len, len);
    T max{};
    EXPECT_EQ(reduced(routine, values, placement, &max), std::ranges::min(values));
    EXPECT_EQ(max, std::ranges::max(values));
}

TEST(Extrema, OfEveryType) {
    forEachLengthAndPlacement([](int len, Placement placement) {
        const auto words = randomValues<int16_t>(len, len);
        // With only negative values a maximum that started from 0 would wrongly give 0, and
        // likewise a minimum over only positive ones.
        const auto negative = randomBetween<float>(len, -9, -1, len);
        const auto positive = randomBetween<float>(len, 1, 9, len);
        const auto doubles = randomValues<double>(len, len);
        EXPECT_EQ(reduced(Tesk_vogsMax_16s, words, placement), std::ranges::max(words));
        EXPECT_EQ(reduced(Tesk_vogsMin_16s, words, placement), std::ranges::min(words));
        EXPECT_EQ(reduced(Tesk_vogsMax_32f, negative, placement), std::ranges::max(negative));
        EXPECT_EQ(reduced(Tesk_vogsMin_32f, positive, placement), std::ranges::min(positive));
        EXPECT_EQ(reduced(Tesk_vogsMax_64f, doubles, placement), std::ranges::max(doubles));
        // The index pointer may be null, and the extremum must still be stored.
        EXPECT_EQ(reduced(Tesk_vogsMaxIndx_32f, negative, placement, nullptr), std::ranges::max(negative));
        EXPECT_EQ(reduced(Tesk_vogsMinIndx_32f, positive, placement, nullptr), std::ranges::min(positive));
        expectBothExtrema<int16_t>(Tesk_vogsMinMax_16s, len, placement);
        expectBothExtrema<uint16_t>(Tesk_vogsMinMax_16u, len, placement);
        expectBothExtrema<float>(Tesk_vogsMinMax_32f, len, placement);
    });
}

TEST(Extrema, TheFirstOccurrenceIsFoundWhereverItLies) {
    for (const int len : {5, 1030}) {
        for (int place = 0; place < len; ++place) {
            for (const float peak : {2.0F, -2.0F}) {
                auto values = randomValues<float>(len);
                // A NaN after the first element must be passed over. When place is 3 the peak
                // overwrites it.
                values[3] = NAN;
                // Later copies of the peak must not win. In 1030 values with place 100 they lie at
                // 401, 702 and 1003, and the index must still be 100.
                for (int i = place; i < len; i += 301) values[i] = peak;
                int index = -1;
                ASSERT_EQ(reduced(peak > 0 ? Tesk_vogsMaxIndx_32f : Tesk_vogsMinIndx_32f, values, atEnd, &index), peak);
                ASSERT_EQ(index, place);
            }
        }
    }
    int index = -1;
    // No element exceeds -INFINITY, so a search that starts there and waits for something greater
    // would leave the index unset.
    EXPECT_EQ(reduced(Tesk_vogsMaxIndx_32f, std::vector(3, -INFINITY), atEnd, &index), -INFINITY);
    EXPECT_EQ(index, 0);
    // A NaN in first place is different from one further on: it stays the result, with index 0.
    EXPECT_TRUE(std::isnan(reduced(Tesk_vogsMinIndx_32f, {NAN, 1, 2}, atEnd, &index)));
    EXPECT_EQ(index, 0);
}

TEST(IntegerSums, AreScaledRoundedAndSaturated) {
    const auto check = [](const std::vector<int16_t>& values, Placement placement) {
        const long double sum = sumOf(values);
        // A factor f multiplies by 2^-f, so 9 divides by 512 and -3 multiplies by 8. INT_MIN
        // cannot be negated as an int, which is why the model clamps the factor before changing
        // its sign.
        for (const int f : {0, 1, 9, -3, -20, 2000, -2000, INT_MIN, INT_MAX}) {
            EXPECT_EQ(reduced(Tesk_vogsSum_16s32s_Sfs, values, placement, f), scaledTo<int32_t>(sum, f)) << f;
            EXPECT_EQ(reduced(Tesk_vogsMean_16s_Sfs, values, placement, f), scaledTo<int16_t>(sum / values.size(), f))
                << f;
        }
    };
    forEachLengthAndPlacement(
        [&](int len, Placement placement) { check(awkwardValues<int16_t>(len, len), placement); });
    // The sum 5 with factor 1 and the mean 2.5 with factor 0 are both ties, and both round to the
    // even 2.
    check({1, 4}, atEnd);
    // A sum of 0 must stay 0 even under the factors that saturate everything else.
    check({5, -5}, atEnd);
    // 65539 is the shortest length at which this sum, 2147516413, passes INT_MAX. Factor 0 must
    // saturate it, while the mean is still exactly 32767.
    check(std::vector<int16_t>(65539, 32767), atEnd);
    check(std::vector<int16_t>(300001, -32768), atEnd);
}

TEST(IntegerSums, MeanOf32BitValues) {
    forEachLengthAndPlacement([](int len, Placement placement) {
        const auto values = awkwardValues<int32_t>(len, len);
        EXPECT_EQ(reduced(Tesk_vogsMean_32s_Sfs, values, placement, 0), scaledTo<int32_t>(sumOf(values) / len, 0));
    });
    const auto sparse = [](int len, int32_t sum) {
        std::vector<int32_t> values(len);
        values[0] = sum;
        return values;
    };
    // With a positive factor the mean is rounded before it is scaled and then once more. With a
    // negative one its fraction survives until the multiplication: {1, 2} with -1 gives 1.5 * 2 =
    // 3, and sparse(3, -1) with -32 gives -2^32 / 3 = -1431655765.33, rounded to -1431655765. In
    // the last case the sum times 2^32 is far beyond 64 bits and must saturate.
    const struct {
        std::vector<int32_t> values;
        int factor;
        int32_t mean;
    } cases[] = {
        {{-1, -4}, 0, -2},
        {{5, 6, 5}, 1, 2},  // 5.33 is rounded to 5 first, which then ties
        {{INT_MIN}, 31, -1},
        {{INT_MIN}, 32, 0},
        {{INT_MAX}, INT_MAX, 0},
        {{1, 2}, -1, 3},
        {{INT_MAX, 2, 0, 0}, -1, 1 << 30},  // a sum beyond 32 bits is divided first
        {{INT_MAX, 2, 0}, -31, INT_MAX},
        {{1, -1}, INT_MIN, 0},
        {{-1, 0}, INT_MIN, INT_MIN},
        {sparse(3, -1), -32, -1431655765},
        {sparse(1000, 1), -40, 1099511628},
        {std::vector<int32_t>(300001, -1), 0, -1},
        {std::vector<int32_t>(300001, INT_MIN), -32, INT_MIN},
    };
    for (const auto& [values, factor, mean] : cases) {
        EXPECT_EQ(reduced(Tesk_vogsMean_32s_Sfs, values, atEnd, factor), mean) << values[0] << ", factor " << factor;
    }
}

TEST(Moments, AgreeWithTheDefinitions) {
    const auto check = [](int len, Placement placement) {
        // The deviation divides by the count less one, so there is one value more than len, and
        // len itself is the divisor below.
        const auto values = randomBetween<float>(len + 1, -1, 3, len);
        const long double mean = sumOf(values) / values.size();
        long double squares = 0;
        for (const float x : values) squares += (x - mean) * (x - mean);
        for (const vogHint hint : {0, 1, 7}) {
            const double tolerance = hint == vogHintSpeed ? 2e-6 : 2e-7;
            EXPECT_NEAR(reduced(Tesk_vogsMean_32f, values, placement, hint), mean, tolerance);
            EXPECT_NEAR(reduced(Tesk_vogsStdDev_32f, values, placement, hint), std::sqrt(squares / len), tolerance);
        }
        // The same floats widened to double have the same mean, so the tighter tolerance can be
        // applied to it.
        EXPECT_NEAR(reduced(Tesk_vogsMean_64f, {values.begin(), values.end()}, placement), mean, 1e-14);
    };
    forEachLengthAndPlacement(check);
    for (const Placement placement : placements) check(2 * 8192 + 61, placement);
    EXPECT_EQ(reduced(Tesk_vogsStdDev_32f, {2, 2, 2}, atEnd, vogHintDefault), 0);
    EXPECT_EQ(reduced(Tesk_vogsStdDev_32f, {1, NAN, 3}, atEnd, vogHintSpeed), 0);
}

// The one pass leaves (mean / deviation)^2 times the rounding error of the squares' sum in the variance. In double
// precision that is still small at a ratio of 10^4; in the single precision of vogHintSpeed it is all there is. There
// the variance stays within 4.8e-5 * Q / (n - 1), and one value repeated, whose deviation is 0 but whose roundings all
// lean the same way, comes to nearly a quarter of that.
TEST(Moments, ALargeMeanCostsTheFastSumsTheirDeviation) {
    for (const int len : {10000, 100000}) {
        // Values spread evenly over 1.7 to either side have a deviation near 1.7 / sqrt(3) = 0.98,
        // which makes the ratio to the mean about 10^4.
        const auto values = randomBetween<float>(len, 1e4F - 1.7F, 1e4F + 1.7F, len);
        const long double mean = sumOf(values) / len;
        long double squares = 0;
        for (const float x : values) squares += (x - mean) * (x - mean);
        const double deviation = std::sqrt(squares / (len - 1));
        EXPECT_NEAR(reduced(Tesk_vogsStdDev_32f, values, atEnd, vogHintDefault), deviation, 1e-5 * deviation) << len;
        // This demands the error: the fast result must miss by more than 0.5, about half the
        // deviation itself. A more exact fast sum would fail here.
        EXPECT_GT(std::abs(reduced(Tesk_vogsStdDev_32f, values, atEnd, vogHintSpeed) - deviation), 0.5) << len;
    }
    const std::vector<float> repeated(1'000'000, 0x1.d642feP0F);
    const double len = repeated.size();
    // Here Q is the sum of the squares, len * x^2. The bound comes to about 1.62e-4, so the
    // spurious deviation must lie between about 0.0052 and 0.0127, although the true one is 0.
    const double bound = 4.8e-5 * repeated[0] * repeated[0] * len / (len - 1);
    const double spurious = reduced(Tesk_vogsStdDev_32f, repeated, atEnd, vogHintSpeed);
    EXPECT_LE(spurious * spurious, bound);
    EXPECT_GT(spurious * spurious, bound / 6);
}

// A 1 is lost if it meets a huge value before that has cancelled, and that shows which elements share a lane.
TEST(Moments, KeepTheirOrderOfAdditions) {
    // The element at `one` equals len, so the mean is 1 if it survives and 0 if it was absorbed by
    // the huge value.
    const auto withCancellingPair = [](auto huge, int len, int one, int opposite) {
        std::vector<decltype(huge)> values(len);
        values[0] = huge;
        values[opposite] = -huge;
        values[one] = static_cast<decltype(huge)>(len);
        return values;
    };
    const auto mean32 = [&](int one, int opposite, vogHint hint, Placement placement = atStart) {
        return reduced(Tesk_vogsMean_32f, withCancellingPair(1e30F, 64, one, opposite), placement, hint);
    };
    const auto mean64 = [&](int one, int opposite, Placement placement = atStart) {
        return reduced(Tesk_vogsMean_64f, withCancellingPair(1e30, 32, one, opposite), placement);
    };
    // By default element 8 is added to the lane of element 0 and is lost before 16 cancels it,
    // while 4 lies in another lane and survives.
    EXPECT_EQ(mean32(4, 8, vogHintDefault), 1);
    EXPECT_EQ(mean32(8, 16, vogHintDefault), 0);
    EXPECT_EQ(mean32(1, 2, vogHintDefault), 1);
    // The fast sum has wider strides: 8 now survives, and 16 is the one that falls into the lane
    // of element 0.
    EXPECT_EQ(mean32(8, 16, vogHintSpeed), 1);
    EXPECT_EQ(mean32(16, 24, vogHintSpeed), 0);
    EXPECT_EQ(mean32(1, 2, vogHintSpeed), 0);
    // The same pair as above gives the other answer at another placement, so the fast order
    // depends on where the vector lies. The expectations hold only for the placements given.
    EXPECT_EQ(mean32(8, 16, vogHintSpeed, {Placement::start, 1}), 0);
    EXPECT_EQ(mean64(4, 8), 1);
    EXPECT_EQ(mean64(8, 12), 0);
    EXPECT_EQ(mean64(1, 3, {Placement::start, 8}), 0);
    EXPECT_EQ(mean64(4, 19, {Placement::start, 8}), 1);
}

TEST(SlidingSum, RunsInSinglePrecision) {
    forEachLengthAndPlacement([](int len, Placement placement) {
        for (const int window : {1, 15, 37, 348, 349, 1000}) {
            // The longest window starts below 2^24, where the first sum is exact, and then grows past it.
            auto values = randomBetween<int16_t>(len + window - 1, 0, 32767, len);
            if (window == 1000) std::fill(values.begin() + window - 1, values.end(), 32767);
            std::vector<float> want{std::accumulate(values.begin(), values.begin() + window, 0.0F)};
            // Up to 2^24 whole numbers add exactly in any order. Beyond that the first sum would
            // depend on the order of its additions, so such a draw is skipped.
            if (want[0] > 0x1p24F) continue;
            // The difference is taken in int and rounded only when added. The rounding errors
            // carry on from sum to sum, and the routine must reproduce them bit for bit.
            for (int i = 1; i < len; ++i) want.push_back(want.back() + float(values[i + window - 1] - values[i - 1]));
            const Guarded src(values, placement);
            const Guarded<float> dst(len, placement);
            EXPECT_EQ(Tesk_vogsSumWindow_16s32f(src.data(), dst.data(), len, window), vogOk);
            EXPECT_TRUE(sameBits(dst.values(), want)) << "window " << window;
        }
    });
}

TEST(ZeroCrossing, CountsByEachDefinition) {
    forEachLengthAndPlacement([](int len, Placement placement) {
        const auto x = awkwardValues<float>(len, len);
        const auto sign = [](float value) { return (value > 0) - (value < 0); };
        // The type passed to the routine is also the index into this array. For 1, 0, 1 the
        // product and the sign bit count nothing, but the sign change counts a half on the way to
        // zero and a half on the way back, 1 in all.
        float want[3] = {};
        for (int i = 1; i < len; ++i) {
            want[vogZeroCrossProduct] += x[i - 1] * x[i] < 0;
            want[vogZeroCrossSignBit] += std::signbit(x[i - 1]) != std::signbit(x[i]);
            want[vogZeroCrossSignChange] += std::abs(sign(x[i]) - sign(x[i - 1])) / 2.0F;
        }
        for (const int type : {0, 1, 2}) EXPECT_EQ(reduced(Tesk_vogsZeroCrossing_32f, x, placement, type), want[type]);
    });
}

// Disabled because the vector takes more than 4 GiB. The signs alternate, so there are 2^30 + 128
// crossings, and their sign differences of 2 add up to 2^31 + 256, more than an int holds. Floats
// at 2^30 are 128 apart, so the expected count is exact.
TEST(ZeroCrossing, DISABLED_CountsBeyond32Bits) {
    std::vector<float> x((1 << 30) + 129, 1);
    for (size_t i = 0; i < x.size(); i += 2) x[i] = -1;
    float count = 0;
    Tesk_vogsZeroCrossing_32f(x.data(), static_cast<int>(x.size()), &count, vogZeroCrossSignChange);
    EXPECT_EQ(count, 0x1p30F + 128);
}

// Moves the length behind the result pointer, the order in which the shared checks for two vectors
// pass their arguments.
template <class T, class Result, class... Option>
void expectChecksReduction(vogResult (*routine)(const T*, int, Result*, Option...),
                           std::type_identity_t<Option>... options) {
    expectChecksTwoVectors<T, Result>(
        [=](const T* src, Result* result, int len) { return routine(src, len, result, options...); });
}

TEST(Statistics, ArgumentsAreCheckedInOrder) {
    const int16_t words[1] = {};
    const float floats[1] = {};
    const Guarded<float> result(1);
    int index = 0;
    expectChecksReduction(Tesk_vogsMax_16s);
    expectChecksReduction(Tesk_vogsMinMax_32f, result.data());
    expectChecksReduction(Tesk_vogsMinIndx_32f, &index);
    expectChecksReduction(Tesk_vogsSum_16s32s_Sfs, 0);
    expectChecksReduction(Tesk_vogsMean_16s_Sfs, 0);
    expectChecksReduction(Tesk_vogsMean_32s_Sfs, 0);
    expectChecksReduction(Tesk_vogsMean_32f, 0);
    expectChecksReduction(Tesk_vogsMean_64f);
    expectChecksReduction(Tesk_vogsStdDev_32f, 0);
    expectChecksReduction(Tesk_vogsZeroCrossing_32f, 3);
    // A window of 0 is itself an error, as shown below, yet the shared checks must pass with it.
    // The errors they look for therefore have to be reported first.
    expectChecksTwoVectors<int16_t, float>(with(Tesk_vogsSumWindow_16s32f, 0));
    EXPECT_EQ(Tesk_vogsMinMax_32f(floats, 0, result.data(), nullptr), vogErrNullPointer);
    // One value is too few, because the variance divides by the count less one.
    EXPECT_EQ(Tesk_vogsStdDev_32f(floats, 1, result.data(), 0), vogErrBadSize);
    EXPECT_EQ(Tesk_vogsZeroCrossing_32f(floats, 1, result.data(), -1), vogErrCrossingType);
    EXPECT_EQ(Tesk_vogsSumWindow_16s32f(words, result.data(), 1, 0), vogErrWindowLength);
    EXPECT_TRUE(result.untouched());
}

}  // namespace
}  // namespace teskvog::test
