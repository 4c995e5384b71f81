// What the Hilbert transform does not show of the DFT: the other directions and scalings, and the shape of a plan.
#include <complex>
#include <numbers>

#include "core/simd.h"
#include "signal/dft/base_twiddles.h"
#include "signal/dft/chirp_z.h"
#include "signal/dft/complex_fft.h"
#include "signal/dft/dft_transforms.h"
#include "signal/dft/direct_dft.h"
#include "signal/dft/odd_real_stages.h"
#include "signal/dft/stages.h"
#include "tests/support/compare.h"
#include "tests/support/guarded.h"
#include "tests/support/samples.h"

namespace teskvog::test {
namespace {

using namespace TESKVOG_BUILD;

// Views interleaved real and imaginary floats as complex samples, so there must be two floats for
// each.
vogComplex32f* asComplex(float* parts) { return reinterpret_cast<vogComplex32f*>(parts); }

// The parts of the first `bins` bins by the defining sum, for real inputs (one part each) or complex ones (two).
std::vector<double> definingSums(const std::vector<float>& x, int parts, size_t bins, int sign, double factor) {
    const size_t length = x.size() / parts;
    std::vector<std::complex<double>> roots;
    // The scale factor is the magnitude of each root, so the sums need no scaling afterwards.
    for (size_t m = 0; m < length; ++m) roots.push_back(std::polar(factor, sign * 2 * std::numbers::pi * m / length));
    std::vector<double> sums(2 * bins);
    for (size_t k = 0; k < bins; ++k) {
        for (size_t n = 0; n < length; ++n) {
            const double re = x[parts * n], im = parts == 2 ? x[2 * n + 1] : 0;
            // The roots repeat after `length` steps, so the index n * k is reduced exactly in
            // integers, and no error from large angles enters the sums.
            const std::complex<double> w = roots[n * k % length];
            sums[2 * k] += re * w.real() - im * w.imag();
            sums[2 * k + 1] += re * w.imag() + im * w.real();
        }
    }
    return sums;
}

// Once between arrays with no work buffer, and once in place with a misaligned one of the exact size.
template <class Transform>
void expectTransform(const std::vector<float>& x, const std::vector<double>& want, int workSize, Transform transform) {
    const Guarded src(x);
    const Guarded<float> dst(want.size());
    EXPECT_EQ(transform(src.data(), dst.data(), nullptr), vogOk);
    EXPECT_TRUE(within(dst.values(), want, 1e-6 * peakOf(want)));

    auto padded = x;
    // In place, the array has to hold the output as well as the input: 5 real samples give 3 bins,
    // which are 6 floats.
    padded.resize(want.size());
    const Guarded both(padded, {Placement::end, 1});
    const Guarded<uint8_t> work(workSize, {Placement::start, 1});
    EXPECT_EQ(transform(both.data(), both.data(), work.data()), vogOk);
    // Where the data and the work buffer lie must not change a bit of the result.
    EXPECT_TRUE(sameBits(both.values(), dst.values()));
}

void expectTransforms(int length, int flag) {
    SCOPED_TRACE(testing::Message() << "length " << length << ", flag " << flag);
    // vogFFTScaleSqrt scales both directions, the one-way flags only their own. At length 4 that
    // is 1/2 each way, or 1/4 one way and 1 the other.
    const auto factorIf = [=](int ownFlag) {
        return flag == vogFFTScaleSqrt ? 1 / std::sqrt(length) : flag == ownFlag ? 1.0 / length : 1;
    };
    int workSize = 0;

    vogsDFTPlan_C_32fc* plan = nullptr;
    ASSERT_EQ(ownvogsDFTInitAlloc_C_32fc(&plan, length, flag, 0), vogOk);
    EXPECT_EQ(ownvogsDFTGetBufSize_C_32fc(plan, &workSize), vogOk);
    const auto z = randomValues<float>(2L * length, length);
    // sign is that of the exponent: -1 for the forward transform, 1 for the inverse. One plan
    // serves both.
    for (const int sign : {-1, 1}) {
        const auto want =
            definingSums(z, 2, length, sign, factorIf(sign < 0 ? vogFFTScaleForward : vogFFTScaleInverse));
        expectTransform(z, want, workSize, [=](float* src, float* dst, uint8_t* work) {
            return (sign < 0 ? ownvogsDFTFwd_CToC_32fc : ownvogsDFTInv_CToC_32fc)(asComplex(src), asComplex(dst), plan,
                                                                                  work);
        });
    }
    EXPECT_EQ(ownvogsDFTFree_C_32fc(plan), vogOk);

    vogsDFTPlan_R_32f* realPlan = nullptr;
    ASSERT_EQ(ownvogsDFTInitAlloc_R_32f(&realPlan, length, flag, 0), vogOk);
    EXPECT_EQ(ownvogsDFTGetBufSize_R_32f(realPlan, &workSize), vogOk);
    const auto x = randomValues<float>(length, length);
    // A real input needs only bins 0 to length / 2, as the others are conjugates of these.
    expectTransform(
        x, definingSums(x, 1, length / 2 + 1, -1, factorIf(vogFFTScaleForward)), workSize,
        [=](float* src, float* dst, uint8_t* work) { return ownvogsDFTFwd_RToCCS_32f(src, dst, realPlan, work); });
    EXPECT_EQ(ownvogsDFTFree_R_32f(realPlan), vogOk);
}

TEST(Dft, EveryDirectionAndScaling) {
    for (const int flag : {vogFFTScaleForward, vogFFTScaleInverse, vogFFTScaleSqrt, vogFFTScaleNone}) {
        for (int length = 1; length <= 64; ++length) expectTransforms(length, flag);
    }
    // The longer lengths run under the one flag that scales both directions.
    for (const int length : {105, 106, 128, 143, 169, 192, 289, 323, 578, 596, 867, 1001, 1144, 2001, 2100}) {
        expectTransforms(length, vogFFTScaleSqrt);
    }
}

TEST(Dft, DirectSumsOfEvenLengths) {
    for (const int length : {2, 18, 20}) {
        vogComplex32f* base = ownvogsDFTCosSin_32f(2 * length);
        vogsDFTDirectTable* table = ownvogsDFTDirectInit_32fc(length, base, 2 * length);
        auto z = randomValues<float>(2L * length);
        // Taken before the transform, which overwrites z.
        const auto want = definingSums(z, 2, length, -1, 1);
        std::vector<F32x4> work(length / 2);
        ownvogsDFTDirect_32fc(asComplex(z.data()), asComplex(z.data()), length, 1, table, work.data());
        EXPECT_TRUE(within(z, want, 1e-5)) << length;
        Tesk_vogsFree(table);
        Tesk_vogsFree(base);
    }
}

// A real plan of even length has the chirp of half of it, so this takes a complex plan.
TEST(Dft, RealChirpOfAnEvenLength) {
    constexpr int length = 106;
    vogsDFTPlan_C_32fc* plan = nullptr;
    ASSERT_EQ(ownvogsDFTInitAlloc_C_32fc(&plan, length, vogFFTScaleNone, 0), vogOk);
    const Guarded data(randomValues<float>(length));
    auto want = definingSums(data.values(), 1, length / 2 + 1, -1, 1);
    // Bins 0 and 53 of 106 real samples have no imaginary part, so the packed form puts the real
    // part of bin 53, want[106], in the place of the imaginary part of bin 0. The 108 parts then
    // fit in 106 floats.
    want[1] = want[length];
    want.resize(length);
    const Guarded<uint8_t> work(plan->workSize, atStart);
    EXPECT_EQ(ownvogsDFTChirp_R_32f(plan, data.data(), data.data(), work.data()), vogOk);
    EXPECT_TRUE(within(data.values(), want, 1e-6 * peakOf(want)));
    ownvogsDFTFree_C_32fc(plan);
}

// The constants are the nearest floats, the products are summed in ascending order, and input 0 is added last.
TEST(Dft, PrimeButterfliesRoundInTheirFixedOrder) {
    for (const int radix : {3, 5, 7, 11, 13}) {
        auto x = randomValues<float>(2L * radix, radix);
        std::vector<float> want(x.size());
        for (int k = 0; k < radix; ++k) {
            for (const int part : {0, 1}) {
                // Inputs j and radix - j have equal cosines and opposite sines, so they enter as a
                // sum and as a difference, and each pair needs one product of either kind.
                float cosines = 0, sines = 0;
                for (int j = 1; j <= radix / 2; ++j) {
                    const double angle = 2 * std::numbers::pi * (j * k % radix) / radix;
                    cosines += (x[2 * j + part] + x[2 * (radix - j) + part]) * static_cast<float>(std::cos(angle));
                    sines +=
                        (x[2 * j + 1 - part] - x[2 * (radix - j) + 1 - part]) * static_cast<float>(std::sin(angle));
                }
                // A forward transform multiplies by cos - i sin: the real part gains the imaginary
                // inputs times the sines, and the imaginary part loses the real inputs times them.
                want[2 * k + part] = (cosines + x[part]) + (part ? -sines : sines);
            }
        }
        std::vector<float> got(x.size());
        const int32_t offset = 0;
        firstStageOf(radix, Direction::forward)(asComplex(x.data()), 1, asComplex(got.data()), 1, 1, &offset);
        EXPECT_TRUE(sameBits(got, want)) << radix;
    }
}

// With twiddles of 1, bin k of the three rows gives the bins k, count + k and count - k.
TEST(Dft, RealRadixThreeRoundsInItsFixedOrder) {
    for (const int count : {3, 7, 27}) {
        const auto z = randomValues<float>(3L * count, count);
        const std::vector<vogComplex32f> ones(2L * count, {1, 0});
        std::vector<float> got(z.size());
        realTwiddleStageOf(3)(z.data(), got.data(), count, 1, ones.data());
        // Bin 0 has only a real part, at index 0, so bin k lies at 2k - 1 and 2k. The loop starts
        // at 1 and leaves bin 0 out.
        const auto bin = [&](int k) { return std::pair{got[2 * k - 1], got[2 * k]}; };
        for (int k = 1; k <= count / 2; ++k) {
            const float *re = &z[2 * k - 1], *im = re + 1;
            // 0.8660254 is the sine of 60 degrees, and row 1 lies `count` floats after row 0, row
            // 2 twice as many.
            const float a = re[count] + re[2L * count], g = -0.8660254F * (im[count] - im[2L * count]);
            const float b = im[count] + im[2L * count], h = -0.8660254F * (re[count] - re[2L * count]);
            EXPECT_EQ(bin(k), std::pair(*re + a, *im + b));
            EXPECT_EQ(bin(count + k), std::pair(*re - 0.5F * a - g, *im - 0.5F * b + h));
            // This is bin 2 * count + k of the whole transform, stored as its conjugate at count -
            // k, so the imaginary part changes sign.
            EXPECT_EQ(bin(count - k), std::pair(*re - 0.5F * a + g, h - *im + 0.5F * b));
        }
    }
}

TEST(DftPlan, SortsLengthsIntoClasses) {
    // radices stays empty unless the plan is of mixed radix, and chirpLength is 0 without a chirp.
    struct Case {
        int length;
        std::vector<int> radices;
        int chirpLength, workSize;
    };
    // 8 bytes for each of 128 complex samples, plus 64.
    constexpr int fft128 = 8 * 128 + 64;
    // A chirp of n samples needs a cyclic length of at least 2n - 1: 53 takes 128 for 105, and 531
    // takes 1152 for 1061, where a power of two would have to be 2048. The prime 149 is still a
    // radix in 596, but 604, which is 4 times 151, goes to a chirp.
    const Case cases[] = {
        {16, {}, 0, 0},
        {17, {}, 0, 200},
        {128, {}, 0, fft128},
        {18, {3, 6}, 0, 8 * 18 + 128},
        {24, {3, 8}, 0, 8 * 24 + 128},
        {51, {3, 17}, 0, 8 * (51 + 17) + 128},
        {90, {5, 3, 6}, 0, 8 * 90 + 128},
        {576, {3, 4, 3, 16}, 0, 8 * 576 + 128},
        {596, {149, 4}, 0, 8 * (596 + 4 * 149) + 128},
        {1000, {5, 5, 5, 8}, 0, 8 * 1000 + 128},
        {2890, {17, 5, 17, 2}, 0, 8 * (2890 + 17) + 128},
        {53, {}, 128, fft128 + 8 * 128 + 64},
        {106, {}, 256, 2 * (8 * 256 + 64)},
        {531, {}, 1152, 2 * 8 * 1152 + 128 + 64},
        {604, {}, 1280, 2 * 8 * 1280 + 128 + 64},
        {4097, {}, 16384, 2 * (8 * 16384 + 64)},
    };
    for (const Case& want : cases) {
        SCOPED_TRACE(want.length);
        vogsDFTPlan_C_32fc* plan = nullptr;
        ASSERT_EQ(ownvogsDFTInitAlloc_C_32fc(&plan, want.length, vogFFTScaleNone, 0), vogOk);
        std::vector<int> radices;
        // The plan stores its number of stages less two. The stages are read only in a plan of
        // mixed radix.
        for (int i = 0; plan->mixedRadix && i < plan->stageCountLessTwo + 2; ++i)
            radices.push_back(plan->stages[i].radix);
        EXPECT_EQ(radices, want.radices);
        EXPECT_EQ(plan->chirpLength, want.chirpLength);
        EXPECT_EQ(plan->workSize, want.workSize);
        ownvogsDFTFree_C_32fc(plan);
    }
}

TEST(DftPlan, RefusesAnUnknownFlagAndTheOtherKind) {
    vogsDFTPlan_R_32f* plan = nullptr;
    EXPECT_EQ(ownvogsDFTInitAlloc_R_32f(&plan, 17, 3, 0), vogErrScalingFlag);
    ASSERT_EQ(ownvogsDFTInitAlloc_R_32f(&plan, 17, vogFFTScaleNone, 0), vogOk);
    auto* const asComplexPlan = reinterpret_cast<vogsDFTPlan_C_32fc*>(plan);
    // A plan of the wrong kind is reported before null arrays, and the refused free leaves the
    // plan whole, so that the functions of its own kind can still take it below.
    EXPECT_EQ(ownvogsDFTFwd_CToC_32fc(nullptr, nullptr, asComplexPlan, nullptr), vogErrKindMismatch);
    EXPECT_EQ(ownvogsDFTFree_C_32fc(asComplexPlan), vogErrKindMismatch);
    EXPECT_EQ(ownvogsDFTFwd_RToCCS_32f(nullptr, nullptr, plan, nullptr), vogErrNullPointer);
    EXPECT_EQ(ownvogsDFTFree_R_32f(plan), vogOk);
}

TEST(ComplexFft, Sizes) {
    const auto sizesOf = [](int order) {
        std::array<int, 3> sizes{};
        EXPECT_EQ(ownvogsFFTGetSize_C_32fc(order, vogFFTScaleNone, 0, &sizes[0], &sizes[1], &sizes[2]), vogOk);
        return sizes;
    };
    EXPECT_EQ(sizesOf(6), (std::array{208, 0, 0}));
    // The third size, 8 * 128 + 64 = 1088, equals the fft128 that the plan table above expects for
    // length 128.
    EXPECT_EQ(sizesOf(7), (std::array{1536, 0, 1088}));
    EXPECT_EQ(sizesOf(11), (std::array{9 * 2048 + 384, 2176, 8 * 2048 + 64}));
}

}  // namespace
}  // namespace teskvog::test
