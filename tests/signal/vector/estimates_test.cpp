// Division, square root, magnitude, phase and arctangent: the routines that start from the processor's estimates.
#include <sys/wait.h>
#include <xmmintrin.h>

#include <bit>
#include <cfloat>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <tuple>

#include "tests/signal/vector/elementwise_check.h"
#include "tests/signal/vector/scaled_model.h"
#include "tests/support/exceptions.h"
#include "tests/support/settings.h"

namespace teskvog::test {
namespace {

// Zeros and infinities must be exact, with their signs; any NaN stands for any other.
// The callers' bounds leave room for the estimates of other processors.
testing::AssertionResult withinUlps(const std::vector<float>& got, const std::vector<double>& want, double ulps) {
    return allMatch(got, want, [=](float a, double b) {
        const auto rounded = static_cast<float>(b);
        if (std::isnan(b)) return std::isnan(a);
        if (b == 0 || std::isinf(rounded)) return bitsEqual(a, rounded);
        return std::fabs(a - b) <= ulps * std::ldexp(1.0, std::max(std::ilogb(b), -126) - 23);
    });
}

// Every exponent is as likely as any other, and one value in `rarity` is an awkward one.
std::vector<float> anyMagnitude(size_t count, uint64_t seed, int rarity) {
    return generate(count, seed, [=](Random& random) {
        if (random.bits() % rarity == 0) return random.awkward<float>();
        return std::ldexp(random.ordinary<float>(), random.between(-130, 127));
    });
}

// check(len, placement, rarity) on short vectors, and on both sides of the lengths at which threads start.
template <class Check>
void forEachShape(Check check) {
    const ScopedThreads threads(3);
    for (const int rarity : {3, 100}) {
        forEachLengthAndPlacement([&](int len, Placement placement) { check(len, placement, rarity); });
        for (const int len : {2047, 2048, 4095, 4096, 50001}) check(len, atEnd, rarity);
    }
}

double quotientOf(double dividend, double divisor) { return dividend / (divisor == 0 ? 0.0 : divisor); }

vogResult divisionStatus(const std::vector<float>& divisors) {
    return std::ranges::count(divisors, 0.0F) ? vogWarnZeroDivisor : vogOk;
}

TEST(Division, IsNearTheTrueQuotientOverTheWholeRange) {
    forEachShape([](int len, Placement placement, int rarity) {
        const auto divisors = anyMagnitude(len, len, rarity);
        const auto dividends = anyMagnitude(len, len + 1, rarity);
        std::vector<double> want(len);
        std::ranges::transform(dividends, divisors, want.begin(), quotientOf);
        const Guarded first(divisors, placement);
        const Guarded second(dividends);
        EXPECT_EQ(Tesk_vogsDiv_32f(first.data(), second.data(), first.data(), len), divisionStatus(divisors));
        EXPECT_TRUE(withinUlps(first.values(), want, 2));

        for (const float val : {3.0F, -1e38F, 0.0F, INFINITY}) {
            std::ranges::transform(divisors, want.begin(), [=](float d) { return quotientOf(val, d); });
            const Guarded src(divisors);
            const Guarded<float> dst(len, placement);
            EXPECT_EQ(Tesk_vogsDivCRev_32f(src.data(), dst.data(), len, val), divisionStatus(divisors));
            EXPECT_EQ(Tesk_vogsDivCRev_32f_I(src.data(), len, val), divisionStatus(divisors));
            EXPECT_TRUE(withinUlps(dst.values(), want, 2)) << val;
            EXPECT_TRUE(withinUlps(src.values(), want, 2)) << val;
        }
    });
}

// Above, some quotient overflows in nearly every block, and so few blocks take the fast path.
TEST(Division, RunsOfOrdinaryValuesWithRareBreakdowns) {
    for (const Placement placement : placements) {
        constexpr int len = 4001;
        auto divisors = randomBetween<float>(len, 1, 9, 1);
        auto dividends = randomValues<float>(len, 2);
        for (int i = 150; i < len; i += 201) divisors[i] = dividends[i] = i % 2 ? 1e38F : 1e-39F;
        std::vector<double> want(len);
        std::ranges::transform(dividends, divisors, want.begin(), quotientOf);
        const Guarded first(divisors, placement);
        const Guarded second(dividends, placement);
        EXPECT_EQ(Tesk_vogsDiv_32f(first.data(), second.data(), second.data(), len), vogOk);
        EXPECT_TRUE(withinUlps(second.values(), want, 2));
    }
}

TEST(Division, ZeroOverZeroHasTwoNansAndIsNoInvalidOperation) {
    const float zero = 0;
    float quotient = 0;
    _MM_SET_EXCEPTION_STATE(0);
    Tesk_vogsDiv_32f(&zero, &zero, &quotient, 1);
    EXPECT_EQ(std::bit_cast<uint32_t>(quotient), 0x7FBFFFFFU);
    Tesk_vogsDivCRev_32f(&zero, &quotient, 1, 0);
    EXPECT_EQ(std::bit_cast<uint32_t>(quotient), 0x7FC00000U);
    EXPECT_FALSE(_MM_GET_EXCEPTION_STATE() & (_MM_EXCEPT_INVALID | _MM_EXCEPT_DIV_ZERO));
}

TEST(Division, NeighboursOfAZeroUnderAConstantAreRoundedCorrectly) {
    auto divisors = randomBetween<float>(400, 1, 9);
    std::vector<float> want;
    for (size_t i = 0; i < divisors.size(); i += 4) divisors[i + i % 3] = 0;
    for (const float d : divisors) want.push_back(7 / d);
    const Guarded srcDst(divisors, atStart);
    Tesk_vogsDivCRev_32f_I(srcDst.data(), 400, 7);
    EXPECT_TRUE(sameBits(srcDst.values(), want));
}

struct Operands {
    float divisor, dividend;
};

// A divisor whose estimated reciprocal is as far above the true one as this processor's estimates go, and a dividend
// over which it gives a quotient just below FLT_MAX, though the dividend times the estimate overflows.
Operands estimateBeyondTheLargest() {
    float divisor = 1;
    float furthest = 0;
    for (float d = 0.5F; d < 1; d += 0x1p-13F) {
        const float above = _mm_cvtss_f32(_mm_rcp_ss(_mm_set_ss(d))) * d;
        if (above > furthest) std::tie(divisor, furthest) = std::pair(d, above);
    }
    return {divisor, FLT_MAX * divisor * (1 - 0x1p-20F)};
}

// Every division of quotients from FLT_MAX / 4 up to FLT_MAX, of both signs, on one thread and on two. Four of them
// add up beyond FLT_MAX, and in every fifth element the dividend times the estimate overflows on most processors.
void divideNearTheLargest() {
    const ScopedThreads threads(2);
    const Operands large = estimateBeyondTheLargest();
    for (const int len : {64, 4101}) {
        for (const float sign : {1.0F, -1.0F}) {
            auto divisors = generate(len, len, [=](Random& random) { return sign * random.between(1.0F, 2.0F); });
            auto dividends =
                generate(len, len + 1, [](Random& random) { return FLT_MAX * random.between(0.5F, 0.999F); });
            for (int i = 0; i < len; i += 5) {
                divisors[i] = sign * large.divisor;
                dividends[i] = large.dividend;
            }
            std::vector<double> want(len);
            std::vector<float> dst(len);
            std::ranges::transform(dividends, divisors, want.begin(), quotientOf);
            EXPECT_EQ(Tesk_vogsDiv_32f(divisors.data(), dividends.data(), dst.data(), len), vogOk);
            EXPECT_TRUE(withinUlps(dst, want, 2));

            std::ranges::transform(divisors, want.begin(), [=](float d) { return quotientOf(large.dividend, d); });
            EXPECT_EQ(Tesk_vogsDivCRev_32f(divisors.data(), dst.data(), len, large.dividend), vogOk);
            EXPECT_EQ(Tesk_vogsDivCRev_32f_I(divisors.data(), len, large.dividend), vogOk);
            EXPECT_TRUE(withinUlps(dst, want, 2));
            EXPECT_TRUE(withinUlps(divisors, want, 2));
        }
    }
}

TEST(Division, FiniteQuotientsNearTheLargestRaiseNoOverflow) {
    _MM_SET_EXCEPTION_STATE(0);
    divideNearTheLargest();
    EXPECT_FALSE(_MM_GET_EXCEPTION_STATE() & _MM_EXCEPT_OVERFLOW);

    // A quotient beyond FLT_MAX is still the IEEE one, flag included.
    const std::vector<float> halves(64, 0.5F);
    std::vector<float> quotients(64, FLT_MAX);
    EXPECT_EQ(Tesk_vogsDiv_32f(halves.data(), quotients.data(), quotients.data(), 64), vogOk);
    EXPECT_TRUE(sameBits(quotients, std::vector<float>(64, INFINITY)));
    EXPECT_TRUE(_MM_GET_EXCEPTION_STATE() & _MM_EXCEPT_OVERFLOW);
    _MM_SET_EXCEPTION_STATE(0);
}

TEST(DivisionDeathTest, OnlyQuotientsBeyondTheLargestTrapACallerWhoUnmasksOverflow) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto divideUnmasked = [](float divisor) {
        _mm_setcsr(_MM_MASK_MASK & ~_MM_MASK_OVERFLOW);
        divideNearTheLargest();
        std::vector<float> quotients(64, divisor);
        Tesk_vogsDivCRev_32f_I(quotients.data(), 64, FLT_MAX);
        std::exit(0);
    };
    EXPECT_EXIT(divideUnmasked(1), testing::ExitedWithCode(0), "");
    // Under a sanitizer, which reports the trap, the process exits instead.
    const auto trapped = [](int status) {
        return WIFSIGNALED(status) ? WTERMSIG(status) == SIGFPE : WEXITSTATUS(status) != 0;
    };
    EXPECT_EXIT(divideUnmasked(0.5F), trapped, "");
}

// The three divisions, each over `len` copies of the same operands.
struct Division {
    const char* name;
    void (*divide)(Operands, int len);
};

// In place too, where the operands must be looked at before they are overwritten.
const Division everyDivision[] = {
    {"Div_32f",
     [](Operands op, int len) {
         const std::vector<float> divisors(len, op.divisor);
         const std::vector<float> dividends(len, op.dividend);
         std::vector<float> quotients(len);
         Tesk_vogsDiv_32f(divisors.data(), dividends.data(), quotients.data(), len);
     }},
    {"Div_32f in place",
     [](Operands op, int len) {
         const std::vector<float> divisors(len, op.divisor);
         std::vector<float> quotients(len, op.dividend);
         Tesk_vogsDiv_32f(divisors.data(), quotients.data(), quotients.data(), len);
     }},
    {"DivCRev_32f",
     [](Operands op, int len) {
         const std::vector<float> divisors(len, op.divisor);
         std::vector<float> quotients(len);
         Tesk_vogsDivCRev_32f(divisors.data(), quotients.data(), len, op.dividend);
     }},
    {"DivCRev_32f_I",
     [](Operands op, int len) {
         std::vector<float> quotients(len, op.divisor);
         Tesk_vogsDivCRev_32f_I(quotients.data(), len, op.dividend);
     }},
};

void divideOnce(Operands op) {
    const volatile float divisor = op.divisor;
    const volatile float dividend = op.dividend;
    [[maybe_unused]] const volatile float quotient = dividend / divisor;
}

// Normal quotients so small that the correction of the estimate is subnormal, and operands whose IEEE quotient does
// raise the denormal or the underflow exception. A call leaves the flags, and takes the traps, of one IEEE division.
TEST(Division, RaisesWhatIeeeDivisionOfTheSameOperandsRaises) {
    const Operands operands[] = {
        {1, 0x1p-125F},   {0.7F, 1e-35F}, {1, 1e-35F}, {1.5F, 1e-35F},  // nothing
        {3, 0x1p-126F},                                                 // a subnormal quotient, rounded
        {2, 0x1p-126F},  // an exact one, which leaves no flag but traps where underflow is unmasked
        {1, 1e-39F},     // a subnormal dividend
        {1e-39F, 1e-30F},
    };
    for (const Operands op : operands) {
        const auto once = [=] { divideOnce(op); };
        const unsigned flags = flagsRaisedBy(once);
        const bool trapsDenormal = trapsUnmasked(_MM_MASK_DENORM, once);
        const bool trapsUnderflow = trapsUnmasked(_MM_MASK_UNDERFLOW, once);
        for (const int threads : {1, 2}) {
            const ScopedThreads scoped(threads);
            for (const Division& division : everyDivision) {
                for (const int len : {1, 7, 8, 33, 4097, 70000}) {
                    SCOPED_TRACE(testing::Message() << division.name << " " << op.dividend << " / " << op.divisor
                                                    << ", length " << len << ", " << threads << " threads");
                    const auto call = [&] { division.divide(op, len); };
                    EXPECT_EQ(flagsRaisedBy(call), flags);
                    EXPECT_EQ(trapsUnmasked(_MM_MASK_DENORM, call), trapsDenormal);
                    EXPECT_EQ(trapsUnmasked(_MM_MASK_UNDERFLOW, call), trapsUnderflow);
                }
            }
        }
    }
}

// In place, the one exception of a call is found though its operands are overwritten, wherever it lies: in the head,
// in a block of the fast way or the one after it, or in the tail.
TEST(Division, FindsTheExceptionOfOneQuotientInPlace) {
    const ScopedThreads threads(1);
    struct Case {
        const char* name;
        void (*divide)(std::vector<float>& divisors, std::vector<float>& dividends, int place);
        unsigned flags;
    };
    const Case cases[] = {
        {"DivCRev_32f_I, a tiny quotient",
         [](std::vector<float>& divisors, std::vector<float>& /*dividends*/, int place) {
             divisors[place] = 1e36F;  // low enough for the estimate
             Tesk_vogsDivCRev_32f_I(divisors.data(), static_cast<int>(divisors.size()), 1e-3F);
         },
         _MM_EXCEPT_UNDERFLOW},
        {"Div_32f over its dividends, a tiny quotient",
         [](std::vector<float>& divisors, std::vector<float>& dividends, int place) {
             divisors[place] = 1e36F;
             dividends[place] = 1e-3F;
             Tesk_vogsDiv_32f(divisors.data(), dividends.data(), dividends.data(), static_cast<int>(divisors.size()));
         },
         _MM_EXCEPT_UNDERFLOW},
        {"Div_32f over its divisors, a subnormal dividend",
         [](std::vector<float>& divisors, std::vector<float>& dividends, int place) {
             divisors[place] = 1e-30F;
             dividends[place] = 1e-39F;
             Tesk_vogsDiv_32f(divisors.data(), dividends.data(), divisors.data(), static_cast<int>(divisors.size()));
         },
         _MM_EXCEPT_DENORM},
    };
    for (const Case& c : cases) {
        for (const int len : {300, 4097}) {
            for (const int place : {0, 5, 64, 95, 96, 200, len - 40, len - 1}) {
                auto divisors = randomBetween<float>(len, 0.5F, 1.5F, place);
                auto dividends = randomBetween<float>(len, 0.5F, 1.5F, place + 1);
                EXPECT_EQ(flagsRaisedBy([&] { c.divide(divisors, dividends, place); }), c.flags)
                    << c.name << " at " << place << " of " << len;
            }
        }
    }
}

TEST(Warnings, ComeFromEitherThread) {
    const ScopedThreads threads(2);
    constexpr int len = 4097;
    std::vector<float> dst(len);
    for (const int place : {0, 1000, len - 1}) {
        std::vector<float> src(len, 1);
        src[place] = 0;
        EXPECT_EQ(Tesk_vogsDiv_32f(src.data(), src.data(), dst.data(), len), vogWarnZeroDivisor);
        EXPECT_EQ(Tesk_vogsDivCRev_32f(src.data(), dst.data(), len, 1), vogWarnZeroDivisor);
        src[place] = -1e-40F;
        EXPECT_EQ(Tesk_vogsSqrt_32f(src.data(), dst.data(), len), vogWarnRootOfNegative);
    }
}

TEST(SquareRoot, IsNearTheTrueRootOverTheWholeRange) {
    forEachShape([](int len, Placement placement, int rarity) {
        auto values = anyMagnitude(len, len, rarity);
        if (rarity > 3) std::ranges::for_each(values, [](float& x) { x = std::fabs(x); });
        std::vector<double> want(len);
        std::ranges::transform(values, want.begin(), [](double x) { return std::sqrt(x); });
        const bool negative = std::ranges::any_of(values, [](float x) { return x < 0; });
        const Guarded srcDst(values, placement);
        EXPECT_EQ(Tesk_vogsSqrt_32f(srcDst.data(), srcDst.data(), len), negative ? vogWarnRootOfNegative : vogOk);
        EXPECT_TRUE(withinUlps(srcDst.values(), want, len < 32 ? 0.5 : 5));
    });
}

TEST(SquareRoot, NeitherTrapsNorChangesTheCallersSettings) {
    auto values = awkwardValues<float>(100);
    const unsigned standard = _mm_getcsr();
    const unsigned callers = (_MM_MASK_MASK & ~_MM_MASK_INVALID) | _MM_ROUND_UP;
    _mm_setcsr(callers);
    Tesk_vogsSqrt_32f(values.data(), values.data(), 100);
    const unsigned after = _mm_getcsr();
    _mm_setcsr(standard);
    EXPECT_EQ(after & (~_MM_EXCEPT_MASK | _MM_EXCEPT_INVALID), callers);
}

// routine(complex parts) against model(re, im).
template <class Complex, class Real, class Routine, class Model>
auto runOnParts(const std::vector<Real>& parts, Placement placement, Routine routine, Model model) {
    const int len = static_cast<int>(parts.size() / 2);
    std::vector<decltype(model(Real{}, Real{}))> want(len);
    for (int i = 0; i < len; ++i) want[i] = model(parts[2 * i], parts[2 * i + 1]);
    const Guarded src(parts, placement);
    const Guarded<Real> dst(len, placement);
    EXPECT_EQ(routine(reinterpret_cast<const Complex*>(src.data()), dst.data(), len), vogOk);
    return std::pair(dst.values(), want);
}

TEST(Magnitude, IsTheRootOfTheRoundedSumOfSquares) {
    const auto model = [](auto re, auto im) { return std::sqrt(double{re * re + im * im}); };
    forEachShape([&](int len, Placement placement, int rarity) {
        for (const auto& parts : {anyMagnitude(2 * len, len, rarity), randomValues<float>(2 * len)}) {
            const auto [got, want] = runOnParts<vogComplex32f>(parts, placement, Tesk_vogsMagnitude_32fc, model);
            EXPECT_TRUE(withinUlps(got, want, 5));
        }
        const auto [got, want] =
            runOnParts<vogComplex64f>(awkwardValues<double>(2 * len), placement, Tesk_vogsMagnitude_64fc, model);
        EXPECT_TRUE(sameValues(got, want));
    });
}

// What the fast root of a sum of squares is on this processor.
float fastRoot(float s) {
    const float r = _mm_cvtss_f32(_mm_rsqrt_ss(_mm_set_ss(s)));
    const float y = s * r;
    return (r * y - 3.0F) * (y * -0.5F);
}

// Marks the elements of a share that get the correctly rounded root when the destination lies `offset` bytes past a
// 32-byte boundary: up to the first 16-byte boundary, or throughout when no element lies on one, those whose own sum
// is special; after it, blocks of 8 and a last shorter one in which any sum is special.
void markExactRoots(const std::vector<bool>& special, size_t offset, size_t begin, size_t count,
                    std::vector<bool>& exact) {
    const size_t address = offset + begin * sizeof(float);
    const size_t head = address % sizeof(float) ? count : std::min(count, (16 - address % 16) % 16 / sizeof(float));
    for (size_t i = begin; i < begin + head; ++i) exact[i] = special[i];
    for (size_t i = begin + head; i < begin + count; i += 8) {
        const size_t end = std::min(i + 8, begin + count);
        bool any = false;
        for (size_t k = i; k < end; ++k) any |= special[k];
        for (size_t k = i; k < end; ++k) exact[k] = any;
    }
}

// A zero element among ordinary ones, whose fast roots all differ from the correctly rounded ones, at every offset of
// the destination from a 32-byte boundary, on one thread and, where each share has a head of its own, on two.
TEST(Magnitude, OnlyTheBlockOfASpecialElementGetsCorrectlyRoundedRoots) {
    const ScopedThreads threads(2);
    for (const size_t len : {64, 2062}) {
        auto parts = randomBetween<float>(2 * len, 1, 2);
        std::vector<bool> special(len);
        for (const size_t i : {size_t{20}, len / 2 + 3, len - 2}) {
            special[i] = true;
            parts[2 * i] = parts[2 * i + 1] = 0;
        }
        std::vector<float> sums(len);
        for (size_t i = 0; i < len; ++i) {
            float& re = parts[2 * i];
            const auto sum = [&] { return re * re + parts[2 * i + 1] * parts[2 * i + 1]; };
            for (int tries = 0; !special[i] && fastRoot(sum()) == std::sqrt(sum()) && tries < 1000; ++tries) {
                re = std::nextafter(re, 3.0F);
            }
            sums[i] = sum();
            ASSERT_TRUE(special[i] || fastRoot(sums[i]) != std::sqrt(sums[i])) << "element " << i;
        }
        const Guarded src(parts);
        for (size_t offset = 0; offset < 32; ++offset) {
            std::vector<bool> exact(len);
            if (len < 2048) {
                markExactRoots(special, offset, 0, len, exact);
            } else {
                markExactRoots(special, offset, 0, len / 2, exact);
                markExactRoots(special, offset, len / 2, len - len / 2, exact);
            }
            std::vector<float> want(len);
            for (size_t i = 0; i < len; ++i) want[i] = exact[i] ? std::sqrt(sums[i]) : fastRoot(sums[i]);
            const Guarded<float> dst(len, {Placement::start, offset});
            const auto* complex = reinterpret_cast<const vogComplex32f*>(src.data());
            EXPECT_EQ(Tesk_vogsMagnitude_32fc(complex, dst.data(), static_cast<int>(len)), vogOk);
            EXPECT_TRUE(sameBits(dst.values(), want)) << "length " << len << ", offset " << offset;
        }
    }
}

// A zero, an infinite and a vanishing element among ordinary ones, at every offset of the destination from a 32-byte
// boundary: the flags are those of the plain root of each sum of squares.
TEST(Magnitude, RaisesWhatThePlainRootsRaise) {
    for (const vogComplex32f odd : {vogComplex32f{0, 0}, {INFINITY, 0.75F}, {1e-30F, -1e-30F}}) {
        auto parts = randomBetween<float>(2 * 40, 0.5F, 1.5F);
        parts[20] = odd.re;
        parts[21] = odd.im;
        const unsigned want = flagsRaisedBy([&] {
            for (size_t i = 0; i < parts.size(); i += 2) {
                const volatile float re = parts[i];
                const volatile float im = parts[i + 1];
                [[maybe_unused]] const volatile float root = std::sqrt(re * re + im * im);
            }
        });
        const auto* src = reinterpret_cast<const vogComplex32f*>(parts.data());
        for (size_t offset = 0; offset < 32; ++offset) {
            const Guarded<float> dst(40, {Placement::start, offset});
            EXPECT_EQ(flagsRaisedBy([&] { Tesk_vogsMagnitude_32fc(src, dst.data(), 40); }), want)
                << odd.re << " at offset " << offset;
        }
    }
}

void expectExactMagnitudes(const std::vector<int16_t>& parts, Placement placement, int factor) {
    const auto model = [=](long double re, long double im) {
        return scaledTo<int16_t>(std::sqrt(re * re + im * im), factor);
    };
    const auto [got, want] =
        runOnParts<vogComplex16s>(parts, placement, with(Tesk_vogsMagnitude_16sc_Sfs, factor), model);
    EXPECT_TRUE(sameBits(got, want)) << "factor " << factor;
}

TEST(Magnitude, OfIntegersIsExactAtEveryFactor) {
    forEachShape([](int len, Placement placement, int) {
        expectExactMagnitudes(awkwardValues<int16_t>(2 * len), placement, 1);
    });
    // Parts of every size, with many zeros so that the roots are often whole and tie.
    auto parts =
        generate(20000, 1, [](Random& random) { return int16_t(random.ordinary<int16_t>() >> random.between(0, 20)); });
    parts.insert(parts.end(), {-32768, -32768, -32768, 0, -32768, 1, 16384, 0, 32767, 181, 32766, 181, 32766, 182});
    for (int factor = -16; factor <= 17; ++factor) expectExactMagnitudes(parts, atEnd, factor);
    for (const int factor : {INT_MIN, INT_MAX}) expectExactMagnitudes(parts, atEnd, factor);
}

TEST(Phase, IsTheTrueAngleOverTheWholeRange) {
    const auto model = [](double re, double im) {
        return (re == 0 && im == 0) || (re == INFINITY && std::isfinite(im)) ? 0.0 : std::atan2(im, re);
    };
    forEachShape([&](int len, Placement placement, int rarity) {
        for (const auto& parts : {anyMagnitude(2 * len, len, rarity), randomValues<float>(2 * len)}) {
            const auto [got, want] = runOnParts<vogComplex32f>(parts, placement, Tesk_vogsPhase_32fc, model);
            EXPECT_TRUE(withinUlps(got, want, 10));
        }
    });
}

TEST(Phase, ClearsTheInvalidAndUnderflowFlags) {
    const vogComplex32f z{1, 1e-30F};
    float angle = 0;
    _MM_SET_EXCEPTION_STATE(_MM_EXCEPT_INVALID | _MM_EXCEPT_OVERFLOW);
    Tesk_vogsPhase_32fc(&z, &angle, 1);
    EXPECT_EQ(_MM_GET_EXCEPTION_STATE() & (_MM_EXCEPT_INVALID | _MM_EXCEPT_UNDERFLOW | _MM_EXCEPT_OVERFLOW),
              unsigned{_MM_EXCEPT_OVERFLOW});
}

// Angles from 2^-100 up, or as near pi/2, are normal and earn no flag: not even in the steps that the phase clears.
TEST(Phase, RaisesNoExceptionForNormalAngles) {
    std::vector<float> parts;
    for (int k = 33; k <= 100; k += 3) {
        const float re = 0.75F + 0.01F * static_cast<float>(k % 7);
        for (const auto& [a, b] : {std::pair(re, std::ldexp(re, -k)), std::pair(std::ldexp(-re, -k), re)}) {
            parts.push_back(a);
            parts.push_back(b);
        }
    }
    const auto* src = reinterpret_cast<const vogComplex32f*>(parts.data());
    const int len = static_cast<int>(parts.size() / 2);
    std::vector<float> angles(len);
    const auto call = [&] { Tesk_vogsPhase_32fc(src, angles.data(), len); };
    EXPECT_TRUE(raisesNothing(call));
}

TEST(Arctangent, IsTheTrueAngleOverTheWholeRange) {
    forEachShape([](int len, Placement placement, int rarity) {
        for (const auto& values : {anyMagnitude(len, len, rarity), randomBetween<float>(len, -3, 3)}) {
            std::vector<double> want(len);
            std::ranges::transform(values, want.begin(), [](double x) { return x == 0 ? 0 : std::atan(x); });
            const Guarded srcDst(values, placement);
            EXPECT_EQ(Tesk_vogsArctan_32f(srcDst.data(), srcDst.data(), len), vogOk);
            EXPECT_TRUE(withinUlps(srcDst.values(), want, 8));
        }
    });
    std::vector<float> few{1, -std::numeric_limits<float>::signaling_NaN()};
    Tesk_vogsArctan_32f(few.data(), few.data(), 2);
    EXPECT_TRUE(sameBits(few, {0.785398185F, std::bit_cast<float>(0xFFC00000)}));
}

// Normal values, ordinary ones and those of any exponent, earn no flag but precision: no angle is subnormal.
TEST(Arctangent, RaisesNoExceptionForNormalValues) {
    std::vector<std::vector<float>> cases;
    for (const int len : {1, 2, 3, 4, 5, 7, 8, 9, 16, 23, 64, 1003}) {
        cases.push_back(randomBetween<float>(len, -0.5F, 1.5F, len));
        cases.push_back(generate(len, len, [](Random& random) {
            const float fraction = random.bits() % 2 ? random.between(0.5F, 1.0F) : random.between(-1.0F, -0.5F);
            return std::ldexp(fraction, random.between(-125, 127));
        }));
    }
    // Zeros are worked at once, and leave no element for the group that starts the vector.
    cases.push_back({0, -0.0F, 1.5F, 0.5F, 0.25F, 2});
    // Too few for a group of four, and so divided; 1 / 3e38 is subnormal.
    cases.push_back({3e38F, -2e-38F, 0.5F});
    for (const auto& values : cases) {
        const int len = static_cast<int>(values.size());
        const Guarded src(values);
        const Guarded<float> dst(len);
        const auto call = [&] { Tesk_vogsArctan_32f(src.data(), dst.data(), len); };
        EXPECT_TRUE(raisesNothing(call)) << testing::PrintToString(values);
    }
}

TEST(Estimates, ArgumentsAreCheckedInTheUsualOrder) {
    expectChecksTwoVectors<float, float>(Tesk_vogsSqrt_32f);
    expectChecksTwoVectors<float, float>(Tesk_vogsArctan_32f);
    expectChecksTwoVectors<float, float>(with(Tesk_vogsDivCRev_32f, 1.0F));
    expectChecksTwoVectors<float, float>(
        [](const float* a, float* b, int len) { return Tesk_vogsDiv_32f(b, a, b, len); });
    expectChecksTwoVectors<vogComplex32f, float>(Tesk_vogsMagnitude_32fc);
    expectChecksTwoVectors<vogComplex32f, float>(Tesk_vogsPhase_32fc);
    expectChecksTwoVectors<vogComplex64f, double>(Tesk_vogsMagnitude_64fc);
    expectChecksTwoVectors<vogComplex16s, int16_t>(with(Tesk_vogsMagnitude_16sc_Sfs, 20));
}

}  // namespace
}  // namespace teskvog::test
