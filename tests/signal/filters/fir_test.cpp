/*
 * Tests the streaming FIR filters, for four pairings of tap and sample types, mostly through typed
 * tests. A Kind names the types and functions of one filter, and Filter owns a state made with
 * them, whose delay line carries the latest samples from one call to the next. The stream tests
 * feed blocks and compare them with sums over the whole stream; others compare bits between teams
 * of threads, lengths of call and buffer placements. Short filters work directly and long ones by
 * FFT, which the cases here reach from 64 taps and 512 samples up.
 */
#include <cfenv>
#include <cfloat>
#include <climits>

#include "tests/signal/filters/openmp_tool.h"
#include "tests/signal/filters/reference.h"
#include "tests/support/settings.h"

namespace teskvog::test {
namespace {

struct Fir32f {
    using State = vogsFIRFilter_32f;
    using Real = float;
    using Sample = float;
    static constexpr auto init = Tesk_vogsFIRInitAlloc_32f;
    static constexpr auto release = Tesk_vogsFIRFree_32f;
    static constexpr auto run = Tesk_vogsFIR_32f;
    static constexpr auto get = Tesk_vogsFIRGetDlyLine_32f;
    static constexpr auto set = Tesk_vogsFIRSetDlyLine_32f;
    // Relative to the largest expected output, as expectStream applies it.
    static constexpr double tolerance = 2e-6;
};

struct Fir64f {
    using State = vogsFIRFilter_64f;
    using Real = double;
    using Sample = double;
    static constexpr auto init = Tesk_vogsFIRInitAlloc_64f;
    static constexpr auto release = Tesk_vogsFIRFree_64f;
    static constexpr auto run = Tesk_vogsFIR_64f;
    static constexpr auto get = Tesk_vogsFIRGetDlyLine_64f;
    static constexpr auto set = Tesk_vogsFIRSetDlyLine_64f;
    static constexpr double tolerance = 4e-15;
};

struct Fir64f32f {
    using State = vogsFIRFilter64f_32f;
    using Real = double;
    using Sample = float;
    static constexpr auto init = Tesk_vogsFIRInitAlloc64f_32f;
    static constexpr auto release = Tesk_vogsFIRFree64f_32f;
    static constexpr auto run = Tesk_vogsFIR64f_32f;
    static constexpr auto get = Tesk_vogsFIRGetDlyLine64f_32f;
    static constexpr auto set = Tesk_vogsFIRSetDlyLine64f_32f;
    // About half of float's epsilon: the taps are double, so the rounding of the result to float
    // is nearly all the error there is.
    static constexpr double tolerance = 6e-8;
};

// This kind has no get or set and no tolerance, so shared tests must ask is16s before they use
// those.
struct Fir64f16s {
    using State = vogsFIRFilter64f_16s;
    using Real = double;
    using Sample = int16_t;
    static constexpr auto init = Tesk_vogsFIRInitAlloc64f_16s;
    static constexpr auto release = Tesk_vogsFIRFree64f_16s;
    static constexpr int scaleFactor = 6;
    // Binds the scale factor to give run the signature of the other kinds. A factor of 6 divides
    // each sum by 64.
    static vogResult run(const int16_t* src, int16_t* dst, int len, State* state) {
        return Tesk_vogsFIR64f_16s_Sfs(src, dst, len, state, scaleFactor);
    }
};

template <class Kind>
struct Filter {
    using Sample = typename Kind::Sample;
    typename Kind::State* state = nullptr;
    int tapCount;

    explicit Filter(const std::vector<typename Kind::Real>& taps, const Sample* history = nullptr)
        : tapCount(static_cast<int>(taps.size())) {
        // The guarded copy of the taps is gone once this statement ends, so every later call also
        // shows that the state keeps no pointer to it.
        EXPECT_EQ(Kind::init(&state, Guarded(taps, {Placement::end, 1}).data(), tapCount, history), vogOk);
    }
    // A copy would release the same state a second time.
    Filter(const Filter&) = delete;
    ~Filter() { EXPECT_EQ(Kind::release(state), vogOk); }

    std::vector<Sample> operator()(const std::vector<Sample>& block, Placement placement = atEnd,
                                   bool inPlace = false) const {
        return filterBlock(block, placement, inPlace,
                           [&](auto src, auto dst, int len) { return Kind::run(src, dst, len, state); });
    }

    // The samples come back newest first. For Fir64f16s this must not be called, and since members
    // of a template are compiled only when used, the missing get does no harm there.
    [[nodiscard]] std::vector<Sample> delayLine() const {
        const Guarded<Sample> line(tapCount, {Placement::end, 1});
        EXPECT_EQ(Kind::get(state, line.data()), vogOk);
        return line.values();
    }
};

template <class Kind>
constexpr bool is16s = std::is_same_v<Kind, Fir64f16s>;

// The stream starts with the history.
template <class Kind>
void expectStream(const std::vector<typename Kind::Real>& taps, const std::vector<typename Kind::Sample>& stream,
                  const Exact& want, const std::vector<int>& blocks, Placement placement, bool inPlace) {
    // The history is as long as the taps, so the first output belongs to the sample right after
    // it.
    int at = static_cast<int>(taps.size());
    const Filter<Kind> filter(taps, Guarded(newestFirst(stream, at, at), placement).data());
    // Rounding to a whole number may be off by half a unit; the little more is for ties that the
    // reference places a hair to the other side.
    long double tolerance = 0.5 + 1e-6;
    if constexpr (!is16s<Kind>) tolerance = Kind::tolerance * peakOf(want);
    for (const int len : blocks) {
        SCOPED_TRACE(testing::Message() << "block of " << len);
        ASSERT_TRUE(within(filter(slice(stream, at, len), placement, inPlace), slice(want, at, len), tolerance));
        at += len;
        // Holds after every block, even one shorter than the filter, when part of the older
        // history has to move along.
        if constexpr (!is16s<Kind>) ASSERT_TRUE(sameBits(filter.delayLine(), newestFirst(stream, at, filter.tapCount)));
    }
}

template <class Kind>
struct Fir : testing::Test {};
using Kinds = testing::Types<Fir32f, Fir64f, Fir64f32f, Fir64f16s>;
TYPED_TEST_SUITE(Fir, Kinds);

TYPED_TEST(Fir, BlocksOfAnySizeContinueTheStream) {
    using Kind = TypeParam;
    // The lengths include 511 and 512, on either side of the change to FFT, and short blocks
    // between long ones, so the delay line passes from one method to the other.
    const std::vector<int> blocks{1, 9, 10, 17, 18, 511, 512, 3, 772, 1600, 1601, 65, 66, 3000, 4234, 8460, 2};
    int turn = 0;
    for (const int tapCount : {1, 2, 3, 5, 9, 15, 16, 31, 32, 63, 64, 127, 128, 600}) {
        const auto taps = randomValues<typename Kind::Real>(tapCount, tapCount);
        const auto stream = randomValues<typename Kind::Sample>(tapCount + totalOf(blocks));
        Exact want(stream.size());
        // Outputs within the history are computed as well, though no block is compared with them.
        for (size_t t = 0; t < want.size(); ++t) want[t] = filteredAt(taps, stream, t);
        if constexpr (is16s<Kind>) {
            for (long double& value : want) value = std::ldexp(value, -Kind::scaleFactor);
        }
        for (const int threads : {1, 3}) {
            for (const bool inPlace : {false, true}) {
                SCOPED_TRACE(testing::Message()
                             << tapCount << " taps, " << threads << " threads, in place " << inPlace);
                const ScopedThreads team(threads);
                expectStream<Kind>(taps, stream, want, blocks, placements[turn++ % 4], inPlace);
            }
        }
        // Four runs use up the four placements, so without this step each combination of threads
        // and inPlace would meet the same placement at every tap count. With it, the first run
        // gets placement 0 for 1 tap and 1 for 2 taps.
        ++turn;
    }
}

// The team may be larger than the state has room for, or smaller than was asked for.
TYPED_TEST(Fir, FftOutputsDoNotDependOnTheTeam) {
    const auto taps = randomValues<typename TypeParam::Real>(300);
    const auto block = randomValues<typename TypeParam::Sample>(5000);
    const ScopedThreads one(1);
    const auto want = Filter<TypeParam>(taps)(block);
    // Made while one thread was allowed and then run with nine allowed, so its state may have less
    // room than the team would like.
    const Filter<TypeParam> madeForOne(taps);
    const ScopedThreads many(9);
    EXPECT_TRUE(sameBits(madeForOne(block), want));
    EXPECT_TRUE(sameBits(Filter<TypeParam>(taps)(block), want));
#pragma omp parallel num_threads(2)
#pragma omp master
    // A region inside an active one usually gets a single thread, whatever number was asked for,
    // so the filter must go by the team it gets.
    EXPECT_TRUE(sameBits(Filter<TypeParam>(taps)(block), want));
}

// However many blocks a call stages or chunks it passes, it starts one team at most.
TYPED_TEST(Fir, ACallStartsOneTeam) {
    using Kind = TypeParam;
    const ScopedThreads team(8);
    for (const int tapCount : {5, 200}) {
        const Filter<Kind> filter(randomValues<typename Kind::Real>(tapCount));
        const bool alone = std::is_same_v<Kind, Fir32f> && tapCount < 64;  // filters directly on one thread
        for (const bool inPlace : {false, true}) {
            // Counted after the filter is made, so that only the call itself can add to the
            // number.
            const int before = regionsBegun();
            ASSERT_GE(before, 0) << "the runtime counts no regions";
            filter(randomValues<typename Kind::Sample>(30000), atEnd, inPlace);
            EXPECT_EQ(regionsBegun() - before, alone ? 0 : 1) << tapCount << " taps, in place " << inPlace;
        }
    }
}

// A call gives the bits of the same stream fed one staged block or one chunk at a time, whatever the team, and by FFT
// the team does not matter at all. Every length ends with a shorter piece; with 63 taps and 40 threads the first sums
// of a chunk reach into the second thread's share.
TYPED_TEST(Fir, LongCallsGiveTheBitsOfTheirPieces) {
    using Kind = TypeParam;
    using Sample = typename Kind::Sample;
    constexpr bool narrow = !std::is_same_v<Sample, typename Kind::Real>;
    const struct {
        int taps;
        std::vector<int> lengths;
    } cases[] = {{5, {5924, 13672}}, {63, {5924}}, {200, {9000, 17496}}};
    for (const auto& [tapCount, lengths] : cases) {
        const bool fft = tapCount >= 64;
        const auto taps = randomValues<typename Kind::Real>(tapCount, tapCount);
        for (const int len : lengths) {
            const auto stream = randomValues<Sample>(len, len);
            for (const bool inPlace : {false, true}) {
                // The length a single pass handles. In place it is 4224, or 8448 by FFT when
                // samples are narrower than taps; otherwise only direct narrow filters work in
                // chunks, of 2112. So 5924 samples split into 4224 + 1700 in place, or into 2112 +
                // 2112 + 1700.
                const int piece = inPlace ? (fft && narrow ? 8448 : 4224) : (narrow && !fft ? 2112 : len);
                if (piece == len && !fft) continue;  // one pass, split as it always was
                const auto inPieces = [&] {
                    // One filter serves all the pieces, so its delay line joins them into one
                    // stream.
                    const Filter<Kind> filter(taps);
                    std::vector<Sample> outputs;
                    for (int at = 0; at < len; at += piece) {
                        const auto part = filter(slice(stream, at, std::min(piece, len - at)), atEnd, inPlace);
                        outputs.insert(outputs.end(), part.begin(), part.end());
                    }
                    return outputs;
                };
                // Called at once, so the limit of one thread ends with the lambda and does not
                // reach the loop below.
                const auto alone = [&] {
                    const ScopedThreads one(1);
                    return inPieces();
                }();
                // The largest team comes first: the runtime leaks a little when a team grows past 32 threads.
                for (const int threads : {40, 8, 3, 2, 1}) {
                    SCOPED_TRACE(testing::Message() << tapCount << " taps, " << len << " samples, " << threads
                                                    << " threads, in place " << inPlace);
                    const ScopedThreads team(threads);
                    // By FFT every team must match a single thread. A direct filter is held to the
                    // pieces computed by a team of the same size, so inPieces runs again under
                    // each thread count.
                    EXPECT_TRUE(sameBits(Filter<Kind>(taps)(stream, atEnd, inPlace), fft ? alone : inPieces()));
                }
            }
        }
    }
}

template <class Kind>
struct NarrowFir : testing::Test {};
using NarrowKinds = testing::Types<Fir64f32f, Fir64f16s>;
TYPED_TEST_SUITE(NarrowFir, NarrowKinds);

// With 63 taps and 40 threads, the first member sums a chunk's first 64 outputs from the delay buffer into the staging
// area, and the second member puts the sums of its share 52 places on, over the last 12 of them: it has to wait until
// the first has written its outputs out. The fault shows only when the second starts a little after the first, which
// the runtime seldom lets happen, so the barrier before each chunk is left staggered. Every share's sums start on a
// 32-byte boundary, as one thread's do, so each output is summed as one thread sums it.
TYPED_TEST(NarrowFir, TheSecondMemberWaitsForTheFirstSumsOfAChunk) {
    using Kind = TypeParam;
    constexpr int tapCount = 63;
    const auto taps = randomValues<typename Kind::Real>(tapCount, tapCount);
    const auto stream = randomValues<typename Kind::Sample>(160 * 2112);  // 160 chunks, four rounds of the lag
    // The reference is finished on one thread before the larger team is set up.
    const auto alone = [&] {
        const ScopedThreads one(1);
        return Filter<Kind>(taps)(stream);
    }();
    const ScopedThreads team(40);
    const Filter<Kind> filter(taps);
    // Comes after the filter is made and right before the call under test, so the delays fall on
    // the barriers of that call.
    const StaggeredBarriers staggered;
    EXPECT_TRUE(sameBits(filter(stream), alone));
    // Without barriers to stagger, equal bits would prove nothing about the waiting.
    EXPECT_GT(staggered.barriers(), 0) << "the runtime reports no barriers";
}

TYPED_TEST(Fir, BadArgumentsChangeNothing) {
    using Kind = TypeParam;
    const auto taps = randomValues<typename Kind::Real>(3);
    typename Kind::State* state = nullptr;
    // Every call here has more than one bad argument, which fixes the order of the checks: null
    // pointers first, then the count.
    EXPECT_EQ(Kind::init(nullptr, taps.data(), 0, nullptr), vogErrNullPointer);
    EXPECT_EQ(Kind::init(&state, nullptr, 0, nullptr), vogErrNullPointer);
    EXPECT_EQ(Kind::init(&state, taps.data(), 0, nullptr), vogErrTapCount);
    // These counts must be turned down by arithmetic alone, before any allocation and before the
    // taps are read, as only 3 exist. The sizes also tempt 32-bit arithmetic to overflow: 2^28
    // doubles take 2^31 bytes.
    for (const int tooMany : {1 << 24, 43'000'000, 60'000'000, 1 << 28, INT_MAX}) {
        const AllocationWatch watch;
        const ScopedThreads team(8);
        EXPECT_EQ(Kind::init(&state, Guarded(taps).data(), tooMany, nullptr), vogErrNoMemory);
        EXPECT_EQ(watch.requests(), 0);
    }
    EXPECT_EQ(state, nullptr);
    EXPECT_EQ(Kind::release(nullptr), vogErrNullPointer);

    using Other = std::conditional_t<std::is_same_v<Kind, Fir64f>, Fir64f32f, Fir64f>;
    const Filter<Other> other({1, 2});
    auto* const wrong = reinterpret_cast<typename Kind::State*>(other.state);
    const Guarded<typename Kind::Sample> data(4);
    EXPECT_EQ(Kind::run(data.data(), data.data(), 0, nullptr), vogErrNullPointer);
    EXPECT_EQ(Kind::run(nullptr, data.data(), 0, wrong), vogErrNullPointer);
    EXPECT_EQ(Kind::run(data.data(), nullptr, 0, wrong), vogErrNullPointer);
    // The length is checked before the kind, so a wrong state with a length of 0 still reports the
    // size.
    EXPECT_EQ(Kind::run(data.data(), data.data(), 0, wrong), vogErrBadSize);
    EXPECT_EQ(Kind::run(data.data(), data.data(), 4, wrong), vogErrKindMismatch);
    // The refusal must not free anything, since other still releases this state at the end of the
    // test.
    EXPECT_EQ(Kind::release(wrong), vogErrKindMismatch);
    if constexpr (!is16s<Kind>) {
        EXPECT_EQ(Kind::get(wrong, nullptr), vogErrNullPointer);
        EXPECT_EQ(Kind::get(wrong, data.data()), vogErrKindMismatch);
        EXPECT_EQ(Kind::set(nullptr, data.data()), vogErrNullPointer);
        EXPECT_EQ(Kind::set(wrong, data.data()), vogErrKindMismatch);
    }
    EXPECT_TRUE(data.untouched());
    // Without a history the delay line starts as zeros, and the refused calls must have left it
    // so.
    EXPECT_EQ(peakOf(other.delayLine()), 0);
}

TYPED_TEST(Fir, FailedAllocationsLeakNothing) {
    // With 64 taps a Fir32f is made even if its plan cannot be, so a failed allocation would still
    // report vogOk. One tap fewer avoids that.
    const auto taps = randomValues<typename TypeParam::Real>(std::is_same_v<TypeParam, Fir32f> ? 63 : 64);
    expectSurvivesEachFailedAllocation([&] {
        typename TypeParam::State* state = nullptr;
        const vogResult status = TypeParam::init(&state, taps.data(), static_cast<int>(taps.size()), nullptr);
        return status == vogOk ? TypeParam::release(state) : status;
    });
}

template <class Kind>
struct FloatingFir : testing::Test {};
using FloatingKinds = testing::Types<Fir32f, Fir64f, Fir64f32f>;
TYPED_TEST_SUITE(FloatingFir, FloatingKinds);

TYPED_TEST(FloatingFir, DelayLineIsSetAndCleared) {
    using Sample = typename TypeParam::Sample;
    const Filter<TypeParam> filter({1, 10, 100});
    const std::vector<Sample> line{1, 2, 3};
    EXPECT_EQ(TypeParam::set(filter.state, Guarded(line, {Placement::end, 1}).data()), vogOk);
    EXPECT_EQ(filter.delayLine(), line);
    // The line is newest first, so the output is 5 * 1 + 1 * 10 + 2 * 100 = 215, and the 3 has
    // dropped out.
    EXPECT_EQ(filter({5}), std::vector<Sample>{215});
    // A null line clears the history, whereas a null state is an error.
    EXPECT_EQ(TypeParam::set(filter.state, nullptr), vogOk);
    EXPECT_EQ(filter.delayLine(), std::vector<Sample>(3));
}

// The plans of such lengths have other tables and work buffers.
TYPED_TEST(FloatingFir, AVeryLongFilterDelaysByItsLastTap) {
    constexpr int delay = 1 << 18;
    // Only the last tap is set, so output t is simply sample t - delay.
    std::vector<typename TypeParam::Real> taps(delay + 1);
    taps.back() = 1;
    const auto stream = randomValues<typename TypeParam::Sample>(4 * delay);
    const ScopedThreads team(2);
    const auto got = Filter<TypeParam>(taps)(stream);
    // The first delay outputs come from the empty history and are skipped; the other three
    // quarters must repeat the start of the stream.
    EXPECT_TRUE(within(slice(got, delay, 3 * delay), slice(stream, 0, 3 * delay), TypeParam::tolerance));
}

// An FFT would spread it over a block, so this also shows where each method is used.
TYPED_TEST(FloatingFir, ANanSpoilsOnlyItsWindowUnlessByFft) {
    const struct {
        int taps, len;
        bool fft;
    } cases[] = {{6, 600, false},  {16, 600, false}, {17, 600, false}, {32, 600, false},
                 {63, 600, false}, {64, 511, false}, {64, 512, true}};
    for (const auto [taps, len, fft] : cases) {
        // The positions lie on both sides of 129, the last one that spoils just the first FFT
        // block.
        for (int at = 100; at < 150; ++at) {
            auto block = randomValues<typename TypeParam::Sample>(len);
            block[at] = NAN;
            const auto got = Filter<TypeParam>(randomValues<typename TypeParam::Real>(taps))(block, atStart, at % 2);
            // An FFT of 256 points yields 256 - 63 = 193 good outputs with 64 taps.
            const int step = 193;  // of 64 taps
            // The second block also reads the 63 samples before its start, from 130 on. So a NAN
            // at 129 spoils outputs 0 to 192 and one at 130 spoils 0 to 385. Directly, a NAN at
            // 100 with 6 taps spoils 100 to 105 only.
            const auto want = fft ? indexRange(0, at > step - taps ? 2 * step : step) : indexRange(at, at + taps);
            ASSERT_EQ(spoiled(got), want) << taps << " taps, " << len << " samples";
        }
    }
}

TEST(Fir32f, DirectOutputsAreThePlainSumFromTheOldestSample) {
    for (const int tapCount : {1, 4, 7, 31, 32, 39, 63, 100}) {
        for (const Placement placement : placements) {
            const auto taps = randomBetween<float>(tapCount, 0.1F, 1, tapCount);
            auto stream = randomValues<float>(tapCount + 500);
            // A run of negative zeros longer than any of the filters. With positive taps its sums
            // stay -0.0 only if the kernel adds nothing else, since -0.0 plus 0.0 is 0.0.
            std::fill_n(stream.begin() + 200, 150, -0.0F);
            std::vector<float> want;
            for (size_t t = tapCount; t < stream.size(); ++t) {
                float sum = -0.0F;
                for (int k = tapCount - 1; k >= 0; --k) sum += taps[k] * stream[t - k];
                want.push_back(sum);
            }
            const Filter<Fir32f> filter(taps, newestFirst(stream, tapCount, tapCount).data());
            // Both blocks are shorter than 512, so even the 100 taps are applied directly. The
            // split after 5 samples makes the second block start from the delay line.
            EXPECT_TRUE(sameBits(filter(slice(stream, tapCount, 5), placement), slice(want, 0, 5)));
            EXPECT_TRUE(sameBits(filter(slice(stream, tapCount + 5, 495), placement), slice(want, 5, 495)));
        }
    }
}

TEST(Fir32f, GivesItsTapsBack) {
    const auto taps = awkwardValues<float>(70);
    const Filter<Fir32f> filter(taps);
    const Guarded<float> got(taps.size(), {Placement::end, 1});
    EXPECT_EQ(Tesk_vogsFIRGetTaps_32f(filter.state, got.data()), vogOk);
    EXPECT_TRUE(sameBits(got.values(), taps));
    EXPECT_EQ(Tesk_vogsFIRGetTaps_32f(filter.state, nullptr), vogErrNullPointer);
    const Filter<Fir64f> other({1});
    EXPECT_EQ(Tesk_vogsFIRGetTaps_32f(reinterpret_cast<Fir32f::State*>(other.state), got.data()), vogErrKindMismatch);
}

TEST(Fir32f, WorksWithoutItsPlanButNotWithoutItsBlock) {
    const auto taps = randomValues<float>(64);
    std::vector<float> samples(600);
    // A single 1 followed by zeros makes the output repeat the taps.
    samples[0] = 1;
    vogsFIRFilter_32f* state = nullptr;
    {
        // The plan is the first allocation and the block the second. The braces end this watch
        // before the next one starts.
        const AllocationWatch blockFails(2);
        EXPECT_EQ(Tesk_vogsFIRInitAlloc_32f(&state, taps.data(), 64, nullptr), vogErrNoMemory);
    }
    const AllocationWatch planFails(1);
    ASSERT_EQ(Tesk_vogsFIRInitAlloc_32f(&state, taps.data(), 64, nullptr), vogOk);
    // This length would normally go by FFT. Without a plan the filter must fall back on direct
    // sums, which is why the taps return exactly and not just nearly.
    EXPECT_EQ(Tesk_vogsFIR_32f(samples.data(), samples.data(), 600, state), vogOk);
    EXPECT_EQ(slice(samples, 0, 64), taps);
    Tesk_vogsFIRFree_32f(state);
}

TEST(Fir64f32f, OutputsStayFinite) {
    // Sums beyond the range of float are clamped to its largest finite values and do not become
    // infinite.
    EXPECT_EQ(Filter<Fir64f32f>({1e300})({1, -1, 0}), (std::vector<float>{FLT_MAX, -FLT_MAX, 0}));
}

TEST(Fir64f16s, ScalesRoundsAndSaturates) {
    const struct {
        double sum;
        int scaleFactor;
        int16_t want;
        int rounding = FE_TONEAREST;
    } cases[] = {{5, 1, 2},           {7, 1, 4},          {-5, 1, -2}, {5, 1, 3, FE_UPWARD}, {-32769, 0, -32768},
                 {3e9, 0, 32767},     {-1e30, 0, -32768}, {NAN, 0, 0}, {INFINITY, 3, 32767}, {3, -1, 6},
                 {1e40, 127, 0},      {0x1p126, 126, 1},  {6, 128, 6}, {6, -128, 6},         {6, 129, 3},
                 {0x1p-127, -127, 1}, {6, INT_MIN, 6}};
    // With one tap and samples of 1, each sum is the tap itself. The factor counts by its
    // remainder modulo 128, sign kept: 128, -128 and INT_MIN act as 0, and 129 acts as 1, so 6
    // becomes 3. At 127 even 1e40 gives 0.
    for (const auto [sum, scaleFactor, want, rounding] : cases) {
        const Filter<Fir64f16s> filter({sum});
        std::vector<int16_t> samples(21, 1);
        std::fesetround(rounding);
        EXPECT_EQ(Tesk_vogsFIR64f_16s_Sfs(samples.data(), samples.data(), 21, filter.state, scaleFactor), vogOk);
        // Restored before the comparison, so that the rounding mode touches nothing but the call.
        std::fesetround(FE_TONEAREST);
        EXPECT_EQ(samples, std::vector(21, want)) << sum << " at scale " << scaleFactor;
    }
}

}  // namespace
}  // namespace teskvog::test
