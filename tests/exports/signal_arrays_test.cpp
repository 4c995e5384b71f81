/*
 * Runs the exported signal functions on small inputs with known answers and compares both the
 * status and the samples. Most arrays are Guarded and tried at several placements, so that an
 * access outside them is caught at either alignment. The refusal tests pass several bad arguments
 * together, and the status that comes back shows which check runs first.
 */
#include "teskvog.h"
#include "tests/support/compare.h"
#include "tests/support/guarded.h"
#include "tests/support/samples.h"

namespace teskvog::test {
namespace {

// Source and result share the placement, so the single output float is tested at the same
// positions as the signal.
float signChanges(const std::vector<float>& signal, Placement placement = atEnd) {
    const Guarded src(signal, placement);
    const Guarded<float> result(1, placement);
    EXPECT_EQ(Tesk_vogsSignChangeRate_Count0_32f(src.data(), static_cast<int>(src.size()), result.data()), vogOk);
    return result.values()[0];
}

TEST(SignChangeRate, ZeroIsASignOfItsOwnAndNanIsPositive) {
    // The result is half the sum of the sign steps. {1, 0, -1} takes two steps of one, which gives
    // 1, and {-0.0F, 1} takes a single step, which gives 0.5. A NaN counts as positive whatever
    // its sign bit. The last pair is subnormal, and its values must not be taken for zeros.
    const std::pair<std::vector<float>, float> cases[] = {
        {{-3}, 0},       {{1, -1, 1}, 2},      {{1, 0, -1}, 1},    {{0, -0.0F, 0}, 0},
        {{-NAN, -1}, 1}, {{NAN, INFINITY}, 0}, {{-0.0F, 1}, 0.5F}, {{1e-45F, -1e-45F}, 1}};
    for (const Placement placement : placements) {
        for (const auto& [signal, want] : cases) EXPECT_EQ(signChanges(signal, placement), want);
    }
}

TEST(SignChangeRate, CountsOnWhereAFloatSumWouldStall) {
    // Alternating signs give 20,000,000 changes. A float that grows by 1 stops at 2^24 =
    // 16,777,216, so the count can't be kept in one.
    std::vector<float> signal(20'000'001, 1);
    for (size_t i = 1; i < signal.size(); i += 2) signal[i] = -1;
    EXPECT_EQ(signChanges(signal), 20'000'000);
}

TEST(CompensateOffset, FollowsTheRecurrenceAcrossBlocksAndInPlace) {
    constexpr int len = 50;
    constexpr float factor = 0.97F;
    const auto x = randomValues<float>(len);
    // The first output has no predecessor in the arrays: it uses the previous output 2 and the
    // previous input 1, which the calls below receive as arguments.
    std::vector<float> want{factor * 2 + (x[0] - 1)};
    for (int n = 1; n < len; ++n) want.push_back(factor * want.back() + (x[n] - x[n - 1]));

    for (const Placement placement : placements) {
        const Guarded src(x, placement);
        const Guarded<float> dst(len, placement);
        const Guarded<float> last(std::vector{1.0F}, placement);
        EXPECT_EQ(Tesk_vogsCompensateOffset_32f(src.data(), dst.data(), len, last.data(), 2, factor), vogOk);
        EXPECT_TRUE(sameBits(dst.values(), want));
        // The call replaces the stored previous input with the last sample of this block, ready
        // for the next one.
        EXPECT_EQ(last.values()[0], x.back());

        // The same signal is now processed in place in two calls, of one sample and of the
        // remaining 49. The previous input travels through `carried`, but the previous output is
        // passed by value, so the caller must supply want[0] itself. The joined result must have
        // the same bits as the single call.
        float carried = 1;
        float* rest = src.data() + 1;
        EXPECT_EQ(Tesk_vogsCompensateOffset_32f_I(src.data(), 1, &carried, 2, factor), vogOk);
        EXPECT_EQ(Tesk_vogsCompensateOffset_32f(rest, rest, len - 1, &carried, want[0], factor), vogOk);
        EXPECT_TRUE(sameBits(src.values(), want));
        // Although the outputs have overwritten the inputs, `carried` must hold the original last
        // input.
        EXPECT_EQ(carried, x.back());
    }
}

TEST(SignalArrays, RefuseThePointersAndThenTheLength) {
    const Guarded<float> memory(1);
    float* p = memory.data();
    // A length of 0 accompanies the null pointers, which shows that pointers are checked first.
    EXPECT_EQ(Tesk_vogsSignChangeRate_Count0_32f(nullptr, 0, p), vogErrNullPointer);
    EXPECT_EQ(Tesk_vogsSignChangeRate_Count0_32f(p, 0, nullptr), vogErrNullPointer);
    EXPECT_EQ(Tesk_vogsSignChangeRate_Count0_32f(p, 0, p), vogErrBadSize);
    EXPECT_EQ(Tesk_vogsCompensateOffset_32f(nullptr, p, 0, p, 0, 0), vogErrNullPointer);
    EXPECT_EQ(Tesk_vogsCompensateOffset_32f(p, nullptr, 0, p, 0, 0), vogErrNullPointer);
    EXPECT_EQ(Tesk_vogsCompensateOffset_32f_I(p, 0, nullptr, 0, 0), vogErrNullPointer);
    EXPECT_EQ(Tesk_vogsCompensateOffset_32f_I(p, 0, p, 0, 0), vogErrBadSize);
    EXPECT_TRUE(memory.untouched());
}

TEST(FindPeaks, OnlyChecksItsArguments) {
    // Both arrays have no elements, so touching a sample would leave them, even where a length of
    // 65535 is accepted.
    const Guarded<float> unreadable(0);
    const Guarded<uint8_t> unwritable(0);
    const struct {
        int len, size1, size2;
        vogResult status;
    } cases[] = {{1, 127, 1, vogOk},           {65535, 1, 127, vogOk},
                 {0, 0, 0, vogErrLengthRange}, {65536, 0, 0, vogErrLengthRange},
                 {1, 0, 1, vogErrBadSize},     {1, 1, 0, vogErrBadSize},
                 {1, 128, 1, vogErrBadSize},   {1, 1, 128, vogErrBadSize}};
    for (const auto [len, size1, size2, status] : cases) {
        EXPECT_EQ(Tesk_vogsFindPeaks_32f8u(unreadable.data(), unwritable.data(), len, size1, size2), status);
    }
    // A null pointer outranks the length of 0 as well.
    EXPECT_EQ(Tesk_vogsFindPeaks_32f8u(nullptr, unwritable.data(), 0, 0, 0), vogErrNullPointer);
    EXPECT_EQ(Tesk_vogsFindPeaks_32f8u(unreadable.data(), nullptr, 0, 0, 0), vogErrNullPointer);
}

// Two source rows of 3 at a step of 4. The destinations have two rows of 2.
const std::vector<int16_t> sourceRows{10, 11, 12, -1, 20, 21, 22};

TEST(CopyColumn, GathersUpToTheFirstBadIndex) {
    // The destination step is 3 for rows of 2, so the middle element is a gap that must stay 0.
    // Indices {2, 0} take 12 and 10 from the first row, then 22 and 20 from the second. With {1,
    // 3}, 11 is already written when index 3 stops the copy, and the second row is not begun.
    const struct {
        std::vector<int32_t> indices;
        vogResult status;
        std::vector<int16_t> want;
    } cases[] = {{{2, 0}, vogOk, {12, 10, 0, 22, 20}},
                 {{1, 3}, vogErrBadSize, {11, 0, 0, 0, 0}},
                 {{-1, 0}, vogErrBadSize, {0, 0, 0, 0, 0}}};
    for (const Placement placement : placements) {
        for (const auto& [indices, status, want] : cases) {
            const Guarded src(sourceRows, placement);
            const Guarded index(indices, placement);
            const Guarded stepped(std::vector<int16_t>(5), placement);
            EXPECT_EQ(Tesk_vogsCopyColumn_Indirect_16s_D2(src.data(), 3, 4, stepped.data(), index.data(), 2, 3, 2),
                      status);
            EXPECT_TRUE(sameBits(stepped.values(), want));

            const Guarded listed(std::vector<int16_t>(5), placement);
            // These row pointers describe the same layout as the steps above, so both forms share
            // one expected result.
            const Guarded srcRows(std::vector{src.data(), src.data() + 4}, placement);
            const Guarded dstRows(std::vector{listed.data(), listed.data() + 3}, placement);
            EXPECT_EQ(Tesk_vogsCopyColumn_Indirect_16s_D2L(srcRows.data(), 3, dstRows.data(), index.data(), 2, 2),
                      status);
            EXPECT_TRUE(sameBits(listed.values(), want));
        }
    }
}

TEST(CopyColumn, SteppedFormChecksInOrder) {
    const auto copy = Tesk_vogsCopyColumn_Indirect_16s_D2;
    const int16_t* src = sourceRows.data();
    const Guarded<int16_t> dst(5);
    const int32_t index[] = {2, 0};
    EXPECT_EQ(copy(nullptr, 0, 0, dst.data(), index, 0, 0, 0), vogErrNullPointer);
    EXPECT_EQ(copy(src, 0, 0, nullptr, index, 0, 0, 0), vogErrNullPointer);
    EXPECT_EQ(copy(src, 0, 0, dst.data(), nullptr, 0, 0, 0), vogErrNullPointer);
    // All three sizes are checked before the steps, since a step of 0 is passed along with each
    // bad size.
    EXPECT_EQ(copy(src, 0, 0, dst.data(), index, 2, 0, 2), vogErrBadSize);
    EXPECT_EQ(copy(src, 3, 0, dst.data(), index, 0, 0, 2), vogErrBadSize);
    EXPECT_EQ(copy(src, 3, 0, dst.data(), index, 2, 0, 0), vogErrBadSize);
    // Steps count elements and may not be shorter than their row. The source step of 2 is too
    // short for 3 columns; in the next call 3 is enough, and the destination step of 1 is refused.
    EXPECT_EQ(copy(src, 3, 2, dst.data(), index, 2, 2, 2), vogErrArrayStep);
    EXPECT_EQ(copy(src, 3, 3, dst.data(), index, 2, 1, 2), vogErrArrayStep);
    EXPECT_TRUE(dst.untouched());
}

TEST(CopyColumn, ListedFormChecksTheCallAndThenEachRow) {
    const auto copy = Tesk_vogsCopyColumn_Indirect_16s_D2L;
    std::vector<int16_t> dst(4);
    // The second source row is null, which is noticed only when the copy gets there.
    const int16_t* srcRows[] = {sourceRows.data(), nullptr};
    int16_t* dstRows[] = {dst.data(), dst.data() + 2, nullptr};
    const int32_t index[] = {2, 0};
    EXPECT_EQ(copy(nullptr, 0, dstRows, index, 0, 0), vogErrNullPointer);
    EXPECT_EQ(copy(srcRows, 0, nullptr, index, 0, 0), vogErrNullPointer);
    EXPECT_EQ(copy(srcRows, 0, dstRows, nullptr, 0, 0), vogErrNullPointer);
    EXPECT_EQ(copy(srcRows, 3, dstRows, index, 0, 2), vogErrBadSize);
    EXPECT_EQ(copy(srcRows, 3, dstRows, index, 2, 0), vogErrBadSize);
    // Starting at dstRows + 2 makes the first destination row null, so nothing is written by this
    // call.
    EXPECT_EQ(copy(srcRows, 3, dstRows + 2, index, 2, 1), vogErrNullPointer);
    EXPECT_EQ(copy(srcRows, 3, dstRows, index, 2, 2), vogErrNullPointer);
    // The first row was copied before the null second row ended the call, so 12 and 10 remain.
    EXPECT_TRUE(sameBits(dst, {12, 10, 0, 0}));
}

}  // namespace
}  // namespace teskvog::test
