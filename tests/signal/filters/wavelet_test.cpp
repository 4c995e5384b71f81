/*
 * Tests a two-band wavelet step in both directions against the defining FIR sum, taken in long
 * double. Forward and Inverse give the two sets of library calls one shape, and Bank owns a
 * library state and hands it guarded arrays. The stream tests set the delay lines, feed blocks of
 * changing length and compare outputs and delay lines after each, so the history carried between
 * calls is tested too. The typed tests at the end put both directions through the same checks of
 * arguments and state.
 */
#include <array>

#include "tests/signal/filters/reference.h"

namespace teskvog::test {
namespace {

using Samples = std::vector<float>;
using Bands = std::array<Samples, 2>;

struct Band {
    Samples taps;
    int offset;

    [[nodiscard]] int len() const { return static_cast<int>(taps.size()); }
};

struct Forward {
    using State = vogsWTFwdFilter_32f;
    static constexpr auto init = Tesk_vogsWTFwdInitAlloc_32f;
    static constexpr auto release = Tesk_vogsWTFwdFree_32f;
    static constexpr auto get = Tesk_vogsWTFwdGetDlyLine_32f;
    static constexpr auto set = Tesk_vogsWTFwdSetDlyLine_32f;
    // Output i reads back from input 2i - offset over len taps, so the first output of a block
    // needs len + offset - 1 earlier samples. One tap with offset -1 would give -1, hence the
    // floor of 0.
    static int delayOf(const Band& band) { return std::max(0, band.len() + band.offset - 1); }
    static vogResult run(State* state, float* whole, float* low, float* high, int len) {
        return Tesk_vogsWTFwd_32f(whole, low, high, len, state);
    }
};

struct Inverse {
    using State = vogsWTInvFilter_32f;
    static constexpr auto init = Tesk_vogsWTInvInitAlloc_32f;
    static constexpr auto release = Tesk_vogsWTInvFree_32f;
    static constexpr auto get = Tesk_vogsWTInvGetDlyLine_32f;
    static constexpr auto set = Tesk_vogsWTInvSetDlyLine_32f;
    // Half of the upsampled positions are zeros that need no storing. With 5 taps and offset 3,
    // the first output reaches back 7 positions, which hold 3 samples of the band.
    static int delayOf(const Band& band) { return (band.len() + std::abs(band.offset) - 1) / 2; }
    static vogResult run(State* state, float* whole, float* low, float* high, int len) {
        return Tesk_vogsWTInv_32f(low, high, len, whole, state);
    }
};

// Owns one library state from construction to destruction. The lengths in delays come from the
// formulas above, not from the library, so a state that disagrees with them shows up in the
// comparisons.
template <class Way>
struct Bank {
    typename Way::State* state = nullptr;
    std::array<int, 2> delays;
    Placement placement;

    Bank(const Band& low, const Band& high, Placement where = atEnd)
        : delays{Way::delayOf(low), Way::delayOf(high)}, placement(where) {
        // The guarded tap arrays are temporaries that end with this statement, so later runs rely
        // on the state not needing them any more.
        EXPECT_EQ(Way::init(&state, Guarded(low.taps, where).data(), low.len(), low.offset,
                            Guarded(high.taps, where).data(), high.len(), high.offset),
                  vogOk);
    }
    // A copy would release the same state twice.
    Bank(const Bank&) = delete;
    ~Bank() { EXPECT_EQ(Way::release(state), vogOk); }

    [[nodiscard]] Bands delayLines() const {
        const Guarded<float> low(delays[0], placement), high(delays[1], placement);
        EXPECT_EQ(Way::get(state, low.data(), high.data()), vogOk);
        return {low.values(), high.values()};
    }

    // What the delay lines should hold when each filter's input has been read up to `end`.
    [[nodiscard]] Bands before(const Bands& inputs, int end) const {
        // The caller must keep end at or above both delays, or the slice would start before its
        // vector.
        return {slice(inputs[0], end - delays[0], delays[0]), slice(inputs[1], end - delays[1], delays[1])};
    }

    void setDelayLines(const Bands& lines) const {
        EXPECT_EQ(Way::set(state, Guarded(lines[0], placement).data(), Guarded(lines[1], placement).data()), vogOk);
    }

    // The length passed to the library counts the samples of one band, so the whole signal must
    // have an even length, twice that.
    [[nodiscard]] Bands split(const Samples& whole) const {
        const Guarded<float> low(whole.size() / 2, placement), high(low.size(), placement);
        EXPECT_EQ(Way::run(state, Guarded(whole, placement).data(), low.data(), high.data(), low.size()), vogOk);
        return {low.values(), high.values()};
    }

    [[nodiscard]] Samples join(const Samples& low, const Samples& high) const {
        const Guarded<float> whole(2 * low.size(), placement);
        EXPECT_EQ(
            Way::run(state, whole.data(), Guarded(low, placement).data(), Guarded(high, placement).data(), low.size()),
            vogOk);
        return whole.values();
    }
};

// Lengths in samples of one band. The first three blocks bring 8 samples of the whole signal, far
// fewer than the longest forward delay line of 94, so old history must survive several calls; the
// block of 70 brings 140 and replaces it entirely.
const std::vector<int> blocks{1, 2, 1, 70, 3, 33, 16, 17, 18, 100};
constexpr int past = 100;  // samples of a band before the first block, enough for every delay line

template <class Check>
void forEachPairOfBands(Check check) {
    int turn = 0;
    for (const int len : {1, 2, 3, 4, 5, 6, 9, 20}) {
        for (const int offset : {-1, 0, 1, 2, 3, 8, 75}) {
            SCOPED_TRACE(testing::Message() << len << " taps, offset " << offset);
            const Band band{randomValues<float>(len, len), offset};
            const Band other{randomValues<float>(7), 1};
            check(std::array{band, other}, placements[turn++ % 4]);
            // The swapped pair takes the next placement, so a mix-up of the low and high bands
            // shows for either order. There are 7 offsets to a length, so a given offset meets
            // another placement at the next length.
            check(std::array{other, band}, placements[turn % 4]);
        }
    }
}

TEST(Wavelet, ForwardFiltersAndKeepsEverySecondOutput) {
    const Samples stream = randomValues<float>(2 * (past + totalOf(blocks)));
    forEachPairOfBands([&](const std::array<Band, 2>& bands, Placement placement) {
        const Bank<Forward> bank(bands[0], bands[1], placement);
        int at = 2 * past;
        // A new state must behave as if zeros had come before the stream.
        ASSERT_EQ(bank.delayLines(), bank.before({Samples(at), Samples(at)}, at));
        // This leaves other samples in the delay lines, which the following call must replace in
        // full.
        std::ignore = bank.split({1, 2, 3, 4, 5, 6});
        bank.setDelayLines(bank.before({stream, stream}, at));
        for (const int len : blocks) {
            const Bands got = bank.split(slice(stream, at, 2 * len));
            for (const int b : {0, 1}) {
                Exact want(len);
                // Offset -1 makes the newest sample read at + 2i + 1, the second of the current
                // pair, while offset 1 makes it at + 2i - 1, from the pair before.
                for (int i = 0; i < len; ++i) want[i] = filteredAt(bands[b].taps, stream, at + 2 * i - bands[b].offset);
                ASSERT_TRUE(within(got[b], want, 2e-6)) << "block of " << len;
            }
            at += 2 * len;
            // The delay lines hold input samples unchanged, so they are compared exactly, unlike
            // the outputs.
            ASSERT_EQ(bank.delayLines(), bank.before({stream, stream}, at));
        }
    });
}

TEST(Wavelet, InverseUpsamplesFiltersAndAdds) {
    const Bands streams{randomValues<float>(past + totalOf(blocks), 1), randomValues<float>(past + totalOf(blocks), 2)};
    const Bands upsampled{spreadOut(streams[0], 2, 0), spreadOut(streams[1], 2, 0)};
    forEachPairOfBands([&](const std::array<Band, 2>& bands, Placement placement) {
        const Bank<Inverse> bank(bands[0], bands[1], placement);
        int at = past;
        ASSERT_EQ(bank.delayLines(), bank.before({Samples(at), Samples(at)}, at));
        std::ignore = bank.join({1, 2, 3}, {4, 5, 6});
        bank.setDelayLines(bank.before(streams, at));
        for (const int len : blocks) {
            Exact want(2 * len);
            for (const int b : {0, 1}) {
                // The inverse delays by the size of the offset, whatever its sign. With at = 100
                // and offset 3, output 0 starts at upsampled position 197, a zero, and its newest
                // real sample is number 98, at position 196.
                const int start = 2 * at - std::abs(bands[b].offset);
                for (int t = 0; t < 2 * len; ++t) want[t] += filteredAt(bands[b].taps, upsampled[b], start + t);
            }
            ASSERT_TRUE(within(bank.join(slice(streams[0], at, len), slice(streams[1], at, len)), want, 2e-6));
            at += len;
            ASSERT_EQ(bank.delayLines(), bank.before(streams, at));
        }
    });
}

TEST(Wavelet, ANanSpoilsOnlyItsWindows) {
    const Band band{randomValues<float>(7), 0};
    Samples samples(200, 1);
    samples[41] = NAN;
    // Output i reads inputs 2i - 6 to 2i, and 41 lies in that window for i = 21, 22 and 23.
    EXPECT_EQ(spoiled(Bank<Forward>(band, band).split(samples)[0]), indexRange(21, 24));
    // Sample 41 stands at upsampled position 82 and meets one of the 7 taps in each of the outputs
    // 82 to 88.
    EXPECT_EQ(spoiled(Bank<Inverse>(band, band).join(samples, samples)), indexRange(82, 89));
}

// In single precision the 1 would be lost between the two large products.
TEST(Wavelet, OutputsThatNeedTheHistoryAreSummedInDouble) {
    const Band summing{{1, 1, 1}, 0};
    const Bank<Forward> forward(summing, summing);
    // The high filter adds -2^30, 1 and 2^30, newest first, which leaves 1. The 1e30 in the low
    // line would swamp that sum if the lines were mixed up.
    forward.setDelayLines({Samples{1e30F, 0}, {0x1p30F, 1}});
    EXPECT_EQ(forward.split({-0x1p30F, 0})[1], Samples{1});

    const Bank<Inverse> inverse({{1, 0, 1, 0, 1}, 0}, {{0}, 0});
    // The taps at 0, 2 and 4 meet -2^30, 1 and 2^30 in the first output; the second meets just the
    // zero taps. The high filter has one tap and no offset, so its delay line is empty.
    inverse.setDelayLines({Samples{0x1p30F, 1}, {}});
    EXPECT_EQ(inverse.join({-0x1p30F}, {0}), (Samples{1, 0}));
}

template <class Way>
struct WaveletState : testing::Test {};
using Ways = testing::Types<Forward, Inverse>;
TYPED_TEST_SUITE(WaveletState, Ways);

TYPED_TEST(WaveletState, CreationChecksInOrderAndLeaksNothing) {
    using Way = TypeParam;
    const Guarded guardedTaps(Samples(3, 1));
    const float* taps = guardedTaps.data();
    typename Way::State* state = nullptr;
    EXPECT_EQ(Way::init(nullptr, taps, 0, 0, taps, 3, 0), vogErrNullPointer);
    EXPECT_EQ(Way::init(&state, nullptr, 0, 0, taps, 3, 0), vogErrNullPointer);
    // Each call from here on holds several faults, and the status shows which is found first: the
    // low length comes before the high pointer, that before the high length, and both lengths
    // before the offsets.
    EXPECT_EQ(Way::init(&state, taps, 0, -2, nullptr, 3, 0), vogErrBadSize);
    EXPECT_EQ(Way::init(&state, taps, 3, -2, nullptr, 0, 0), vogErrNullPointer);
    EXPECT_EQ(Way::init(&state, taps, 3, -2, taps, 0, 0), vogErrBadSize);
    EXPECT_EQ(Way::init(&state, taps, 3, -2, taps, 3, 0), vogErrWaveletOffset);
    EXPECT_EQ(Way::init(&state, taps, 3, 1 << 28, taps, 3, -2), vogErrWaveletOffset);
    // Huge lengths and offsets pass as arguments and fail as a lack of memory, before 2^28 taps
    // are read from an array of 3.
    EXPECT_EQ(Way::init(&state, taps, 1 << 28, 0, taps, 3, 0), vogErrNoMemory);
    EXPECT_EQ(Way::init(&state, taps, 3, 0, taps, 3, 1 << 28), vogErrNoMemory);
    expectSurvivesEachFailedAllocation([&] {
        // A stale pointer that is not null, so that a failed creation passes only if it sets the
        // state to null itself.
        state = reinterpret_cast<typename Way::State*>(guardedTaps.data());
        const vogResult status = Way::init(&state, taps, 3, 2, taps, 3, 5);
        EXPECT_EQ(state == nullptr, status != vogOk);
        return state ? Way::release(state) : status;
    });
}

TYPED_TEST(WaveletState, IsCheckedBeforeTheOtherArguments) {
    using Way = TypeParam;
    using Other = std::conditional_t<std::is_same_v<Way, Forward>, Inverse, Forward>;
    const Band band{{1}, 0};
    const Bank<Way> own(band, band);
    const Bank<Other> other(band, band);
    // The first 32 bits of a real state are copied and the rest stays zero. Widened to 64 bits,
    // they still come first in memory on a little-endian machine.
    std::array<int64_t, 8> hollow{*reinterpret_cast<const int32_t*>(own.state)};  // the right kind, but no parts
    const std::pair<void*, vogResult> states[] = {
        {nullptr, vogErrNullPointer}, {other.state, vogErrKindMismatch}, {hollow.data(), vogErrKindMismatch}};
    for (const auto& [pointer, want] : states) {
        auto* const state = static_cast<typename Way::State*>(pointer);
        EXPECT_EQ(Way::run(state, nullptr, nullptr, nullptr, 0), want);
        EXPECT_EQ(Way::get(state, nullptr, nullptr), want);
        EXPECT_EQ(Way::set(state, nullptr, nullptr), want);
        // The refused release must leave the other direction's state alone, since its own Bank
        // still releases it afterwards.
        EXPECT_EQ(Way::release(state), want);
    }

    const Guarded<float> data(2);
    float* const p = data.data();
    EXPECT_EQ(Way::get(own.state, p, nullptr), vogErrNullPointer);
    EXPECT_EQ(Way::set(own.state, nullptr, p), vogErrNullPointer);
    EXPECT_EQ(Way::run(own.state, p, p, nullptr, 0), vogErrNullPointer);
    EXPECT_EQ(Way::run(own.state, nullptr, p, p, 1), vogErrNullPointer);
    // The whole signal is the input of the forward step, checked before the length, but the output
    // of the inverse, checked after it.
    EXPECT_EQ(Way::run(own.state, nullptr, p, p, 0),
              (std::is_same_v<Way, Forward> ? vogErrNullPointer : vogErrBadSize));
    EXPECT_EQ(Way::run(own.state, p, p, p, 0), vogErrBadSize);
    // The whole signal would have 2^31 samples, more than an int can count.
    EXPECT_EQ(Way::run(own.state, p, p, p, 1 << 30), vogErrBadSize);
    EXPECT_TRUE(data.untouched());
}

}  // namespace
}  // namespace teskvog::test
