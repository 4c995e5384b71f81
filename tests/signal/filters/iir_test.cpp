/*
 * Checks the IIR filter calls and the low-pass and high-pass design calls against references
 * computed in long double. recursion() gives the wanted output of a filter, while gainAt() and
 * idealGain() compare the response of designed taps with the analog formula. Filter owns one
 * library state that carries its delay line from call to call, so blocks must be passed in stream
 * order. Taps travel as one vector: order + 1 feedforward values, then order + 1 feedback values
 * starting with the divisor a0. The tests of bad arguments also pin down which check comes first.
 */
#include <complex>
#include <cstring>
#include <numbers>

#include "tests/signal/filters/reference.h"
#include "tests/support/exceptions.h"

namespace teskvog::test {
namespace {

// Each half holds one value more than the order, so six taps give 6 / 2 - 1 = 2.
int orderOf(const std::vector<double>& taps) { return static_cast<int>(taps.size()) / 2 - 1; }

// The difference equation. Entry t of the delay line is an extra input at time t.
Exact recursion(const std::vector<double>& taps, const std::vector<double>& x, const std::vector<double>& line = {}) {
    const int order = orderOf(taps);
    const double* a = &taps[order + 1];
    Exact y(x.size());
    for (int t = 0; t < std::ssize(x); ++t) {
        long double sum = 0;
        // The bound min(order, t) keeps the indexes from reaching before the stream; what came
        // earlier enters through the delay line alone. At k = 0 the feedback term adds nothing,
        // because y[t] is still zero.
        for (int k = 0; k <= std::min(order, t); ++k)
            sum += taps[k] * static_cast<long double>(x[t - k]) - a[k] * y[t - k];
        // The line is added after the division, so its entries are on the scale of the output.
        // With order 2, line[0] and line[1] go into y[0] and y[1] and reach later outputs only
        // through the feedback.
        y[t] = sum / a[0] + (t < std::ssize(line) ? line[t] : 0);
    }
    return y;
}

// Owns the state from construction to destruction. Copying is deleted because two owners would
// free the same state twice.
struct Filter {
    vogsIIRFilter_64f* state = nullptr;

    explicit Filter(const std::vector<double>& taps, const double* line = nullptr) {
        // The guarded copy of the taps is gone when this statement ends, so the filter has to work
        // without the caller's array afterwards. A null line must act like a line of zeros, since
        // such filters are compared with recursion() without a line.
        EXPECT_EQ(Tesk_vogsIIRInitAlloc_64f(&state, Guarded(taps, {Placement::end, 1}).data(), orderOf(taps), line),
                  vogOk);
    }
    Filter(const Filter&) = delete;
    // If the allocation failed and left the state null, this reports a second failure, because
    // freeing null returns vogErrNullPointer.
    ~Filter() { EXPECT_EQ(Tesk_vogsIIRFree_64f(state), vogOk); }

    // The const covers only the pointer: a call advances the state behind it. Tests that need a
    // filter at rest therefore construct a new one.
    std::vector<double> operator()(const std::vector<double>& block, Placement placement = atEnd,
                                   bool inPlace = false) const {
        return filterBlock(block, placement, inPlace,
                           [&](auto src, auto dst, int len) { return Tesk_vogsIIR_64f(src, dst, len, state); });
    }
};

// Stable, because a0 outweighs the other a's together.
std::vector<double> stableTaps(int order) {
    auto taps = randomValues<double>(2 * order + 2, order);
    // If no other value exceeds 1 in size, the remaining feedback values sum to at most order,
    // which leaves a margin of 0.25. That keeps the poles inside the unit circle, so rounding
    // errors die out instead of growing.
    taps[order + 1] = order + 0.25;
    return taps;
}

TEST(Iir, BlocksOfAnySizeFollowTheDifferenceEquation) {
    for (const int order : {1, 2, 3, 4, 7, 8, 13, 255, 300}) {
        // The lengths around 4 * order are 4 and 5 for order 1, and 1200 and 1201 for order 300.
        // Blocks of 1 and 2 are shorter than the delay line of the higher orders, so part of the
        // line must survive the call.
        const std::vector<int> blocks{1, 4 * order, 4 * order + 1, 1000, 2, 2049, 1023};
        const auto taps = stableTaps(order);
        const auto line = randomValues<double>(order, 2);
        const auto stream = randomValues<double>(totalOf(blocks), 3);
        const Exact want = recursion(taps, stream, line);
        for (const Placement placement : placements) {
            const Filter filter(taps, Guarded(line, placement).data());
            int at = 0;
            for (const int len : blocks) {
                // The placement also selects the mode: blocks at the end side are filtered in
                // place, the others into a separate buffer.
                const auto got = filter(slice(stream, at, len), placement, placement.side == Placement::end);
                ASSERT_TRUE(within(got, slice(want, at, len), 2e-14)) << "order " << order << ", block of " << len;
                at += len;
            }
        }
    }
}

TEST(Iir, ANanSpoilsNoEarlierOutput) {
    for (const int order : {1, 2, 5}) {
        // Four neighbouring positions put the NaN at each offset within a group of four outputs,
        // wherever the groups begin. From there on the feedback keeps it alive, so the outputs
        // from at to 99 are spoiled.
        for (int at = 40; at < 44; ++at) {
            auto block = randomValues<double>(100);
            block[at] = NAN;
            EXPECT_EQ(spoiled(Filter(stableTaps(order))(block)), indexRange(at, 100));
        }
    }
}

// The arguments of one design call. write() passes them on unchecked and returns the status, which
// suits the tests of bad arguments; taps() expects success.
struct Design {
    int type, order;
    double frequency, ripple = 1;
    bool highpass = false;

    vogResult write(double* taps) const {
        return (highpass ? Tesk_vogsIIRGenHighpass_64f : Tesk_vogsIIRGenLowpass_64f)(frequency, ripple, order, taps,
                                                                                     type);
    }

    [[nodiscard]] std::vector<double> taps() const {
        const Guarded<double> written(2 * order + 2, {Placement::end, 1});
        EXPECT_EQ(write(written.data()), vogOk);
        return written.values();
    }
};

// A two-pole resonator at `frequency` cycles per sample, with zeros at 0 and at half the sampling rate.
std::vector<double> resonator(double radius, double frequency) {
    // The numerator is (1 - radius)(1 - z^-2), whose factor brings the peak gain to about 1 when
    // the radius is close to 1. For radius 0.99 and frequency 0.05 the taps are 0.01, 0, -0.01, 1,
    // -1.8831 and 0.9801.
    return {1 - radius, 0, radius - 1, 1, -2 * radius * std::cos(2 * std::numbers::pi * frequency), radius * radius};
}

TEST(Iir, ALongCallIsAboutAsAccurateAsSingleSamples) {
    const auto noise = randomValues<double>(20000);
    // Three of these values add up to 1.8e308, just past the largest double. An intermediate sum
    // can thus overflow although the true output fits.
    const std::vector<double> huge(3000, 6e307);
    // The plain recursion of a long call and that of single samples round differently, and the largest of their
    // errors, which wander like random walks, can lie four times apart.
    struct Case {
        std::vector<double> taps;
        const std::vector<double>* stream;
        // A factor on the largest error of the single-sample run, not an absolute bound.
        double tolerance = 3;
    };
    const Case cases[] = {
        {Design{vogIIRButterworth, 8, 0.005}.taps(), &noise},
        {Design{vogIIRButterworth, 12, 0.02}.taps(), &noise},
        {Design{vogIIRChebyshevI, 12, 0.03}.taps(), &noise},
        {Design{vogIIRButterworth, 3, 0.001}.taps(), &noise},
        {Design{vogIIRChebyshevI, 6, 0.01, 1, true}.taps(), &noise},
        // Second order with poles close to the unit circle, where computing four outputs at a time loses accuracy
        // or overflows early.
        {Design{vogIIRButterworth, 2, 1e-6}.taps(), &noise, 5},
        {Design{vogIIRChebyshevI, 2, 1e-6, 3}.taps(), &noise, 5},
        {resonator(1 - 1e-8, 0.05), &noise, 5},
        {Design{vogIIRButterworth, 2, 0.001}.taps(), &huge, 5},
    };
    for (int i = 0; i < std::ssize(cases); ++i) {
        const auto& [taps, stream, tolerance] = cases[i];
        const Exact want = recursion(taps, *stream);
        // This filter takes the stream one sample at a time and sets the yardstick. The long call
        // below gets its own filter, so both start from rest.
        const Filter singly(taps);
        Exact errors;
        for (size_t t = 0; t < stream->size(); ++t) {
            double y = 0;
            Tesk_vogsIIR_64f(&(*stream)[t], &y, 1, singly.state);
            errors.push_back(y - want[t]);
        }
        EXPECT_TRUE(within(Filter(taps)(*stream), want, tolerance * peakOf(errors))) << "case " << i;
    }
}

// FNV-1a over the bits of the values.
uint64_t fingerprint(const std::vector<double>& values) {
    uint64_t hash = 0xCBF29CE484222325;
    for (const double value : values) {
        uint64_t bits = 0;
        // Copying the bits tells 0.0 from -0.0, which compare equal as numbers. The shifts below
        // take the lowest byte first whatever the byte order of the machine.
        std::memcpy(&bits, &value, sizeof bits);
        for (int byte = 0; byte < 8; ++byte) hash = (hash ^ (bits >> 8 * byte & 0xFF)) * 0x100000001B3;
    }
    return hash;
}

TEST(Iir, OrdinaryFiltersOfOrderOneAndTwoKeepTheirLookaheadBits) {
    // What these filters gave when every filter of order 1 or 2 computed four outputs at a time. The plain recursion
    // rounds differently, and so gives other bits.
    const auto stream = randomValues<double>(3000, 4);
    // The hashes depend on the designed taps and the random stream as well as on the filter, so a
    // change in the last bit of any of them shows up here.
    const std::pair<std::vector<double>, uint64_t> cases[] = {
        {Design{vogIIRButterworth, 1, 0.1}.taps(), 0x7ED5D13D3E61B0B3},
        {Design{vogIIRButterworth, 2, 0.01}.taps(), 0xE2DAA14F83E337F8},
        {Design{vogIIRButterworth, 2, 0.2, NAN, true}.taps(), 0x76216CBE1C85B098},
        {Design{vogIIRChebyshevI, 2, 0.49, 3}.taps(), 0x7DC936D66A5E823E},
        {resonator(0.99, 0.05), 0xD83149449A957AB4},
    };
    for (int i = 0; i < std::ssize(cases); ++i) {
        EXPECT_EQ(fingerprint(Filter(cases[i].first)(stream)), cases[i].second) << "case " << i;
    }
}

TEST(Iir, BadArgumentsChangeNothing) {
    const double taps[] = {1, 1, 1, 0.5};
    // The third value is a0. Negative zero has to be refused just like positive zero.
    const double noDivisor[] = {1, 1, -0.0, 0.5};
    vogsIIRFilter_64f* state = nullptr;
    {
        const AllocationWatch watch;
        // Order 0 is wrong too in the first two calls, so they show that null pointers are
        // reported before a bad order.
        EXPECT_EQ(Tesk_vogsIIRInitAlloc_64f(nullptr, taps, 0, nullptr), vogErrNullPointer);
        EXPECT_EQ(Tesk_vogsIIRInitAlloc_64f(&state, nullptr, 0, nullptr), vogErrNullPointer);
        EXPECT_EQ(Tesk_vogsIIRInitAlloc_64f(&state, taps, 0, nullptr), vogErrFilterOrder);
        // The array has only four values, so this order has to be refused before the taps are
        // read.
        EXPECT_EQ(Tesk_vogsIIRInitAlloc_64f(&state, taps, 29'826'045, nullptr), vogErrNoMemory);
        EXPECT_EQ(Tesk_vogsIIRInitAlloc_64f(&state, noDivisor, 1, nullptr), vogErrZeroDivisor);
        EXPECT_EQ(state, nullptr);
    }
    expectSurvivesEachFailedAllocation([&] {
        const vogResult status = Tesk_vogsIIRInitAlloc_64f(&state, taps, 1, nullptr);
        return status == vogOk ? Tesk_vogsIIRFree_64f(state) : status;
    });

    vogsFIRFilter_64f* fir = nullptr;
    ASSERT_EQ(Tesk_vogsFIRInitAlloc_64f(&fir, taps, 4, nullptr), vogOk);
    // A FIR state passed as an IIR state must be recognised by its contents, as the pointer type
    // no longer tells them apart. The calls below correct one argument after another: null
    // pointers come first, then the length, then the kind.
    auto* const wrong = reinterpret_cast<vogsIIRFilter_64f*>(fir);
    const Guarded<double> data(1);
    EXPECT_EQ(Tesk_vogsIIR_64f(data.data(), data.data(), 0, nullptr), vogErrNullPointer);
    EXPECT_EQ(Tesk_vogsIIR_64f(data.data(), nullptr, 0, wrong), vogErrNullPointer);
    EXPECT_EQ(Tesk_vogsIIR_64f(data.data(), data.data(), 0, wrong), vogErrBadSize);
    EXPECT_EQ(Tesk_vogsIIR_64f(data.data(), data.data(), 1, wrong), vogErrKindMismatch);
    // The refusal must leave the state alive, because it is freed properly at the end.
    EXPECT_EQ(Tesk_vogsIIRFree_64f(wrong), vogErrKindMismatch);
    EXPECT_EQ(Tesk_vogsIIRFree_64f(nullptr), vogErrNullPointer);
    EXPECT_TRUE(data.untouched());
    Tesk_vogsFIRFree_64f(fir);
}

constexpr long double pi = std::numbers::pi_v<long double>;

long double gainAt(const std::vector<double>& taps, long double frequency) {
    const int order = orderOf(taps);
    std::complex<long double> sides[2];
    for (int k = 0; k < 2 * order + 2; ++k) {
        // The quotient picks the side, 0 for the numerator and 1 for the denominator, and the
        // remainder is the delay. For order 2, k = 4 is a1, with side 1 and delay 1.
        sides[k / (order + 1)] += std::polar(1.0L, -2 * pi * frequency * (k % (order + 1))) * (1.0L * taps[k]);
    }
    return std::abs(sides[0] / sides[1]);
}

// The textbook magnitude of the analog filter, at the warped frequency.
long double idealGain(const Design& design, long double frequency) {
    // The tangents undo the frequency warping of the bilinear transform, so the ratio is 1 at the
    // design frequency. High-pass designs use the reciprocal, which swaps passband and stopband.
    const long double ratio = std::tan(pi * frequency) / std::tan(pi * design.frequency);
    const long double w = design.highpass ? 1 / ratio : ratio;
    if (design.type == vogIIRButterworth) return 1 / std::hypot(1, std::pow(w, design.order));
    const long double chebyshev =
        w > 1 ? std::cosh(design.order * std::acosh(w)) : std::cos(design.order * std::acos(w));
    // The ripple is in decibels. At the design frequency the Chebyshev term is 1, so a ripple of 3
    // gives 1 / sqrt(10^0.3), about 0.708.
    return 1 / std::hypot(1, std::sqrt(std::pow(10.0L, design.ripple / 10) - 1) * chebyshev);
}

template <class Check>
void forEachDesign(std::initializer_list<double> frequencies, std::initializer_list<double> ripples, Check check) {
    for (int order = 1; order <= 12; ++order) {
        for (const double frequency : frequencies) {
            for (const bool highpass : {false, true}) {
                SCOPED_TRACE(testing::Message() << "order " << order << " at " << frequency << ", high " << highpass);
                // The NaN shows that a Butterworth design ignores the ripple: if it entered the
                // computation, the taps would be spoiled.
                check(Design{vogIIRButterworth, order, frequency, NAN, highpass});
                for (const double ripple : ripples) check(Design{vogIIRChebyshevI, order, frequency, ripple, highpass});
            }
        }
    }
}

TEST(IirDesign, HasTheTextbookResponseAndDecays) {
    std::vector<double> impulse(1000);
    impulse[0] = 1;
    forEachDesign({0.17, 0.25, 0.31}, {0.01, 3}, [&](const Design& design) {
        const auto taps = design.taps();
        EXPECT_EQ(taps[design.order + 1], 1);
        for (const double frequency : {0.001, 0.1, 0.2, design.frequency, 0.3, 0.4, 0.499}) {
            EXPECT_NEAR(gainAt(taps, frequency), idealGain(design, frequency), 1e-7);
        }
        // A pole mirrored in the unit circle would give the same magnitudes.
        EXPECT_LT(peakOf(slice(Filter(taps)(impulse), 900, 100)), 1e-2);
    });
}

TEST(IirDesign, ExtremeArgumentsGiveFiniteTaps) {
    // The frequencies run from the smallest positive double to the largest one below 0.5. The
    // ripples lie just inside the limits, as ChecksInOrder sees 4e-16 and 29.001 refused.
    forEachDesign({5e-324, 1e-14, 1e-7, std::nextafter(0.5, 0)}, {1e-15, 29},
                  [](const Design& design) { EXPECT_TRUE(spoiled(design.taps()).empty()); });
}

TEST(IirDesign, OrdinaryArgumentsRaiseNoException) {
    forEachDesign({0.01, 0.17, 0.31, 0.45}, {1}, [](const Design& design) {
        // The vector is allocated outside the lambda, so that only the design call itself is
        // watched.
        std::vector<double> taps(2 * design.order + 2);
        const auto write = [&] { design.write(taps.data()); };
        EXPECT_TRUE(raisesNothing(write));
    });
}

TEST(IirDesign, ChecksInOrder) {
    // Several entries break more than one rule, and the wanted status names the one checked first:
    // frequency, then order, type and ripple. With order 13 and ripple 0, for example, the order
    // is reported.
    const std::pair<Design, vogResult> cases[] = {
        {{2, 0, 0}, vogErrDesignFrequency},
        {{2, 13, 0.5}, vogErrDesignFrequency},
        {{0, 1, NAN}, vogErrDesignFrequency},
        {{2, 0, 0.1}, vogErrDesignOrder},
        {{1, 13, 0.1, 0}, vogErrDesignOrder},
        {{2, 3, 0.1, 0}, vogErrBadSize},
        {{-1, 3, 0.1}, vogErrBadSize},
        {{1, 3, 0.1, 0}, vogErrPassbandDeviation},
        {{1, 3, 0.1, 29.001}, vogErrPassbandDeviation},
        {{1, 3, 0.1, NAN}, vogErrPassbandDeviation},
        {{1, 3, 0.1, 4e-16}, vogErrPassbandDeviation},
    };
    // Eight values are room enough for order 3. They must stay as they were through all the
    // refused calls.
    const Guarded<double> taps(8);
    for (auto [design, want] : cases) {
        for (const bool highpass : {false, true}) {
            design.highpass = highpass;
            EXPECT_EQ(design.write(nullptr), vogErrNullPointer);
            EXPECT_EQ(design.write(taps.data()), want);
        }
    }
    EXPECT_TRUE(taps.untouched());
}

}  // namespace
}  // namespace teskvog::test
