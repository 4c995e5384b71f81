/*
 * Runs 16-bit integer vector routines beside scalar models that compute in int, wide enough for
 * the unscaled sums and products. Two adapters bind a routine's constant operand, which leaves the
 * call shape that the elementwise helpers take. The last test calls its routines directly, for
 * their error codes.
 */
#include <climits>
#include <functional>

#include "tests/signal/vector/elementwise_check.h"
#include "tests/signal/vector/scaled_model.h"

namespace teskvog::test {
namespace {

// The routine with its leading constant filled in.
template <class Routine>
auto withConstant(Routine routine, int val) {
    return [=](auto... rest) { return routine(val, rest...); };
}

// The same for one that takes its constant between the source and the destination.
template <class Routine>
auto withMiddleConstant(Routine routine, int val) {
    return [=](const uint16_t* src, uint16_t* dst, int len) { return routine(src, val, dst, len); };
}

TEST(Integer, ScaledSumsAndDifferences) {
    // The largest unsigned sum, 65535 + 65535 = 131070, takes 17 bits, so 16, 17 and 18 lie around
    // the width of the unscaled result.
    for (const int f : {INT_MIN, -16, -15, -1, 0, 1, 2, 7, 16, 17, 18, INT_MAX}) {
        SCOPED_TRACE(f);
        expectBinary<int16_t>(with(Tesk_vogsAdd_16s_Sfs, f), [f](int a, int b) { return scaledTo<int16_t>(a + b, f); });
        expectBinaryInPlace<uint16_t>(with(Tesk_vogsAdd_16u_ISfs, f),
                                      [f](int a, int b) { return scaledTo<uint16_t>(a + b, f); });
        for (const int val : {0, 1, 32768}) {
            expectUnaryInPlace<uint16_t>(withConstant(with(Tesk_vogsAddC_16u_ISfs, f), val),
                                         [=](int x) { return scaledTo<uint16_t>(x + val, f); });
            // The difference can be negative, as 0 - 32768 is, so the model works on a signed int
            // even for unsigned elements.
            expectUnaryInPlace<uint16_t>(withConstant(with(Tesk_vogsSubC_16u_ISfs, f), val),
                                         [=](int x) { return scaledTo<uint16_t>(x - val, f); });
        }
    }
}

TEST(Integer, Saturation) {
    expectBinaryInPlace<int16_t>(Tesk_vogsAdd_16s_I, [](int a, int b) { return saturated<int16_t>(a + b); });
    // With -32768 both operations can leave the int16_t range: 0 - (-32768) is 32768, and -32768 *
    // -32768 is 1073741824.
    for (const int val : {0, 1, -1, 3, -32768}) {
        expectUnaryInPlace<int16_t>(withConstant(Tesk_vogsSubC_16s_I, val),
                                    [val](int x) { return saturated<int16_t>(x - val); });
        expectUnaryInPlace<int16_t>(withConstant(Tesk_vogsMulC_16s_I, val),
                                    [val](int x) { return saturated<int16_t>(x * val); });
    }
}

TEST(Integer, LogicAndShifts) {
    expectBinaryInPlace<uint16_t>(Tesk_vogsOr_16u_I, std::bit_or());
    for (const int val : {0, 1, 15, 16, 0xA5C3}) {
        const auto masked = [val](int x) { return x & val; };
        // The test on val comes first because shifting an int by 0xA5C3 would be undefined. From
        // 16 up no bit of the element is left, so the answer is 0.
        const auto left = [val](int x) { return val > 15 ? 0 : x << val; };
        expectUnary<uint16_t>(withMiddleConstant(Tesk_vogsAndC_16u, val), masked);
        expectUnary<uint16_t>(withMiddleConstant(Tesk_vogsLShiftC_16u, val), left);
        expectUnaryInPlace<uint16_t>(withConstant(Tesk_vogsAndC_16u_I, val), masked);
        expectUnaryInPlace<uint16_t>(withConstant(Tesk_vogsLShiftC_16u_I, val), left);
        expectUnaryInPlace<uint16_t>(withConstant(Tesk_vogsRShiftC_16u_I, val),
                                     [val](int x) { return val > 15 ? 0 : x >> val; });
    }
}

TEST(Integer, NegativeShiftsAreRefusedAfterTheLength) {
    const Guarded<uint16_t> word(1);
    // Both arguments are bad here and the size error wins, which pins the order of the two checks.
    EXPECT_EQ(Tesk_vogsLShiftC_16u(word.data(), -1, word.data(), 0), vogErrBadSize);
    EXPECT_EQ(Tesk_vogsLShiftC_16u(word.data(), -1, word.data(), 1), vogErrNegativeShift);
    EXPECT_EQ(Tesk_vogsLShiftC_16u_I(INT_MIN, word.data(), 1), vogErrNegativeShift);
    EXPECT_EQ(Tesk_vogsRShiftC_16u_I(-1, word.data(), 0), vogErrBadSize);
    EXPECT_TRUE(word.untouched());
}

}  // namespace
}  // namespace teskvog::test
