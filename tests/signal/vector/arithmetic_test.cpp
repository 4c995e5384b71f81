/*
 * Checks addition, subtraction, multiplication, division by a constant, normalizing, absolute
 * values and thresholds against scalar models. Most tests hand a routine and a lambda to the
 * helpers of elementwise_check.h, which run them over many lengths and placements and then try bad
 * arguments; with() first binds trailing constants. The models spell out where a routine departs
 * from the plain formula, as for a constant of zero or a NaN. The remaining tests call routines
 * directly, for complex operands, exception flags and the order of argument checks.
 */
#include <cfloat>
#include <functional>

#include "tests/signal/vector/elementwise_check.h"
#include "tests/support/exceptions.h"

namespace teskvog::test {
namespace {

// The routines subtract their first operand from their second: 3 and 5 give 2. In place, the
// source is taken from srcDst.
constexpr auto secondMinusFirst = [](float first, float second) { return second - first; };

TEST(Arithmetic, TwoVectors) {
    expectBinary<float>(Tesk_vogsAdd_32f, std::plus());
    expectBinary<float>(Tesk_vogsSub_32f, secondMinusFirst);
    expectBinary<float>(Tesk_vogsMul_32f, std::multiplies());
    expectBinaryInPlace<float>(Tesk_vogsAdd_32f_I, std::plus());
    expectBinaryInPlace<float>(Tesk_vogsSub_32f_I, secondMinusFirst);
    expectBinaryInPlace<float>(Tesk_vogsMul_32f_I, std::multiplies());
    expectBinaryInPlace<double>(Tesk_vogsMul_64f_I, std::multiplies());
}

TEST(Arithmetic, ComplexProductInPlace) {
    forEachLengthAndPlacement([](int len, Placement placement) {
        const auto a = awkwardValues<double>(2L * len, 1);
        const auto b = awkwardValues<double>(2L * len, 2);
        std::vector<double> want;
        for (size_t i = 0; i < a.size(); i += 2) {
            want.push_back(a[i] * b[i] - a[i + 1] * b[i + 1]);
            want.push_back(a[i + 1] * b[i] + a[i] * b[i + 1]);
        }
        const Guarded first(a, placement);
        const Guarded second(b);
        auto* srcDst = reinterpret_cast<vogComplex64f*>(first.data());
        // The destination is also the first factor, so both parts of an element must be read
        // before either is written.
        EXPECT_EQ(Tesk_vogsMul_64fc(srcDst, reinterpret_cast<vogComplex64f*>(second.data()), srcDst, len), vogOk);
        EXPECT_TRUE(sameValues(first.values(), want));
    });
}

TEST(Arithmetic, ConstantsAndTheirShortcuts) {
    for (const float c : {0.3F, 0.0F, -0.0F, 1.0F, NAN}) {
        SCOPED_TRACE(c);
        // A constant of either zero returns x untouched, so -0 stays -0 where adding +0 would make
        // it +0.
        const auto plus = [c](auto x) { return c == 0 ? x : x + c; };
        const auto minus = [c](auto x) { return c == 0 ? x : x - c; };
        // A zero constant gives +0 for whatever x, even an infinity or a NaN, where the plain
        // product would be a NaN.
        const auto times = [c](auto x) { return c == 0 ? 0 : x * c; };
        expectUnary<float>(with(Tesk_vogsAddC_32f, c), plus);
        expectUnary<float>(with(Tesk_vogsSubC_32f, c), minus);
        expectUnary<float>(with(Tesk_vogsMulC_32f, c), times);
        expectUnary<float>(with(Tesk_vogsSubCRev_32f, c), [c](float x) { return c - x; });
        expectUnaryInPlace<float>(with(Tesk_vogsAddC_32f_I, c), plus);
        expectUnaryInPlace<float>(with(Tesk_vogsSubC_32f_I, c), minus);
        expectUnaryInPlace<float>(with(Tesk_vogsMulC_32f_I, c), times);
        expectUnaryInPlace<double>(with(Tesk_vogsAddC_64f_I, c), plus);
        expectUnaryInPlace<double>(with(Tesk_vogsMulC_64f_I, c), times);
    }
}

TEST(Arithmetic, DivisionByAConstantUsesItsReciprocalWhileThereIsOne) {
    // The model multiplies by the rounded reciprocal, which may differ from x / 10 in the last
    // place.
    expectUnary<float>(with(Tesk_vogsDivC_32f, 10.0F), [](float x) { return x * 0.1F; });
    expectUnary<float>(with(Tesk_vogsDivC_32f, -INFINITY), [](float) { return 0.0F; });
    // The reciprocals of the first two overflow, so these must be divided by. One step above
    // 2^-128 the reciprocal is about 2^128 * (1 - 2^-21), still finite, and multiplying is
    // expected again.
    for (const float tiny : {1e-40F, -0x1p-128F, std::nextafter(0x1p-128F, 1.0F)}) {
        const auto model = [tiny](float x) { return std::isinf(1 / tiny) ? x / tiny : x * (1 / tiny); };
        expectUnaryInPlace<float>(with(Tesk_vogsDivC_32f_I, tiny), model);
    }
}

TEST(Arithmetic, DivisionByAnOrdinaryConstantRaisesNothing) {
    const auto values = randomValues<float>(301);
    std::vector<float> quotients(values.size());
    for (const float val : {3.0F, -0.7F, 1e30F}) {
        EXPECT_EQ(flagsRaisedBy([&] { Tesk_vogsDivC_32f(values.data(), quotients.data(), 301, val); }), 0U) << val;
        // The routine below overwrites its operand, so each constant starts from fresh values,
        // copied outside the measured call.
        quotients = values;
        EXPECT_EQ(flagsRaisedBy([&] { Tesk_vogsDivC_32f_I(quotients.data(), 301, val); }), 0U) << val;
    }
}

TEST(Arithmetic, Normalize) {
    expectUnary<float>(with(Tesk_vogsNormalize_32f, 0.25F, 10.0F), [](float x) { return (x - 0.25F) * 0.1F; });
    // DBL_MIN is 2^-1022, the smallest normal divisor, and its reciprocal 2^1022 is exact.
    expectUnary<double>(with(Tesk_vogsNormalize_64f, 0.25, DBL_MIN), [](double x) { return (x - 0.25) * 0x1p1022; });
}

TEST(Arithmetic, SquareAndAbsoluteValue) {
    const auto magnitude = [](float x) { return std::fabs(x); };
    expectUnaryInPlace<float>(Tesk_vogsSqr_32f_I, [](float x) { return x * x; });
    expectUnary<float>(Tesk_vogsAbs_32f, magnitude);
    expectUnaryInPlace<float>(Tesk_vogsAbs_32f_I, magnitude);
    // The magnitude of INT32_MIN, 2147483648, does not fit and saturates; std::abs must not be
    // called on it.
    expectUnaryInPlace<int32_t>(Tesk_vogsAbs_32s_I, [](int32_t x) { return x == INT32_MIN ? INT32_MAX : std::abs(x); });
}

TEST(Arithmetic, LimitsAndThresholds) {
    // A comparison with a NaN is false, so the value already in srcDst stays whenever either
    // operand is one.
    expectBinaryInPlace<float>(Tesk_vogsMaxEvery_32f_I, [](float s, float d) { return s > d ? s : d; });
    expectBinaryInPlace<float>(Tesk_vogsMinEvery_32f_I, [](float s, float d) { return s < d ? s : d; });
    for (const float level : {0.0F, 0.5F, NAN}) {
        SCOPED_TRACE(level);
        // Written as level <= x rather than x < level so that a NaN on either side yields 7. The
        // two models of Threshold_32f_I do the opposite and keep x.
        const auto notBelow = [level](float x) { return level <= x ? x : 7; };
        expectUnaryInPlace<float>(with(Tesk_vogsThreshold_32f_I, level, vogCompareLess),
                                  [level](float x) { return x < level ? level : x; });
        expectUnaryInPlace<float>(with(Tesk_vogsThreshold_32f_I, level, vogCompareGreater),
                                  [level](float x) { return x > level ? level : x; });
        expectUnary<float>(with(Tesk_vogsThreshold_GTVal_32f, level, 7.0F),
                           [level](float x) { return x <= level ? x : 7; });
        expectUnary<float>(with(Tesk_vogsThreshold_LTVal_32f, level, 7.0F), notBelow);
        expectUnaryInPlace<float>(with(Tesk_vogsThreshold_LTVal_32f_I, level, 7.0F), notBelow);
    }
}

TEST(Arithmetic, UnusableConstantsAreRefusedAfterTheLength) {
    const Guarded<double> operand(1);
    auto* const floats = reinterpret_cast<float*>(operand.data());
    // Both the length and the divisor are bad here, and the length must be the one reported.
    EXPECT_EQ(Tesk_vogsDivC_32f_I(floats, 0, 0), vogErrBadSize);
    EXPECT_EQ(Tesk_vogsDivC_32f_I(floats, 1, -0.0F), vogErrZeroDivisor);
    // Normalizing refuses subnormal divisors as if they were zero, here and in double below,
    // though DivC accepts 1e-40.
    EXPECT_EQ(Tesk_vogsNormalize_32f(floats, floats, 1, 0, -1e-39F), vogErrZeroDivisor);
    EXPECT_EQ(Tesk_vogsNormalize_64f(operand.data(), operand.data(), 1, 0, 1e-308), vogErrZeroDivisor);
    EXPECT_EQ(Tesk_vogsThreshold_32f_I(floats, 0, 0, 1), vogErrBadSize);
    EXPECT_EQ(Tesk_vogsThreshold_32f_I(floats, 1, 0, 1), vogErrCompareOp);
    EXPECT_TRUE(operand.untouched());
}

}  // namespace
}  // namespace teskvog::test
