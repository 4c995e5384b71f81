/*
 * Races the library's vector math functions against SLEEF loops over the same ranges of input.
 * addCase builds both sides with onVectors, whose SetUp makes the arrays and returns a Job that
 * does nothing but the call. runOurs brings the library's different signatures into the (a, b,
 * dst) form of the SLEEF loops, so that one harness serves both. The cases themselves are listed
 * in the lambda given to `family`.
 */
#include "bench/contest.h"
#include "bench/vecmath_peers.h"

namespace teskvog::bench {
namespace {

using sleef::len;

constexpr float scalarExponent = 2.5F;

struct Range {
    float low, high;
};

constexpr Range unit{-1, 1};
// As an exponent for the bases of `positive`, this range stays finite: 100^10 and 0.01^-10 are
// both 1e20, and a float reaches about 3.4e38.
constexpr Range aroundZero{-10, 10};
// Starts above zero, where the logarithm is finite and a fractional power is real.
constexpr Range positive{0.01F, 100};
// Near 1e9 neighbouring floats lie 64 apart, about ten full turns, so the reduction of the angle
// needs many more digits of pi than usual.
constexpr Range largeAngles{1e5F, 1e9F};

// Times call(first source, second source, destination).
template <class Call>
SetUp onVectors(Range first, Range second, Call call) {
    return [=]() -> Job {
        const Array<float> a(test::randomBetween(len, first.low, first.high, 1));
        const Array<float> b(test::randomBetween(len, second.low, second.high, 2));
        const Array<float> dst(len);
        // The job keeps the arrays by value, since the locals are gone by the time it runs.
        return [=] { call(a.data(), b.data(), dst.data()); };
    };
}

template <auto ours>
void runOurs(const float* a, const float* b, float* dst) {
    // The parameter types choose the call: one source, a source and a scalar, or two sources. The
    // other branches are discarded at compile time, as they would not compile for this signature.
    if constexpr (std::is_invocable_v<decltype(ours), const float*, float*, int>) {
        require(ours(a, dst, len));
    } else if constexpr (std::is_invocable_v<decltype(ours), const float*, float, float*, int>) {
        require(ours(a, b[0], dst, len));
    } else {
        require(ours(a, b, dst, len));
    }
}

template <auto ours, auto peer>
void addCase(const char* name, Range first, Range second = aroundZero, const char* group = "vecmath") {
    add({group, name, onVectors(first, second, runOurs<ours>), {{"SLEEF", onVectors(first, second, peer)}}});
}

const Family family([] {
    // The peers contain AVX instructions, which would fault on an older processor, so no case is
    // added there.
    if (!__builtin_cpu_supports("avx")) return;
    addCase<Tesk_vogsCeil_32f, sleef::ceil>("Ceil_32f", aroundZero);
    addCase<Tesk_vogsFloor_32f, sleef::floor>("Floor_32f", aroundZero);
    addCase<Tesk_vogsExp_32f_A11, sleef::expU10>("Exp_32f_A11", aroundZero);
    addCase<Tesk_vogsExp_32f, sleef::expU10>("Exp_32f", aroundZero);
    // SLEEF's suffix is its error bound, U10 for 1.0 ULP and U35 for 3.5 ULP. The logarithm has a
    // peer for each; Exp, Log10 and Pow meet the same U10 loop in both of their variants.
    addCase<Tesk_vogsLn_32f_A11, sleef::logU35>("Ln_32f_A11", positive);
    addCase<Tesk_vogsLn_32f, sleef::logU10>("Ln_32f", positive);
    addCase<Tesk_vogsLog10_32f_A11, sleef::log10U10>("Log10_32f_A11", positive);
    addCase<Tesk_vogsLog10_32f_A21, sleef::log10U10>("Log10_32f_A21", positive);
    addCase<Tesk_vogsPow_32f_A11, sleef::powU10>("Pow_32f_A11", positive);
    addCase<Tesk_vogsPow_32f_A24, sleef::powU10>("Pow_32f_A24", positive);
    // Ours takes b[0] as the exponent while SLEEF reads the whole of b. A range with equal ends
    // makes both raise to 2.5.
    addCase<Tesk_vogsPowx_32f_A11, sleef::powU10>("Powx_32f_A11", positive, {scalarExponent, scalarExponent});
    addCase<Tesk_vogsPowx_32f_A24, sleef::powU10>("Powx_32f_A24", positive, {scalarExponent, scalarExponent});
    addCase<Tesk_vogsSin_32f_A11, sleef::sinU35>("Sin_32f_A11", aroundZero);
    addCase<Tesk_vogsCos_32f_A11, sleef::cosU35>("Cos_32f_A11", aroundZero);
    addCase<Tesk_vogsTan_32f_A11, sleef::tanU35>("Tan_32f_A11", aroundZero);
    addCase<Tesk_vogsSinh_32f_A11, sleef::sinhU35>("Sinh_32f_A11", aroundZero);
    addCase<Tesk_vogsCosh_32f_A11, sleef::coshU35>("Cosh_32f_A11", aroundZero);
    addCase<Tesk_vogsTanh_32f_A11, sleef::tanhU35>("Tanh_32f_A11", aroundZero);
    addCase<Tesk_vogsAsin_32f_A11, sleef::asinU35>("Asin_32f_A11", unit);
    addCase<Tesk_vogsAcos_32f_A11, sleef::acosU35>("Acos_32f_A11", unit);
    addCase<Tesk_vogsAtan_32f_A11, sleef::atanU35>("Atan_32f_A11", aroundZero);
    // Both sources span zero, so all four quadrants occur.
    addCase<Tesk_vogsAtan2_32f_A11, sleef::atan2U35>("Atan2_32f_A11", aroundZero);

    // `unit` only fills the place before the group name; these functions do not read b.
    addCase<Tesk_vogsSin_32f_A11, sleef::sinU35>("Sin_32f_A11", largeAngles, unit, "vecmath, large angles");
    addCase<Tesk_vogsTan_32f_A11, sleef::tanU35>("Tan_32f_A11", largeAngles, unit, "vecmath, large angles");
});

}  // namespace
}  // namespace teskvog::bench
