// Zeros, infinities, thresholds and the results that are promised to the bit.
#include <bit>
#include <cfloat>

#include "tests/signal/vecmath/functions.h"
#include "tests/support/compare.h"

namespace teskvog::test {
namespace {

constexpr float inf = INFINITY;
// The float nearest to pi, slightly above it. Halving is exact, so pi / 2 is the nearest float to
// that angle too.
constexpr float pi = 3.14159274F;

struct Case {
    float x, result;
    vogResult status = vogOk;
};

// Runs each input as a vector of one element, so the status belongs to that value alone.
void expectCases(std::initializer_list<Function> functions, std::initializer_list<Case> cases) {
    for (const Function& function : functions) {
        for (const auto& [x, result, status] : cases) {
            const Results got = evaluate(function, {x});
            EXPECT_TRUE(sameValues(got.values, {result})) << function << " of " << x;
            EXPECT_EQ(got.status, status) << function << " of " << x;
        }
    }
}

TEST(SpecialValues, Rounding) {
    // From 2^23 = 8388608 on every float is whole, so 8388607.5 is the last one with a fraction to
    // round. The smallest subnormal must still go up to 1.
    expectCases({ceiling}, {{-0.5F, -0.0F}, {0.5F, 1}, {8388607.5F, 8388608}, {1e-45F, 1}});
    expectCases({flooring}, {{0.5F, 0}, {-0.5F, -1}, {-8388607.5F, -8388608}});
    expectCases({ceiling, flooring}, {{0, 0}, {-0.0F, -0.0F}, {inf, inf}, {-inf, -inf}});
}

// The first pattern is a signalling NaN and must gain only the quiet bit, giving 0x7FC12345; the
// second is quiet already and must not change. Sign and payload survive in both.
TEST(SpecialValues, ANanComesBackQuietAndOtherwiseTheSame) {
    for (const Function& function : unaryFunctions) {
        // Sine, cosine and tangent make no promise about the bits; Trigonometric asks them only
        // for a NaN with vogOk.
        if (function.pathBlock) continue;
        for (const uint32_t bits : {0x7F812345U, 0xFFC00002U}) {
            const Results got = evaluate(function, std::vector(75, std::bit_cast<float>(bits)));
            EXPECT_TRUE(sameBits(got.values, std::vector(75, std::bit_cast<float>(bits | 0x400000)))) << function;
            EXPECT_EQ(got.status, vogOk) << function;
        }
    }
}

TEST(SpecialValues, Exponential) {
    expectCases({exp11, exp21}, {{0, 1}, {inf, inf}, {-inf, 0}, {NAN, NAN}});
    expectCases({exp21}, {{100, inf}, {-200, 0}});
    // The logarithm of FLT_MAX is about 88.722839, just below the first input. That of 2^-150,
    // half the smallest subnormal, is about -103.972077: the second input lies above it and rounds
    // up to 1e-45, the third below it and rounds to 0.
    expectCases({exp11}, {{88.7228394F, inf, vogWarnResultOverflow},
                          {-103.972076F, 1e-45F, vogWarnResultUnderflow},
                          {-103.972084F, 0, vogWarnResultUnderflow}});
    // Results below 2^-126, the smallest normal float, count as underflow; its logarithm is about
    // -87.3365447, between this input and the one on the next line.
    EXPECT_EQ(evaluate(exp11, {88.7228317F, -87.3365402F}).status, vogOk);
    // With both an overflow and an underflow in one vector, the later element decides the status,
    // here and in the reverse order below.
    EXPECT_EQ(evaluate(exp11, {100, -87.3365479F, NAN}).status, vogWarnResultUnderflow);
    EXPECT_EQ(evaluate(exp11, {-200, 100, 1}).status, vogWarnResultOverflow);
}

TEST(SpecialValues, Logarithms) {
    expectCases({ln11, ln21, decimalLog11, decimalLog21}, {{1, 0}, {inf, inf}, {-NAN, NAN}});
    expectCases({ln11, decimalLog11, decimalLog21}, {{0, -inf, vogWarnPole},
                                                     {-0.0F, -inf, vogWarnPole},
                                                     {-1e-45F, NAN, vogWarnOutOfDomain},
                                                     {-inf, NAN, vogWarnOutOfDomain}});
    // The plain logarithm reports the same two events with status codes of its own.
    expectCases({ln21}, {{0, -inf, vogWarnLogOfZero}, {-1, NAN, vogWarnLogOfNegative}});
    expectCases({ln11, ln21}, {{1e-45F, -103.278931F}});
    expectCases({decimalLog11, decimalLog21}, {{1e-45F, -44.8534698F}});
}

TEST(SpecialValues, Trigonometric) {
    expectCases({sin11, cos11, tan11}, {{inf, NAN, vogWarnOutOfDomain}, {-inf, NAN, vogWarnOutOfDomain}, {NAN, NAN}});
    expectCases({sin11, tan11, asin11, atan11, sinh11, tanh11}, {{0, 0}, {-0.0F, -0.0F}});
    // Ordinary angles are pinned to the fast path's own approximation: the true sine of 1 is
    // 0.841471, and the true cosine of 0 is 1, not 1.00013578. Both lie within 2^-11.
    expectCases({sin11}, {{1, 0.841527343F}, {1e-40F, 1e-40F}, {-16384, 0.55993849F}, {FLT_MAX, -0.521876514F}});
    expectCases({cos11}, {{1, 0.54036516F}, {0, 1.00013578F}, {16384, -0.828534186F}, {FLT_MAX, 0.853021026F}});
}

// With blocks of 32 there are 101 elements. The limit itself in block 0, a NaN beside it and an
// infinity in the short last block leave the fast path alone; only element 63, one step beyond the
// limit, switches block 1.
TEST(SpecialValues, OneLargeAngleSwitchesItsOwnBlockToThePrecisePath) {
    for (const auto& [function, limit] : {std::pair{sin11, 10000.0F}, {cos11, 10000.0F}, {tan11, 8256.0F}}) {
        SCOPED_TRACE(function);
        const int block = function.pathBlock;
        const int len = 3 * block + 5;
        // The ones serve as probes: this is their value on the fast path, and the precise path
        // must give a different one for the blocks to be told apart.
        const float fast = evaluate(function, {1}).values[0];
        std::vector<float> x(len, 1);
        x[0] = limit;
        x[1] = NAN;
        x[2 * block - 1] = -std::nextafter(limit, inf);
        x[len - 2] = inf;
        const Results got = evaluate(function, x);
        EXPECT_EQ(got.status, vogWarnOutOfDomain);
        for (int i = 0; i < len; ++i) {
            if (x[i] == 1) EXPECT_EQ(got.values[i] != fast, i / block == 1) << "element " << i;
        }
    }
}

TEST(SpecialValues, InverseTrigonometric) {
    expectCases({asin11, acos11},
                {{1.00000012F, NAN, vogWarnOutOfDomain}, {-inf, NAN, vogWarnOutOfDomain}, {NAN, NAN}});
    expectCases({asin11}, {{1, pi / 2}, {-1, -pi / 2}});
    expectCases({acos11}, {{1, 0}, {-1, pi}, {0, pi / 2}});
    expectCases({atan11}, {{inf, pi / 2}, {-inf, -pi / 2}, {0x1p127F, pi / 2}, {1, 0.78531599F}, {NAN, NAN}});
}

TEST(SpecialValues, Hyperbolic) {
    // Overflow starts near 89.415986, the logarithm of twice FLT_MAX. An infinite argument gives
    // an infinite result without the warning.
    expectCases({sinh11, cosh11}, {{89.4159927F, inf, vogWarnResultOverflow}, {inf, inf}, {NAN, NAN}});
    expectCases({sinh11}, {{-89.4159927F, -inf, vogWarnResultOverflow}, {-inf, -inf}});
    expectCases({cosh11}, {{-89.4159927F, inf, vogWarnResultOverflow}, {-inf, inf}, {0, 1}});
    // At this size e^-x vanishes beside e^x in a float, so one expected value serves both
    // functions.
    expectCases({sinh11, cosh11}, {{89.4159851F, static_cast<float>(std::cosh(double{89.4159851F}))}});
    expectCases({tanh11}, {{10, 1}, {-3e38F, -1}, {inf, 1}, {-inf, -1}, {1e-20F, 1e-20F}, {NAN, NAN}});
}

// Calls check(x, y) for every pair of these, with either sign.
template <class Check>
void forEachPairOfEdges(Check check) {
    // The whole numbers include odd ones, 5 and 8388609 = 2^23 + 1, and even ones, 2 and 2^24,
    // because the sign of a negative base's power depends on which it is.
    std::vector<float> edges{0, 1e-40F, 0.5F, 1, 2, 2.5F, 5, 8388609, 16777216, 2e37F, FLT_MAX, inf, NAN};
    // Walks over a copy, since push_back may move the elements of the vector it extends.
    for (const float edge : std::vector(edges)) edges.push_back(-edge);
    for (const float x : edges) {
        for (const float y : edges) check(x, y);
    }
}

// Zeros, infinities and NaNs must be the witness's own, and other values near it.
void expectLikeWitness(const Function& function, float x, float y, vogResult status) {
    SCOPED_TRACE(testing::Message() << function << " of " << x << ", " << y);
    const Results got = evaluate(function, {x}, {y});
    const auto want = static_cast<float>(function.witness(x, y));
    EXPECT_EQ(got.status, status);
    if (want == 0 || !std::isfinite(want)) {
        EXPECT_TRUE(sameValues(got.values, {want}));
    } else {
        // The extra smallest subnormal matters where the relative bound is finer than the spacing
        // of floats: 2^-22 of 1e-40 is about 2.4e-47, but neighbours there lie 1.4e-45 apart.
        EXPECT_NEAR(got.values[0], want, function.bound * std::fabs(want) + FLT_TRUE_MIN);
    }
}

TEST(SpecialValues, AngleOfAPoint) {
    forEachPairOfEdges([](float y, float x) { expectLikeWitness(angle11, y, x, vogOk); });
    EXPECT_TRUE(
        sameBits(evaluate(angle11, {1, 1e-38F, -inf}, {2e37F, 1, -inf}).values, {1 / 2e37F, 1e-38F, -2.3561945F}));
}

TEST(SpecialValues, Powers) {
    for (const Function& function : {pow11, pow24, powx11, powx24}) {
        forEachPairOfEdges([&](float x, float y) {
            // An infinite negative base is no error, as its power exists for fractional exponents
            // too.
            const bool noRealRoot = x < 0 && std::isfinite(x) && std::isfinite(y) && y != std::trunc(y);
            expectLikeWitness(function, x, y, noRealRoot || (x == 0 && y < 0) ? vogWarnOutOfDomain : vogOk);
        });
        const auto power = [&](float x, float y) { return evaluate(function, {x}, {y}).values[0]; };
        // The coarse scalar power misses 1 by about 7.6e-5, within its bound, yet must give
        // exactly 1 for FLT_MAX to the power 0.
        const float one = function.call == powx11.call ? 0.999924481F : 1;
        EXPECT_EQ(power(7, 0), one);
        EXPECT_EQ(power(1, 2.5F), one);
        EXPECT_EQ(power(FLT_MAX, 0), 1);
        EXPECT_EQ(power(-2, 5), -32);
        EXPECT_EQ(power(10, -40), 1e-40F);
    }
}

TEST(SpecialValues, SmallWholeExponentsAreProducts) {
    std::vector<float> x{-0.0F, -inf, 1e20F, std::numeric_limits<float>::signaling_NaN()};
    while (x.size() < 70) x.push_back(0.37F * x.size());
    for (const auto& [function, highest] : {std::pair{powx11, 4}, {powx24, 2}}) {
        std::vector<float> product = x;
        // The product is compared before it is multiplied again, so exponent 1 must return x bit
        // for bit, signalling NaN included. Exponent 4 must match ((x * x) * x) * x, rounded after
        // each step.
        for (int exponent = 1; exponent <= highest; ++exponent) {
            EXPECT_TRUE(sameBits(evaluate(function, x, {float(exponent)}).values, product)) << exponent;
            std::ranges::transform(product, x, product.begin(), std::multiplies());
        }
    }
}

}  // namespace
}  // namespace teskvog::test
