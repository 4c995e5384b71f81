/*
 * Checks conversions between 16-bit and 32-bit integers, floats and doubles, including scaling by
 * a power of two, rounding, saturation and splitting interleaved channels. Simple conversions go
 * through expectUnary with a scalar model. The quantizing ones are compared with quantized(), on
 * inputs that roundingCases() places around ties and limits, while expectQuantizes() varies the
 * rounding mode of the processor. Tests that change the control register put it back afterwards,
 * because the models and later tests depend on its default rounding.
 */
#include <pmmintrin.h>

#include <cfloat>
#include <climits>

#include "tests/signal/vector/elementwise_check.h"
#include "tests/signal/vector/scaled_model.h"

namespace teskvog::test {
namespace {

TEST(Conversion, WideningAndNarrowing) {
    expectUnary<int16_t, float>(Tesk_vogsConvert_16s32f, [](int16_t x) { return x; });
    expectUnary<float, double>(Tesk_vogsConvert_32f64f, [](float x) { return x; });
    expectUnary<int32_t, int16_t>(Tesk_vogsConvert_32s16s, saturated<int16_t>);
    // Infinities are clamped to FLT_MAX as well, while a NaN fails the comparison and passes
    // through.
    expectUnary<double, float>(Tesk_vogsConvert_64f32f,
                               [](double x) { return std::fabs(x) > FLT_MAX ? std::copysign(FLT_MAX, x) : x; });
    for (const int factor : {0, 3, -7, 1022, 1023, -1009, INT_MIN}) {
        // The result is x * 2^-factor, with the factor first held to -1008..1022: 1023 acts as
        // 1022, and INT_MIN as -1008.
        expectUnary<int16_t, double>(with(Tesk_vogsConvert_16s64f_Sfs, factor),
                                     [=](int16_t x) { return scaledExactly(x, std::clamp(factor, -1008, 1022)); });
    }
}

TEST(Conversion, ClampingToSingleIsNoOverflow) {
    const double values[] = {DBL_MAX, -DBL_MAX};
    float results[2];
    _MM_SET_EXCEPTION_STATE(0);
    Tesk_vogsConvert_64f32f(values, results, 2);
    // Not even the inexact flag may be set: the value must be clamped in double first, and FLT_MAX
    // then converts exactly.
    EXPECT_EQ(_MM_GET_EXCEPTION_STATE(), 0U);
}

TEST(Conversion, LongVectorsThatBypassTheCache) {
    constexpr int len = 700001;
    // All values fit 16 bits, so the narrowed vector can feed the second conversion and must come
    // back with no error at all. The doubles take about 5.6 MB.
    const auto values = randomBetween<int32_t>(len, -32768, 32767);
    for (const Placement placement : placements) {
        const Guarded<int16_t> narrow(len, placement);
        const Guarded<double> wide(len, placement);
        EXPECT_EQ(Tesk_vogsConvert_32s16s(values.data(), narrow.data(), len), vogOk);
        EXPECT_EQ(Tesk_vogsConvert_16s64f_Sfs(narrow.data(), wide.data(), len, 0), vogOk);
        EXPECT_TRUE(within(wide.values(), values, 0));
    }
}

template <class Real>
int16_t quantized(Real x, vogRoundMode mode, int factor) {
    constexpr bool single = std::is_same_v<Real, float>;
    // A NaN becomes 0 only for floats in these two modes; in other modes, and for doubles in every
    // mode, it becomes 32767.
    if (std::isnan(x)) return single && (mode == vogRoundTowardZero || mode == vogRoundNearestEven) ? 0 : 32767;
    const long double y = scaledExactly(x, single ? factor : std::clamp(factor, -1008, 1022));
    if (mode == vogRoundTowardZero) return saturated<int16_t>(std::trunc(y));
    // Any mode but the two named rounds ties away from zero: 2.5 gives 3 here, but 2 to even or
    // toward zero. std::nearbyint follows the current rounding mode, so this must run under the
    // default one.
    return saturated<int16_t>(mode == vogRoundNearestEven ? std::nearbyint(y) : std::round(y));
}

// Values that the factor takes to ties, to their neighbours and to the limits, and the awkward ones of the type.
template <class Real>
std::vector<Real> roundingCases(int factor) {
    auto cases = awkwardValues<Real>(200);
    // The values 0.5, 1.5 and 2.5 are ties with even and odd neighbours, those near 32767 straddle
    // the upper limit, and 3e9 exceeds even a 32-bit integer.
    for (const double y : {0.5, 1.0, 1.5, 2.5, 1000.25, 32766.5, 32767.5, 32768.5, 40000.0, 3e9}) {
        // Undoes the scaling, so that the routine arrives back at y: for y = 2.5 and factor 1, x
        // is 5. Beyond 2000 either way the double is infinite or zero already.
        const auto x = static_cast<Real>(std::ldexp(y, std::clamp(factor, -2000, 2000)));
        // One step toward zero and one away from it must fall on the proper side of the tie.
        for (const Real near : {x, std::nextafter(x, Real{0}), std::nextafter(x, 2 * x)}) {
            cases.insert(cases.end(), {near, -near});
        }
    }
    return cases;
}

template <class Real, class Routine>
void expectQuantizes(Routine routine, std::initializer_list<int> factors) {
    const unsigned standard = _mm_getcsr();
    for (const vogRoundMode mode : {0, 1, 2, -1}) {
        // A factor of -15 multiplies by 32768, so 0.5 becomes 16384 and 1 saturates.
        expectUnary<Real, int16_t>(with(routine, mode, -15), [=](Real x) { return quantized(x, mode, -15); });
        for (const int factor : factors) {
            const auto src = roundingCases<Real>(factor);
            std::vector<int16_t> want;
            // Worked out before the rounding mode changes, since the model depends on it.
            for (const Real x : src) want.push_back(quantized(x, mode, factor));
            for (const unsigned rounding : {_MM_ROUND_NEAREST, _MM_ROUND_UP, _MM_ROUND_TOWARD_ZERO}) {
                std::vector<int16_t> got(src.size());
                // The caller's rounding mode must not affect the result, which follows the mode
                // argument alone.
                _mm_setcsr(standard | rounding);
                routine(src.data(), got.data(), static_cast<int>(src.size()), mode, factor);
                // Restored before the comparison, so a failed assertion cannot leave the changed
                // mode behind.
                _mm_setcsr(standard);
                ASSERT_TRUE(sameBits(got, want)) << "mode " << mode << ", factor " << factor << ", " << rounding;
            }
        }
    }
}

TEST(Conversion, SingleTo16BitsIsExactAtEveryFactor) {
    // At -163 the smallest subnormal, 2^-149, becomes 2^14 = 16384 and still fits; at -165 it
    // becomes 65536, so every nonzero value saturates.
    expectQuantizes<float>(Tesk_vogsConvert_32f16s_Sfs,
                           {0, 1, 126, 127, 128, 150, INT_MAX, -127, -128, -149, -163, -165, INT_MIN});
}

TEST(Conversion, DoubleTo16BitsIsExactAtEveryFactor) {
    expectQuantizes<double>(Tesk_vogsConvert_64f16s_Sfs, {0, 1, 1022, 1023, INT_MAX, -1008, -1009, INT_MIN});
}

TEST(Conversion, TheCallersControlBitsComeBack) {
    const unsigned standard = _mm_getcsr() & ~_MM_EXCEPT_MASK;
    const unsigned callers = standard | _MM_ROUND_DOWN | _MM_FLUSH_ZERO_ON | _MM_DENORMALS_ZERO_ON;
    const float singles[] = {NAN, -INFINITY, 0x1p-149F};
    const double doubles[] = {NAN, -INFINITY, 2.5};
    for (const vogRoundMode mode : {0, 1, 2}) {
        int16_t results[3];
        _mm_setcsr(callers);
        Tesk_vogsConvert_32f16s_Sfs(singles, results, 3, mode, -150);
        // Flags other than invalid are ignored here, but the invalid one must stay clear despite
        // the NaN and the infinity.
        EXPECT_EQ(_mm_getcsr() & (~_MM_EXCEPT_MASK | _MM_EXCEPT_INVALID), callers);
        // 2^-149 times 2^150 is 2; it would be 0 if the caller's denormals-are-zero setting
        // governed the conversion.
        EXPECT_EQ(results[2], 2);
        Tesk_vogsConvert_64f16s_Sfs(doubles, results, 3, mode, 0);
        EXPECT_EQ(_mm_getcsr() & ~_MM_EXCEPT_MASK, callers);
        _mm_setcsr(standard);
    }
}

TEST(Conversion, SplitsChannelsOntoTheUnitRange) {
    forEachLengthAndPlacement([](int len, Placement placement) {
        for (const int channels : {1, 3}) {
            const auto samples = awkwardValues<int16_t>(size_t(len) * channels);
            const Guarded src(samples, placement);
            const Guarded<float> rows[] = {Guarded<float>(len, placement), Guarded<float>(len), Guarded<float>(len)};
            float* const pointers[] = {rows[0].data(), rows[1].data(), rows[2].data()};
            EXPECT_EQ(Tesk_vogsSplitScaled_16s32f_D2L(src.data(), pointers, channels, len), vogOk);
            for (int c = 0; c < channels; ++c) {
                std::vector<float> want(len);
                // Maps the 16-bit range onto -1..1 with both ends reached: 32767 gives (65534 + 1)
                // / 65535 = 1, and -32768 gives (-65536 + 1) / 65535 = -1.
                for (int i = 0; i < len; ++i) want[i] = samples[i * channels + c] * (2.0F / 65535) + 1.0F / 65535;
                EXPECT_TRUE(sameBits(rows[c].values(), want));
            }
        }
    });
}

TEST(Conversion, SplitChecksEveryRowBeforeWriting) {
    const int16_t samples[2] = {};
    const Guarded<float> row(1);
    float* const rows[] = {row.data(), nullptr};
    // A null source is reported ahead of bad counts, but a null table of rows only after them, as
    // the next calls show.
    EXPECT_EQ(Tesk_vogsSplitScaled_16s32f_D2L(nullptr, rows, 0, 0), vogErrNullPointer);
    EXPECT_EQ(Tesk_vogsSplitScaled_16s32f_D2L(samples, nullptr, 0, 1), vogErrBadSize);
    EXPECT_EQ(Tesk_vogsSplitScaled_16s32f_D2L(samples, nullptr, 1, 0), vogErrBadSize);
    EXPECT_EQ(Tesk_vogsSplitScaled_16s32f_D2L(samples, nullptr, 1, 1), vogErrNullPointer);
    // The second row is null, and the first must still be untouched, so all rows are checked
    // before any sample is converted.
    EXPECT_EQ(Tesk_vogsSplitScaled_16s32f_D2L(samples, rows, 2, 1), vogErrNullPointer);
    EXPECT_TRUE(row.untouched());
}

}  // namespace
}  // namespace teskvog::test
