// What all the elementary functions share: checks, the walk over the array, warnings and the control register.
#include <cfenv>
#include <cfloat>

#include "core/control_register.h"
#include "tests/signal/vecmath/functions.h"
#include "tests/signal/vector/elementwise_check.h"

namespace teskvog::test {
namespace {

using namespace TESKVOG_BUILD;
using EveryFunction = testing::TestWithParam<Function>;

TEST_P(EveryFunction, ChecksItsArguments) {
    const Function& function = GetParam();
    const Guarded<float> operand(1);
    float* const p = operand.data();
    // The call has a null source and a length of 0 together, so the status shows which check comes
    // first; that order depends on the function's plain flag.
    EXPECT_EQ(function.call(nullptr, p, nullptr, 0), function.plain ? vogErrNullPointer : vogErrBadSize);
    EXPECT_EQ(function.call(p, p, p, -1), vogErrBadSize);
    EXPECT_EQ(function.call(nullptr, p, p, 1), vogErrNullPointer);
    EXPECT_EQ(function.call(p, p, nullptr, 1), vogErrNullPointer);
    // The other kinds are left out because this null check is required of functions with two
    // arrays.
    if (function.operands == Operands::two) EXPECT_EQ(function.call(p, nullptr, p, 1), vogErrNullPointer);
    EXPECT_TRUE(operand.untouched());
}

// Ordinary blocks and blocks with special values both occur. None is large enough to switch a block's path.
std::vector<float> mostlyOrdinary(const Function& function, int len, uint64_t seed) {
    return generate(len, seed, [&](Random& random) {
        // One value in 24 is drawn as special, so about half of all runs of 16 hold none.
        if (random.bits() % 24) return random.between(0.1F, 1.0F);
        const float special = random.bits() % 2 ? random.awkward<float>() : random.between(-200.0F, 200.0F);
        // A large argument would move its neighbours in the block to another path, and they could
        // then differ from the same values computed alone. Infinities of either sign become 200
        // too, but a NaN fails the comparison and stays.
        return function.pathBlock && std::fabs(special) > 200 ? 200 : special;
    });
}

// Builds the expected results from calls of length 1, where neither position nor neighbours can
// matter. A later warning replaces an earlier one, so with warnings at elements 3 and 7 the status
// is that of element 7.
Results oneByOne(const Function& function, const std::vector<float>& x, const std::vector<float>& y) {
    Results all{{}, vogOk};
    for (size_t i = 0; i < x.size(); ++i) {
        const Results one = evaluate(function, {x[i]}, {y[function.operands == Operands::scalar ? 0 : i]});
        all.values.push_back(one.values[0]);
        if (one.status != vogOk) all.status = one.status;
    }
    return all;
}

TEST_P(EveryFunction, GivesTheSameAtEveryPositionAndInPlaceAndKeepsTheLastWarning) {
    const Function& function = GetParam();
    forEachLengthAndPlacement([&](int len, Placement placement) {
        const auto x = mostlyOrdinary(function, len, len);
        const auto y = mostlyOrdinary(function, len, len + 1000);
        const Results want = oneByOne(function, x, y);
        for (const int target : {0, 1, 2}) {
            // The arrays are built anew for each target, since the call before may have
            // overwritten an operand. With target 1 and a scalar second operand, the first result
            // lands on that scalar, so it must have been read beforehand.
            const Guarded<float> operands[] = {Guarded(x, placement), Guarded(y), Guarded<float>(len, placement)};
            EXPECT_EQ(function.call(operands[0].data(), operands[1].data(), operands[target].data(), len), want.status);
            const auto same = function.pathBlock ? sameValues<float> : sameBits<float>;  // a NaN's sign is open there
            EXPECT_TRUE(same(operands[target].values(), want.values)) << "written to operand " << target;
        }
    });
}

// Calls the function with that control register, and returns the register that it leaves.
uint32_t callUnder(uint32_t control, const Function& function, const std::vector<float>& x, const std::vector<float>& y,
                   std::vector<float>& results) {
    // Sized before the guard takes effect, so that little besides the function runs under the
    // caller's unusual settings.
    results.resize(x.size());
    const ControlGuard guard(~0U, control);
    function.call(x.data(), y.data(), results.data(), static_cast<int>(x.size()));
    // The value is read before the guard's destructor runs, so it is what the function left.
    return readControlRegister();
}

TEST_P(EveryFunction, IgnoresAndRestoresTheCallersRoundingAndTraps) {
    using namespace mxcsr;
    const Function& function = GetParam();
    auto x = awkwardValues<float>(200);
    // The first 64 values become ordinary and the rest stay awkward, so both kinds of block are
    // met.
    std::ranges::copy(randomBetween(64, 0.001F, 9.0F), x.begin());
    // A scalar operand is taken from y[0] alone, so it is tried as a fraction, a whole number and
    // a signaling NaN.
    for (const float firstY : {2.5F, 2.0F, std::numeric_limits<float>::signaling_NaN()}) {
        auto y = awkwardValues<float>(x.size(), 2);
        y[0] = firstY;
        const std::vector<float> want = evaluate(function, x, y).values;
        std::vector<float> got;
        // The last two leave the exceptions unmasked, so one raised under the caller's own
        // settings would trap and end the test.
        for (const uint32_t control : {allMasks | roundUp, allMasks | roundDown | overflowFlag, roundTowardZero, 0U}) {
            EXPECT_EQ(callUnder(control, function, x, y, got), control);
            EXPECT_TRUE(sameBits(got, want)) << "control register " << control;
        }
        // With the default rounding and every exception masked, the flags are not put back: the
        // old ones are cleared and the precision flag remains.
        EXPECT_EQ(callUnder(allMasks | allFlags, function, x, y, got), allMasks | precisionFlag);
    }
}

INSTANTIATE_TEST_SUITE_P(Frame, EveryFunction, testing::ValuesIn(allFunctions()), testing::PrintToStringParamName());

TEST(Frame, LeavesTheTreatmentOfSubnormalsToTheCaller) {
    using namespace mxcsr;
    std::vector<float> got;
    // The result, about 3.7e-44, is subnormal, so the caller's flush-to-zero must turn it into 0.
    callUnder(roundUp | flushToZero, exp11, {-100}, {}, got);
    EXPECT_TRUE(sameBits(got, {0}));
    // Read as it stands, 1e-40 would round up to 1; taken as zero it gives 0, and the negative one
    // keeps its sign.
    callUnder(allMasks | denormalsAreZero, ceiling, {1e-40F, -1e-40F}, {}, got);
    EXPECT_TRUE(sameBits(got, {0, -0.0F}));
    callUnder(allMasks | denormalsAreZero, atan11, {FLT_MIN}, {}, got);
    EXPECT_TRUE(sameBits(got, {0}));
    for (const Function& power : {pow24, powx24}) {
        callUnder(allMasks | denormalsAreZero, power, {-1e-40F}, {-3}, got);
        EXPECT_TRUE(sameBits(got, {-INFINITY}));
        // A negative base with a fractional exponent has no real power, but an exponent taken as
        // zero gives 1.
        callUnder(allMasks | denormalsAreZero, power, {-2}, {1e-40F}, got);
        EXPECT_TRUE(sameBits(got, {1}));
    }
}

TEST(Frame, RoundingRaisesThePrecisionFlagOnlyForAFraction) {
    std::vector<float> got;
    for (const Function& function : {ceiling, flooring}) {
        // Floats as large as 1e30 have no fraction bits, so these three are whole numbers and
        // rounding them is exact.
        EXPECT_EQ(callUnder(mxcsr::allMasks, function, {-3, 1e30F, -1e30F}, {}, got), mxcsr::allMasks);
        EXPECT_EQ(callUnder(mxcsr::allMasks, function, {2.5F}, {}, got), mxcsr::allMasks | mxcsr::precisionFlag);
    }
}

TEST(Frame, ClearsTheFlagsOfTheX87Unit) {
    volatile long double quotient = 0;
    // The volatile operand makes the division happen at run time, and long double arithmetic sets
    // the flag in the x87 unit rather than in the SSE control register.
    quotient = 1 / quotient;
    // Without this flag raised first, the check at the end would pass without showing anything.
    ASSERT_TRUE(std::fetestexcept(FE_DIVBYZERO));
    evaluate(exp11, {1});
    EXPECT_FALSE(std::fetestexcept(FE_DIVBYZERO));
}

}  // namespace
}  // namespace teskvog::test
