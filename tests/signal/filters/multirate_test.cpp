/*
 * Checks the multirate FIR calls, which upsample, filter and downsample in one pass, against the
 * same steps done separately in high precision. One iteration reads down inputs and writes up
 * outputs, and the caller's delay line carries the most recent inputs, newest first, to the next
 * call. expectStream() therefore feeds successive blocks through one line and checks outputs and
 * line after each. Further tests fix the exact order of summation, the rounding to 16 bits, large
 * time indexes and the order of the argument checks.
 */
#include <climits>

#include "tests/signal/filters/reference.h"

namespace teskvog::test {
namespace {

struct Rates {
    int tapCount, up, upPhase, down, downPhase;

    // The number of inputs that can meet a tap, rounded up: 900 taps at up = 160 need (900 + 159)
    // / 160 = 6. This is also the length of the delay line.
    [[nodiscard]] int history() const { return (tapCount + up - 1) / up; }
};

// The third entry has fewer taps than its upsampling factor, so some of its outputs meet no input
// and must be zero.
constexpr Rates rateCases[] = {{1, 1, 0, 1, 0},  {50, 1, 0, 1, 0},  {3, 5, 2, 1, 0},        {9, 2, 1, 3, 2},
                               {70, 1, 0, 4, 3}, {100, 3, 2, 2, 0}, {900, 160, 7, 147, 99}, {900, 1, 0, 2, 1}};

// call(src, dst, iterations, taps, delay line) on blocks shorter and longer than the delay line.
template <class Real, class Sample, class Call>
void expectStream(Rates rates, bool inPlace, long double scale, long double tolerance, Call call) {
    // At up = 160, a block of 600 iterations would need 96,000 reference outputs of 900 taps each,
    // so large factors get a short last block.
    const std::vector<int> blocks{1, 2, 37, 1, rates.up > 100 ? 3 : 600};
    const auto taps = randomValues<Real>(rates.tapCount);
    // The first history() samples come before the first block and only fill the delay line.
    const auto stream = randomValues<Sample>(rates.history() + totalOf(blocks) * rates.down, 2);
    const auto upsampled = spreadOut(stream, rates.up, rates.upPhase);
    for (const Placement placement : placements) {
        SCOPED_TRACE(testing::Message() << rates.tapCount << " taps, " << rates.up << "/" << rates.down << placement);
        int at = rates.history();
        const Guarded line(newestFirst(stream, at, at), placement);
        for (const int iterations : blocks) {
            Exact want(iterations * rates.up);
            for (int t = 0; t < std::ssize(want); ++t) {
                // Positions count in the upsampled stream. For 9 taps at 2/3 with downPhase 2, at
                // starts at 5, so one iteration gives the outputs at 12 and 15; the next starts at
                // 8 * 2 + 2 = 18, which continues the spacing of 3.
                want[t] = scale * filteredAt(taps, upsampled, at * rates.up + rates.downPhase + t * rates.down);
            }
            auto block = slice(stream, at, iterations * rates.down);
            // In place, one buffer has to hold both inputs and outputs. With up = 5 and down = 1,
            // 37 inputs grow to 185 outputs.
            if (inPlace) block.resize(std::max(block.size(), want.size()));
            const Guarded src(block, placement);
            const Guarded<Sample> dst(want.size(), placement);
            ASSERT_EQ(call(src.data(), dst.data(), iterations, Guarded(taps, placement).data(), line.data()), vogOk);
            ASSERT_TRUE(within(slice((inPlace ? src : dst).values(), 0, want.size()), want, tolerance));
            at += iterations * rates.down;
            // The line must match bit for bit, also after blocks shorter than the line, where
            // older entries move back instead of being replaced.
            ASSERT_TRUE(sameBits(line.values(), newestFirst(stream, at, rates.history())));
        }
    }
}

TEST(MultiRate, IsUpsamplingFilteringAndDownsampling) {
    for (const Rates r : rateCases) {
        expectStream<double, float>(r, false, 1, 2e-6, [=](auto src, auto dst, int n, auto taps, auto line) {
            return Tesk_vogsFIRMR64f_Direct_32f(src, dst, n, taps, r.tapCount, r.up, r.upPhase, r.down, r.downPhase,
                                                line);
        });
        expectStream<double, float>(r, true, 1, 2e-6, [=](auto src, auto, int n, auto taps, auto line) {
            return Tesk_vogsFIRMR64f_Direct_32f_I(src, n, taps, r.tapCount, r.up, r.upPhase, r.down, r.downPhase, line);
        });
        // Scale factor 6 divides by 64, hence the scale 0x1p-6. The tolerance allows 0.5 for
        // rounding to an integer and 0.02 for the float arithmetic.
        expectStream<float, int16_t>(r, false, 0x1p-6, 0.52, [=](auto src, auto dst, int n, auto taps, auto line) {
            return Tesk_vogsFIRMR32f_Direct_16s_Sfs(src, dst, n, taps, r.tapCount, r.up, r.upPhase, r.down, r.downPhase,
                                                    line, 6);
        });
    }
}

// Adds the products in the order expected of the library, since another order rounds differently.
// The first head products go one by one into the first sum, whole groups of 16 are dealt out over
// the chains, and the rest follows one by one. With 53 products and head 6, products 6 to 37 go to
// the chains and 38 to 52 come last. Fewer than head + 16 products are simply added in order.
template <class Real>
Real inChains(const std::vector<Real>& products, size_t head) {
    // Eight chains for double, sixteen for float.
    constexpr size_t chains = 64 / sizeof(Real);
    Real sums[chains] = {};
    size_t i = 0;
    if (products.size() >= head + 16) {
        for (; i < head; ++i) sums[0] += products[i];
        for (; i < head + (products.size() - head) / 16 * 16; ++i) sums[(i - head) % chains] += products[i];
        // Folds the upper half onto the lower until one sum is left. Adding the chains from left
        // to right could round differently.
        for (size_t half = chains / 2; half > 0; half /= 2) {
            for (size_t k = 0; k < half; ++k) sums[k] += sums[k + half];
        }
    }
    return std::accumulate(products.begin() + i, products.end(), sums[0]);
}

// Large taps that cancel leave only the rounding errors, which tell the orders apart even in a narrow output.
template <class Real>
std::vector<Real> cancellingTaps(int count) {
    // Near 1 / epsilon neighbouring values lie about 1 apart, so a single rounding changes the sum
    // by a visible amount.
    auto taps = randomBetween<Real>(count, -1 / std::numeric_limits<Real>::epsilon(), 0);
    for (int i = 0; i < count; i += 3) taps[i] *= -2.1;
    // Taking the total, summed in long double, off the last tap brings the true sum close to zero.
    taps.back() -= std::accumulate(taps.begin(), taps.end(), 0.0L);
    return taps;
}

TEST(MultiRate, KeepsItsOrderOfSummation) {
    const struct {
        int tapCount;
        // The heads are the numbers of leading products expected to be added singly. They vary
        // with the tap count and with the gap that shifts the delay line in memory.
        size_t gap, head32f, head16s;
    } cases[] = {{15, 0, 0, 0},  {16, 0, 0, 0},  {53, 0, 0, 0},   {53, 8, 6, 0},     {21, 8, 6, 0},
                 {53, 1, 53, 0}, {860, 8, 6, 0}, {861, 8, 6, 12}, {861, 1, 861, 861}};
    for (const auto [tapCount, gap, head32f, head16s] : cases) {
        SCOPED_TRACE(testing::Message() << tapCount << " taps, gap " << gap);
        const auto wide = cancellingTaps<double>(tapCount);
        // With ones for samples and delay line, the products are the taps themselves.
        const std::vector<float> ones(tapCount + 1, 1);
        std::vector<float> sums(ones.size());
        Tesk_vogsFIRMR64f_Direct_32f(ones.data(), sums.data(), tapCount + 1, wide.data(), tapCount, 1, 0, 1, 0,
                                     Guarded(ones, {Placement::start, gap}).data());
        EXPECT_EQ(sums[tapCount - 1], static_cast<float>(inChains(wide, head32f)));
        EXPECT_EQ(sums[tapCount], static_cast<float>(inChains(wide, 0)));

        const auto narrow = cancellingTaps<float>(tapCount);
        const Guarded line(std::vector<int16_t>(tapCount, 1), {Placement::start, gap});
        int16_t sample = 1;
        // Scale factor -4 multiplies by 16, so differences of a sixteenth between two orders still
        // reach the integer output.
        Tesk_vogsFIRMR32f_Direct_16s_Sfs(&sample, &sample, 1, narrow.data(), tapCount, 1, 0, 1, 0, line.data(), -4);
        EXPECT_EQ(sample, std::round(inChains(narrow, head16s) * 16));
    }
}

TEST(MultiRate, RoundsHalvesAwayFromZero) {
    const struct {
        float sum;
        int scaleFactor;
        // The sample is 1 and there is one tap, so the tap is the sum. -5 with factor 1 becomes
        // -2.5 and rounds to -3. For 0.49999997F, adding 0.5 in float and truncating would give 1
        // instead of 0. Sums out of range stop at the limits of int16_t.
        int16_t want;
    } cases[] = {{2.5, 0, 3}, {-5, 1, -3},     {0.49999997F, 0, 0}, {32767.6F, 0, 32767}, {-4e4, 0, -32768},
                 {NAN, 0, 0}, {1e38F, 127, 0}, {1.25, -1, 3},       {6, 129, 3}};
    for (const auto [sum, scaleFactor, want] : cases) {
        const float tap = sum;
        const int16_t one = 1;
        // Starts at -1, which no case wants, so an output left unwritten cannot pass.
        int16_t got = -1;
        int16_t line = 0;
        EXPECT_EQ(Tesk_vogsFIRMR32f_Direct_16s_Sfs(&one, &got, 1, &tap, 1, 1, 0, 1, 0, &line, scaleFactor), vogOk);
        EXPECT_EQ(got, want) << sum;
    }
}

TEST(MultiRate, TimesMayPass32Bits) {
    // Equal factors and phases with a single tap of 1 make each output equal its input. The last
    // one lies at position 99,999 * 50,000 + 7 = 4,999,950,007 of the upsampled stream, beyond 32
    // bits.
    constexpr int factor = 50000;
    constexpr int len = 2 * factor;
    const auto src = randomValues<int16_t>(len);
    const std::vector<float> wideSrc(src.begin(), src.end());
    const float tap = 1;
    const double wideTap = 1;
    // The one extra element serves as the delay line, which needs a single entry here.
    std::vector<int16_t> dst(len + 1);
    std::vector<float> wideDst(len + 1);
    EXPECT_EQ(Tesk_vogsFIRMR32f_Direct_16s_Sfs(src.data(), dst.data(), 2, &tap, 1, factor, 7, factor, 7, &dst[len], 0),
              vogOk);
    EXPECT_EQ(Tesk_vogsFIRMR64f_Direct_32f(wideSrc.data(), wideDst.data(), 2, &wideTap, 1, factor, 7, factor, 7,
                                           &wideDst[len]),
              vogOk);
    EXPECT_TRUE(sameBits(slice(dst, 0, len), src));
    EXPECT_TRUE(sameBits(slice(wideDst, 0, len), wideSrc));
}

TEST(MultiRate, ChecksInArgumentOrder) {
    const Guarded<double> memory(1);
    void* const p = memory.data();
    // Most entries break later rules as well, which fixes the order: the null delay line is
    // reported only after tap count, factors and phases. In the last two, 2^30 * 2 outputs and
    // INT_MAX * INT_MAX inputs do not fit an int.
    const struct {
        void* data;
        int iterations;
        void* taps;
        Rates rates;
        void* line;
        vogResult want;
    } cases[] = {{nullptr, 0, p, {}, p, vogErrNullPointer},
                 {p, 0, nullptr, {}, p, vogErrBadSize},
                 {p, 1, nullptr, {}, p, vogErrNullPointer},
                 {p, 1, p, {}, nullptr, vogErrTapCount},
                 {p, 1, p, {1, 0, 0, 1, 0}, nullptr, vogErrRateFactor},
                 {p, 1, p, {1, 1, 5, 0, 0}, nullptr, vogErrRateFactor},
                 {p, 1, p, {1, 2, 2, 3, 0}, nullptr, vogErrRatePhase},
                 {p, 1, p, {1, 2, 0, 3, -1}, nullptr, vogErrRatePhase},
                 {p, 1 << 30, p, {1, 2, 0, 1, 0}, nullptr, vogErrNullPointer},
                 {p, 1 << 30, p, {1, 2, 0, 1, 0}, p, vogErrBadSize},
                 {p, INT_MAX, p, {1, 1, 0, INT_MAX, 0}, p, vogErrBadSize}};
    for (const auto& [data, n, taps, r, line, want] : cases) {
        // The same pointer serves as destination in the first call and as source in the other two,
        // so null is tried in both roles.
        auto* const floats = static_cast<float*>(data);
        auto* const words = static_cast<int16_t*>(data);
        EXPECT_EQ(
            Tesk_vogsFIRMR64f_Direct_32f(static_cast<float*>(p), floats, n, static_cast<double*>(taps), r.tapCount,
                                         r.up, r.upPhase, r.down, r.downPhase, static_cast<float*>(line)),
            want);
        EXPECT_EQ(Tesk_vogsFIRMR64f_Direct_32f_I(floats, n, static_cast<double*>(taps), r.tapCount, r.up, r.upPhase,
                                                 r.down, r.downPhase, static_cast<float*>(line)),
                  want);
        EXPECT_EQ(
            Tesk_vogsFIRMR32f_Direct_16s_Sfs(words, static_cast<int16_t*>(p), n, static_cast<float*>(taps), r.tapCount,
                                             r.up, r.upPhase, r.down, r.downPhase, static_cast<int16_t*>(line), 0),
            want);
    }
    EXPECT_TRUE(memory.untouched());

    expectSurvivesEachFailedAllocation([] {
        const double tap = 2;
        float sample = 1;
        float line = 0;
        return Tesk_vogsFIRMR64f_Direct_32f_I(&sample, 1, &tap, 1, 1, 0, 1, 0, &line);
    });
}

}  // namespace
}  // namespace teskvog::test
