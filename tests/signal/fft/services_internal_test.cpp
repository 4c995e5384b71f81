// What the FFT offers to the rest of the library beyond its exports.
#include "signal/fft/kernels.h"
#include "signal/fft/large_core.h"
#include "signal/fft/real_transforms.h"
#include "signal/fft/sine_table.h"
#include "tests/signal/fft/real_fft.h"
#include "tests/support/compare.h"
#include "tests/support/fourier.h"
#include "tests/support/guarded.h"
#include "tests/support/samples.h"

namespace teskvog::test {
namespace {

using namespace teskvog::TESKVOG_BUILD;

TEST(FftSizes, AreTheKnownOnes) {
    struct Row {
        int order, plan, init, work;
    };
    // The ASSERT leaves only this lambda, so a failure in one table does not keep the other from
    // being checked.
    const auto check = [](auto getSizes, std::initializer_list<Row> rows) {
        for (const Row want : rows) {
            Row got{};
            ASSERT_EQ(getSizes(want.order, vogFFTScaleNone, vogHintDefault, &got.plan, &got.init, &got.work), vogOk);
            EXPECT_EQ(std::tie(got.plan, got.init, got.work), std::tie(want.plan, want.init, want.work)) << want.order;
        }
    };
    // Work space does not grow steadily with the order: it falls from 2097216 bytes at order 19 to
    // 262208 at order 20. The init size is 0 up to order 10 in these rows and not 0 from order 11.
    check(ownvogsFFTGetSize_R_32f, {{4, 208, 0, 0},
                                    {5, 384, 0, 0},
                                    {7, 768, 0, 0},
                                    {8, 2560, 0, 1088},
                                    {10, 9088, 0, 4160},
                                    {11, 17792, 2176, 8256},
                                    {19, 2378112, 524416, 2097216},
                                    {20, 2384768, 1048704, 262208},
                                    {23, 18932096, 8388736, 2097216},
                                    {24, 33911168, 16777344, 262208},
                                    {29, 1080840576, 536871040, 524352}});
    check(ownvogsFFTGetSize_R_64f, {{5, 512, 0, 0},
                                    {8, 4608, 0, 2112},
                                    {11, 34176, 4224, 16448},
                                    {17, 1132928, 262272, 1048640},
                                    {18, 2249088, 524416, 2097216},
                                    {19, 2386304, 1048704, 262208},
                                    {28, 1083196800, 536871040, 524352}});
}

// Builds a plan in blocks of exactly the reported sizes, so a size that is too small shows as a
// write outside them. It then checks that the plan reports the same work size itself.
template <class Plan>
void expectFitsItsSizes(int order) {
    SCOPED_TRACE(order);
    FFTSizes sizes{};
    ASSERT_EQ(getPlanSizes<Plan>(order, vogFFTScaleNone, 0, &sizes.plan, &sizes.init, &sizes.work), vogOk);
    const Guarded<uint8_t> memory(sizes.plan, {Placement::start, 1});
    const Guarded<uint8_t> initBuffer(sizes.init, {Placement::start, 1});
    Plan* plan = nullptr;
    // Without an init buffer the call may succeed only if the reported init size is 0. In that
    // case the next call simply sets up the plan again in the same memory.
    EXPECT_EQ(initPlan(&plan, order, vogFFTScaleNone, 0, memory.data(), nullptr),
              sizes.init ? vogErrNullPointer : vogOk);
    ASSERT_EQ(initPlan(&plan, order, vogFFTScaleNone, 0, memory.data(), initBuffer.data()), vogOk);
    // Starts at -1 so that a size that was never written cannot pass for a true 0.
    int workBytes = -1;
    EXPECT_EQ(getBufferSize(plan, &workBytes), vogOk);
    EXPECT_EQ(workBytes, sizes.work);
    EXPECT_EQ(freePlan(plan), vogOk);
    // The first free must leave the plan unrecognisable as its kind. Looking at it again is
    // allowed only because `memory` still owns the bytes.
    EXPECT_EQ(freePlan(plan), vogErrKindMismatch);
}

TEST(FftSizes, HoldAPlanInTheCallersMemoryAtTheWorstAlignment) {
    // Orders 7 and 8 lie on either side of where work space begins, 10 and 11 of where the float
    // plan starts to need an init buffer.
    for (const int order : {4, 5, 7, 8, 10, 11, 17, 19, 20}) {
        expectFitsItsSizes<vogsFFTPlan_R_32f>(order);
        expectFitsItsSizes<vogsFFTPlan_R_64f>(order);
    }
}

void expectSinesOfTheCLibrary(int order) {
    // The table covers a quarter turn with both ends included, so order 5 has 8 steps and 9
    // values.
    const size_t quarter = lengthOf(order) / 4;
    std::vector<float> want(quarter + 1);
    for (size_t i = 0; i <= quarter; ++i) {
        const double step = std::numbers::pi / 2 / quarter;
        // Above the middle the sine is taken as the cosine of the remaining angle, which makes the
        // last entry cos(0), exactly 1. The comparison is bit by bit, so this split is part of
        // what the table must hold.
        want[i] = static_cast<float>(i <= quarter / 2 ? std::sin(i * step) : std::cos((quarter - i) * step));
    }
    const Guarded<float> table(want.size());
    ownvogsFFTInitSinCos_32f(order, table.data());
    EXPECT_TRUE(sameBits(table.values(), want)) << order;
}

TEST(SineTables, HoldTheRoundedValuesOfTheCLibrary) {
    for (const int order : {5, 10, 11, 20}) expectSinesOfTheCLibrary(order);
}

// Every angle of any table is one of these.
TEST(SineTables, DISABLED_HoldThemAtEveryAngle) { expectSinesOfTheCLibrary(29); }

// The last pass is of radix 8, so an impulse one value late shows that pass's root an eighth of the way along.
template <class Real>
Real rootHalfOfLargeCore(auto transform, int order) {
    // A real transform of order + 1 runs on a complex core of half the length, so this plan has
    // the tables for a core of `order`.
    const auto plan = makePlan<Real>(order + 1);
    std::vector<Real> data(2 << order);
    const Scratch<Real> work(data.size());
    data[2] = 1;
    transform(data.data(), data.data(), lengthOf(order), plan->twiddles, plan->bitReversal, work.data());
    // With order 7 there are 256 values, and index 32 is the real part of bin 16 of 128. Its angle
    // is an eighth of a turn, so its size is sqrt(0.5).
    return data[data.size() / 8];
}

TEST(LargeCores, KeepTheirRootsThatAreOneUnitOff) {
    // The expected values are the neighbour above the rounded root for float and the one below it
    // for double. A correctly rounded constant would fail here.
    EXPECT_EQ(rootHalfOfLargeCore<float>(ownvogsCFFTFwdLarge_32fc, 7), std::nextafter(std::sqrt(0.5F), 1.0F));
    EXPECT_EQ(rootHalfOfLargeCore<double>(ownvogsCFFTFwdLarge_64fc, 9), std::nextafter(std::sqrt(0.5), 0.0));
}

// An impulse one value late comes out as the twiddles themselves.
TEST(ComplexKernels, KeepTheirDoubleConstantsToTheLastBit) {
    std::vector<double> data(128);
    // Index 2 is the real part of the second complex value, so bin k of the 64 has the imaginary
    // part sin(2 pi k / 64); k = 8 gives sin(pi / 4).
    data[2] = 1;
    ownvogsCFFTInv_Ord6_64fc(data.data(), data.data());
    const double sines[] = {0.0,
                            0.0980171403295606,
                            0.19509032201612825,
                            0.29028467725446233,
                            0.3826834323650898,
                            0.47139673682599764,
                            0.5555702330196022,
                            0.6343932841636455,
                            0.7071067811865476};
    for (size_t k = 0; k < std::size(sines); ++k) EXPECT_EQ(data[2 * k + 1], sines[k]) << k;
}

TEST(ComplexKernels, OfUpTo16FloatsCarryAnInfiniteImpulseToEveryBin) {
    for (int order = 0; order <= 4; ++order) {
        std::vector<float> data(2 << order);
        data[0] = INFINITY;
        std::vector<float> want = data;
        // Only the real parts become infinite and the imaginary ones stay 0. A kernel that
        // multiplied the first value by a root with a zero part would produce NaN, which compares
        // unequal.
        for (size_t at = 0; at < want.size(); at += 2) want[at] = INFINITY;
        complexForwardKernels32f.plain[order](data.data(), data.data());
        EXPECT_EQ(data, want) << order;
    }
}

// 0.3 has no exact binary form, so scaling before and after a kernel can round differently. A
// power of two would hide which of them the kernel does.
template <class Real>
constexpr Real kernelFactor = static_cast<Real>(0.3);

template <class Real>
std::vector<Real> scaled(std::vector<Real> values, Real factor = kernelFactor<Real>) {
    for (Real& value : values) value *= factor;
    return values;
}

// In place, at an odd address.
template <class Real>
std::vector<Real> runKernel(const auto& table, int order, const std::vector<Real>& input, bool isScaled = false) {
    const Guarded<Real> data(input, {Placement::end, 1});
    // The factor is passed even when isScaled is false, and the kernel must then ignore it.
    table.run(order, data.data(), data.data(), isScaled, kernelFactor<Real>);
    return data.values();
}

template <class Real>
constexpr Real kernelRounding = 16 * std::numeric_limits<Real>::epsilon();

// Compares each plain kernel with a long double reference, then finds out where the scaled one
// multiplies. Up to maxOrderScaledLast its bits must equal those of the scaled output, and above
// it those of a run on scaled input.
template <class Real>
void checkComplexKernels(const KernelTable<Real, maxComplexKernelOrder>& table, int sign, int maxOrderScaledLast) {
    for (int order = 0; order <= maxComplexKernelOrder; ++order) {
        SCOPED_TRACE(order);
        const auto input = randomValues<Real>(2 << order);
        // An array of std::complex is laid out as alternating real and imaginary parts, which
        // permits this view and the reverse one below.
        const auto* values = reinterpret_cast<const std::complex<Real>*>(input.data());
        const auto bins = referenceFft<long double>({values, values + (1 << order)}, sign);
        const auto* parts = reinterpret_cast<const long double*>(bins.data());
        const auto plain = runKernel(table, order, input);
        EXPECT_TRUE(within(plain, std::vector(parts, parts + input.size()), kernelRounding<Real>));
        EXPECT_TRUE(sameBits(runKernel(table, order, input, true),
                             order <= maxOrderScaledLast ? scaled(plain) : runKernel(table, order, scaled(input))));
    }
}

TEST(ComplexKernels, MatchTheReferenceAndScaleWhereTheySay) {
    // The last argument is the highest order scaled at the end: 4 for float and 2 for double.
    checkComplexKernels(complexForwardKernels32f, -1, 4);
    checkComplexKernels(complexInverseKernels32f, 1, 4);
    checkComplexKernels(complexForwardKernels64f, -1, 2);
    checkComplexKernels(complexInverseKernels64f, 1, 2);
}

template <class Real>
void checkLargestRealKernels(const KernelTable<Real, maxRealKernelOrder>& forward, const auto& inverse) {
    constexpr int order = maxRealKernelOrder;
    const auto signal = randomValues<Real>(lengthOf(order));
    const auto exact = referenceSpectrum<long double>(signal);
    // The kernels use no room for the two imaginary parts that are 0. The CCS values without their
    // last pair are taken, and the real part of the last bin replaces the zero at index 1; for 8
    // samples that is exact[8].
    std::vector<Real> spectrum(exact.begin(), exact.end() - 2);
    spectrum[1] = static_cast<Real>(exact[signal.size()]);
    for (const bool isScaled : {false, true}) {
        const Real factor = isScaled ? kernelFactor<Real> : 1;
        EXPECT_TRUE(
            within(runKernel(forward, order, signal, isScaled), scaled(spectrum, factor), kernelRounding<Real>));
        // The inverse does not divide by the length, so it returns the signal times its size, and
        // times the factor when scaled.
        EXPECT_TRUE(within(runKernel(inverse, order, spectrum, isScaled), scaled(signal, factor * signal.size()),
                           4 * kernelRounding<Real>));
    }
}

// The exports reach all the smaller ones.
TEST(RealKernels, OfTheLargestOrderMatchTheReference) {
    checkLargestRealKernels(realForwardKernels32f, realInverseKernels32f);
    checkLargestRealKernels(realForwardKernels64f, realInverseKernels64f);
}

// A layout is the CCS spectrum without its zeros, and perhaps with the last bin moved to second place.
template <class Real>
void expectSameAsCcs(auto forward, auto inverse, bool lastBinSecond) {
    for (const int order : {0, 1, 2, 4, 5, 8}) {
        SCOPED_TRACE(order);
        // Square-root scaling affects both directions, so neither comparison runs unscaled beyond
        // order 0.
        const auto plan = makePlan<Real>(order, vogFFTScaleSqrt);
        const auto signal = randomValues<Real>(size_t{1} << order);
        std::vector<Real> spectrum(ccsLength(order));
        std::vector<Real> back(signal.size());
        Fft<Real>::forward(signal.data(), spectrum.data(), plan.get(), nullptr);
        Fft<Real>::inverse(spectrum.data(), back.data(), plan.get(), nullptr);
        // For 4 samples the CCS values r0 0 r1 i1 r2 0 become r0 r1 i1 r2; the resize drops the
        // final zero.
        spectrum.erase(spectrum.begin() + 1);
        spectrum.resize(signal.size());
        // Turns r0 r1 i1 r2 into r0 r2 r1 i1. Order 0 has a single value, for which begin() + 1
        // would lie past end() - 1.
        if (lastBinSecond && order > 0) std::rotate(spectrum.begin() + 1, spectrum.end() - 1, spectrum.end());

        const auto check = [&](auto transform, const std::vector<Real>& input, const std::vector<Real>& want) {
            const Guarded<Real> src(input);
            const Guarded<Real> dst(want.size());
            // The separate output has to come first, because the second round works in place and
            // overwrites src.
            for (const auto* target : {&dst, &src}) {
                EXPECT_EQ(transform(src.data(), target->data(), plan.get(), nullptr), vogOk);
                EXPECT_TRUE(sameBits(target->values(), want));
            }
        };
        check(forward, signal, spectrum);
        // The wanted result is what the CCS inverse gave, not the signal, since a round trip need
        // not restore every bit.
        check(inverse, spectrum, back);
    }
}

TEST(SpectrumLayouts, HoldTheSameBitsAsCcs) {
    expectSameAsCcs<float>(ownvogsFFTFwd_RToEndsFirst_32f, ownvogsFFTInv_EndsFirstToR_32f, true);
    expectSameAsCcs<double>(ownvogsFFTFwd_RToEndsFirst_64f, ownvogsFFTInv_EndsFirstToR_64f, true);
    expectSameAsCcs<float>(ownvogsFFTFwd_RToFreqOrder_32f, ownvogsFFTInv_FreqOrderToR_32f, false);
}

template <class Real>
void expectProduct(vogResult (*multiply)(const Real*, Real*, int), bool freqOrderConjugate) {
    for (const int len : {1, 2, 3, 4, 11, 38}) {
        const auto s = randomValues<Real>(len, 1);
        const auto d = randomValues<Real>(len, 2);
        std::vector<Real> want(len);
        // Treats every value as real at first; the loop below then overwrites those that belong to
        // complex pairs.
        for (int i = 0; i < len; ++i) want[i] = s[i] * d[i];
        // With the ends first, an even length has reals at 0 and 1 and pairs from 2, while an odd
        // one has pairs from 1. In frequency order pairs start at 1 and an even length leaves its
        // last value real: length 4 pairs 1 with 2 and keeps 3.
        for (int i = freqOrderConjugate || len % 2 ? 1 : 2; i + 1 < len; i += 2) {
            // The conjugate is taken of the second operand, the one that is overwritten.
            const Real im = freqOrderConjugate ? -d[i + 1] : d[i + 1];
            want[i] = s[i] * d[i] - s[i + 1] * im;
            want[i + 1] = s[i + 1] * d[i] + s[i] * im;
        }
        const Guarded<Real> src(s);
        const Guarded<Real> srcDst(d);
        // A null pointer is reported before the bad length. Neither refused call may change
        // srcDst, or the product checked below would come out wrong.
        EXPECT_EQ(multiply(nullptr, srcDst.data(), 0), vogErrNullPointer);
        EXPECT_EQ(multiply(src.data(), srcDst.data(), 0), vogErrBadSize);
        EXPECT_EQ(multiply(src.data(), srcDst.data(), len), vogOk);
        EXPECT_TRUE(sameBits(srcDst.values(), want));
    }
}

TEST(SpectrumProducts, MultiplyTheEndsAsRealsAndTheRestAsPairs) {
    expectProduct(ownvogsMulEndsFirst_32f_I, false);
    expectProduct(ownvogsMulEndsFirst_64f_I, false);
    expectProduct(ownvogsMulFreqOrderConj_32f_I, true);
}

}  // namespace
}  // namespace teskvog::test
