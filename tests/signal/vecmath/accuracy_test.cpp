// Holds each function to the bound of its class, against the C library in double precision.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cstdio>

#include "tests/signal/vecmath/functions.h"
#include "tests/support/samples.h"

namespace teskvog::test {
namespace {

// The relative error, less the allowance for a subnormal result. A NaN, an infinity or a zero must be met exactly,
// except that a result within the bound of the overflow threshold may fall on either side of it.
double errorOf(float got, double want) {
    if (std::isnan(want) || std::isnan(got)) return std::isnan(want) == std::isnan(got) ? 0 : INFINITY;
    if (got != 0 && std::signbit(got) != std::signbit(want)) return INFINITY;
    if (want == 0) return got == 0 ? 0 : INFINITY;
    const double magnitude = std::min(std::fabs(want), 0x1p128);
    const double allowance = magnitude < FLT_MIN ? 0x1p-149 : 0;
    return (std::fabs(std::min<double>(std::fabs(got), 0x1p128) - magnitude) - allowance) / magnitude;
}

bool isWithinOneUnit(float got, double want) {
    return std::fabs(got - want) <= std::ldexp(1.0, std::max(std::ilogb(want) - 23, -149));
}

class Tally {
public:
    void add(float x, float y, float got, double want) {
        const double error = errorOf(got, want);
        if (error > worst_) std::tie(worst_, x_, y_) = std::tuple(error, x, y);
    }

    // The tallies of a sweep are worth reading even when they pass.
    void expectAtMost(double bound, const char* name, const char* path = "") const {
        std::printf("%s%s: worst error %.3e (2^%.2f) at %.9g, %.9g\n", name, path, worst_, std::log2(worst_), x_, y_);
        std::fflush(stdout);
        EXPECT_LE(worst_, bound) << name << path;
    }

private:
    double worst_ = 0;
    float x_ = 0, y_ = 0;
};

// ---- One argument ----

// The same arguments, with a large one put in front of every 15.
std::vector<float> onPrecisePath(const Function& function, const std::vector<float>& x) {
    const auto place = [](size_t i) { return i + i / 15 + 1; };
    std::vector<float> mixed((place(x.size()) / 32 + 1) * 32, 1e9F);
    for (size_t i = 0; i < x.size(); ++i) mixed[place(i)] = x[i];
    std::vector<float> results = evaluate(function, mixed).values;
    for (size_t i = 0; i < x.size(); ++i) results[i] = results[place(i)];
    return results;
}

// The bit patterns run from 1 round to 0, so that the largest argument of a fast path ends a block and takes that path.
void sweep(const Function& function, uint64_t stride) {
    constexpr uint64_t end = (uint64_t{1} << 32) + 1;
    Tally usual;
    Tally precise;
    std::vector<float> x;
    for (uint64_t bits = 1; bits < end;) {
        for (x.clear(); x.size() < 4096 && bits < end; bits += stride)
            x.push_back(std::bit_cast<float>(uint32_t(bits)));
        const std::vector<float> got = evaluate(function, x).values;
        const std::vector<float> gotPrecisely = function.pathBlock ? onPrecisePath(function, x) : got;
        for (size_t i = 0; i < x.size(); ++i) {
            const double want = function.witness(x[i], 0);
            usual.add(x[i], 0, got[i], want);
            if (function.pathBlock) precise.add(x[i], 0, gotPrecisely[i], want);
        }
    }
    usual.expectAtMost(function.bound, function.name);
    if (function.pathBlock) precise.expectAtMost(a21, function.name, ", precise path");
}

using OneArgument = testing::TestWithParam<Function>;

TEST_P(OneArgument, SampleOfTheWholeRange) { sweep(GetParam(), 8191); }
TEST_P(OneArgument, DISABLED_EveryFloat) { sweep(GetParam(), 1); }

INSTANTIATE_TEST_SUITE_P(Accuracy, OneArgument, testing::ValuesIn(unaryFunctions), testing::PrintToStringParamName());

// ---- Two arguments ----

float anyFloat(Random& random) { return std::bit_cast<float>(static_cast<uint32_t>(random.bits())); }

// A batch shares its y, for the sake of the scalar exponents. Random bits would nearly always overflow or underflow,
// so most bases are chosen for a power between 2^-160 and 2^135. A negative one takes the special-value routine.
std::pair<std::vector<float>, float> drawBatch(const Function& function, uint64_t seed) {
    Random random(seed);
    const bool aimed = seed % 4 != 0;
    float y = aimed ? std::ldexp(random.ordinary<float>(), random.between(-3, seed % 3 ? 6 : 30)) : anyFloat(random);
    if (seed % 4 == 1) y = std::round(y);
    const auto drawX = [&](Random& draw) {
        if (!aimed) return anyFloat(draw);
        const double sign = draw.bits() % 4 ? 1 : -1;
        if (function.call == angle11.call) return static_cast<float>(sign * y * std::exp2(draw.between(-5.0, 5.0)));
        return static_cast<float>(sign * std::exp2(draw.between(-160.0, 135.0) / y));
    };
    return {generate(250, random.bits(), drawX), y};
}

void samplePairs(const Function& function, uint64_t batches) {
    Tally tally;
    double finite = 0;
    double withinOneUnit = 0;
    for (uint64_t seed = 0; seed < batches; ++seed) {
        const auto [x, y] = drawBatch(function, seed);
        const std::vector<float> got = evaluate(function, x, std::vector(x.size(), y)).values;
        for (size_t i = 0; i < x.size(); ++i) {
            const double want = function.witness(x[i], y);
            tally.add(x[i], y, got[i], want);
            if (!std::isnormal(got[i]) || got[i] == 1) continue;
            finite += 1;
            withinOneUnit += isWithinOneUnit(got[i], want);
        }
    }
    tally.expectAtMost(function.bound, function.name);
    if (function.bound != a24) return;
    std::printf("%s: %.3f%% within one unit in the last place\n", function.name, 100 * withinOneUnit / finite);
    EXPECT_GE(withinOneUnit / finite, 0.99);
}

using TwoArguments = testing::TestWithParam<Function>;

TEST_P(TwoArguments, SampleOfPairs) { samplePairs(GetParam(), 2000); }
TEST_P(TwoArguments, DISABLED_BillionPairs) { samplePairs(GetParam(), 4'000'000); }

INSTANTIATE_TEST_SUITE_P(Accuracy, TwoArguments, testing::ValuesIn(binaryFunctions), testing::PrintToStringParamName());

}  // namespace
}  // namespace teskvog::test
