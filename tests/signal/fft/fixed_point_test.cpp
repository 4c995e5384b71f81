/*
 * Checks the forward FFT of 16-bit integers, whose results are multiplied by 2^-scaleFactor,
 * rounded and saturated. Short signals with hand-checkable spectra fix the rounding of each path,
 * extreme scale factors probe the limits, and random signals are compared with a floating-point
 * reference. These go through one helper that supplies the work buffer and insists that the
 * transform allocates nothing. The largest order is tested apart, in place, with and without a
 * buffer.
 */
#include <bit>
#include <climits>

#include "tests/signal/fft/real_fft.h"
#include "tests/support/allocations.h"
#include "tests/support/compare.h"
#include "tests/support/fourier.h"
#include "tests/support/guarded.h"
#include "tests/support/samples.h"

namespace teskvog::test {
namespace {

using Samples = std::vector<int16_t>;

Samples spectrumOf(const Samples& signal, int flag, vogHint hint, int scaleFactor) {
    // The signal length must be a power of two; a single sample gives order 0.
    const int order = std::countr_zero(signal.size());
    const auto plan = makePlan<int16_t>(order, flag, hint);
    const Guarded<int16_t> src(signal, {Placement::end, 1});
    const Guarded<int16_t> dst(ccsLength(order), {Placement::end, 1});
    const Guarded<uint8_t> work(Fft<int16_t>::workBytes(order), {Placement::start, 1});
    // Created after the plan and the buffers, so that only requests made by the transform count.
    const AllocationWatch allocations;
    EXPECT_EQ(Tesk_vogsFFTFwd_RToCCS_16s_Sfs(src.data(), dst.data(), plan.get(), scaleFactor, work.data()), vogOk);
    EXPECT_EQ(allocations.requests(), 0);
    return dst.values();
}

TEST(FixedPointFft, RoundsAndSaturatesAsItsPathDoes) {
    constexpr int none = vogFFTScaleNone;
    const struct {
        Samples signal;
        int flag;
        vogHint hint;
        int scaleFactor;
        Samples want;
    } cases[] = {
        {{1234}, vogFFTScaleForward, vogHintPrecision, 2, {309, 0}},
        {{-32768}, none, vogHintDefault, -3, {-32768, 0}},
        {{32767, 32767}, none, vogHintDefault, 0, {32767, 0, 0, 0}},
        {{1000, -3000}, vogFFTScaleSqrt, vogHintDefault, 0, {-1414, 0, 2828, 0}},
        {{1, 4}, none, vogHintSpeed, 1, {3, 0, -1, 0}},
        {{1, 4}, none, vogHintPrecision, 1, {2, 0, -2, 0}},
        {{1, 4}, none, 77, 1, {2, 0, -2, 0}},
        {{1389, -2229, -5, 1774, -2525, 1156, -1242, -2693},
         none,
         vogHintDefault,
         0,
         {-4375, 0, -1638, -2002, 111, 154, 9466, 472, -391, 0}},
        {Samples(8, 32767), none, vogHintDefault, 5, {8192, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {Samples(8, -32768), none, vogHintDefault, 3, {-32768, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto& [signal, flag, hint, scaleFactor, want] : cases) {
        EXPECT_EQ(spectrumOf(signal, flag, hint, scaleFactor), want);
    }
}

TEST(FixedPointFft, ExtremeScaleFactorsNeitherWrapNorDisturbZeros) {
    // The scaled bins are 1.5, 0 and -0.5, so a huge factor must send the ends to opposite limits.
    // A float factor of 2^128 would be infinite and turn the zero bin into NaN.
    const Samples signal{1, 2, 1, 2};
    for (const vogHint hint : {vogHintDefault, vogHintPrecision}) {
        for (const int scaleFactor : {18, 50, 128, INT_MAX}) {
            EXPECT_EQ(spectrumOf(signal, vogFFTScaleForward, hint, scaleFactor), Samples(6)) << scaleFactor;
        }
        for (const int scaleFactor : {-32, -48, -127, -128, INT_MIN}) {
            EXPECT_EQ(spectrumOf(signal, vogFFTScaleForward, hint, scaleFactor), (Samples{32767, 0, 0, 0, -32768, 0}))
                << scaleFactor;
        }
    }
}

TEST(FixedPointFft, MatchesTheReference) {
    for (const int order : {1, 2, 3, 4, 7, 8, 11}) {
        const Samples signal = randomValues<int16_t>(size_t{1} << order, order);
        for (const int flag : scalingFlags) {
            // Unscaled bins of random samples grow roughly as 2^(order / 2), so the shift grows
            // too: order 8 divides by 32.
            const int scaleFactor = flag == vogFFTScaleForward ? -1 : flag == vogFFTScaleSqrt ? 1 : order / 2 + 1;
            auto want = referenceSpectrum<double>(signal);
            for (double& value : want) {
                value *= std::ldexp(factorOf(flag, vogFFTScaleForward, order), -scaleFactor);
                // Bins that still overflow are expected to saturate.
                value = std::clamp<double>(value, INT16_MIN, INT16_MAX);
            }
            SCOPED_TRACE(testing::Message() << "order " << order << ", flag " << flag);
            // Rounding to nearest accounts for 0.5 of the tolerance.
            EXPECT_TRUE(within(spectrumOf(signal, flag, vogHintPrecision, scaleFactor), want, 0.51));
            EXPECT_TRUE(within(spectrumOf(signal, flag, vogHintSpeed, scaleFactor), want, order <= 3 ? 1.5 : 0.51));
        }
    }
}

// The work buffer exceeds 2^31 bytes here. An impulse one sample late has the roots of unity for its spectrum.
TEST(FixedPointFft, DISABLED_LargestOrder) {
    constexpr int order = 29;
    constexpr size_t length = size_t{1} << order;
    const auto plan = makePlan<int16_t>(order);
    for (const bool giveBuffer : {true, false}) {
        const Guarded<uint8_t> work(giveBuffer ? Fft<int16_t>::workBytes(order) : 0, {Placement::start, 1});
        Samples data(length + 2);
        data[1] = 30000;
        ASSERT_EQ(Fft<int16_t>::forward(data.data(), data.data(), plan.get(), giveBuffer ? work.data() : nullptr),
                  vogOk);
        // k is unsigned, so stepping below 0 wraps to a huge value and ends the loop.
        for (size_t k = length / 2; k <= length / 2; k -= 1021) {
            const auto want = std::polar(30000.0, -2 * std::numbers::pi * k / length);
            // Both parts may be off by 0.5 from rounding, a distance of up to 0.71.
            ASSERT_LT(std::abs(std::complex<double>(data[2 * k], data[2 * k + 1]) - want), 0.75) << k;
        }
    }
}

}  // namespace
}  // namespace teskvog::test
