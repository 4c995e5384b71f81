/*
 * Tests the real FFT in float and double against references worked out in a wider type. Two
 * helpers make most calls: run hands the transform guarded buffers and a work buffer, and
 * runInPlace hands it one buffer for both source and result. Orders up to firstHugeOrder are
 * compared with a whole reference spectrum; beyond them a few bins and the way back have to do.
 * Checks of accuracy allow roundingAt times the usual size of the output, while checks of buffer
 * layout demand the same bits.
 */
#include "tests/signal/fft/real_fft.h"
#include "tests/support/allocations.h"
#include "tests/support/compare.h"
#include "tests/support/exceptions.h"
#include "tests/support/fourier.h"
#include "tests/support/guarded.h"
#include "tests/support/samples.h"

namespace teskvog::test {
namespace {

template <class Real>
class RealFft : public testing::Test {};
using Reals = testing::Types<float, double>;
TYPED_TEST_SUITE(RealFft, Reals);

template <class Real>
using Exact = std::conditional_t<std::is_same_v<Real, float>, double, long double>;

// Both come to 4 MiB of real data: 2^20 floats of 4 bytes or 2^19 doubles of 8.
template <class Real>
constexpr int firstHugeOrder = std::is_same_v<Real, float> ? 20 : 19;

// The worst rounding error among values whose usual size is 1.
template <class Real>
long double roundingAt(int order) {
    // Dividing by 3.0 keeps the fraction: order 0 gets 2 epsilons, order 1 gets 2.33 and order 12
    // gets 6.
    return (2 + order / 3.0) * std::numeric_limits<Real>::epsilon();
}

template <class To, class From>
std::vector<To> scaledCopy(const std::vector<From>& values, long double factor) {
    std::vector<To> result(values.size());
    std::ranges::transform(values, result.begin(), [=](From value) { return static_cast<To>(value * factor); });
    return result;
}

template <class Real, class Plan>
std::vector<Real> run(vogResult (*transform)(const Real*, Real*, const Plan*, uint8_t*), const Plan* plan, int order,
                      const std::vector<Real>& input, size_t outputLength, Placement placement = atStart) {
    const Guarded<Real> src(input, placement);
    const Guarded<Real> dst(outputLength, placement);
    const Guarded<uint8_t> work(Fft<Real>::workBytes(order), {Placement::start, 1});
    // Declared after the buffers, so that nothing they allocate is counted. With a work buffer
    // supplied, the transform itself must request no memory.
    const AllocationWatch allocations;
    EXPECT_EQ(transform(src.data(), dst.data(), plan, work.data()), vogOk);
    EXPECT_EQ(allocations.requests(), 0);
    EXPECT_TRUE(sameValues(src.values(), input));
    return dst.values();
}

// Also lets the transform allocate its own work buffer.
template <class Real, class Plan>
std::vector<Real> runInPlace(vogResult (*transform)(const Real*, Real*, const Plan*, uint8_t*), const Plan* plan,
                             std::vector<Real> values, size_t outputLength) {
    // One buffer has to hold the longer side. At order 3 the forward transform reads 8 reals and
    // writes 5 complex bins, which are 10 reals.
    values.resize(std::max(values.size(), outputLength));
    EXPECT_EQ(transform(values.data(), values.data(), plan, nullptr), vogOk);
    values.resize(outputLength);
    return values;
}

TYPED_TEST(RealFft, BothDirectionsMatchTheReference) {
    using Real = TypeParam;
    for (int order = 0; order <= firstHugeOrder<Real>; ++order) {
        const auto signal = randomValues<Real>(size_t{1} << order, order);
        const auto exact = referenceSpectrum<Exact<Real>>(signal);
        // The inverse starts from the rounded reference, not from what the forward transform
        // returned, so errors of the two directions cannot cancel.
        auto spectrum = scaledCopy<Real>(exact, 1);
        spectrum[1] = spectrum.back() = NAN;  // the inverse must not read these
        for (const int flag : scalingFlags) {
            // Above order 12 each order tries a single flag, and the choice rotates: order 13
            // takes index 1, order 16 index 0.
            if (order > 12 && flag != scalingFlags[order % 4]) continue;
            SCOPED_TRACE(testing::Message() << "order " << order << ", flag " << flag);
            const auto plan = makePlan<Real>(order, flag);
            const long double tolerance = roundingAt<Real>(order) * (flag == vogFFTScaleSqrt ? 1.5 : 1);

            const long double forward = factorOf(flag, vogFFTScaleForward, order);
            // A bin sums as many random values as the signal has, so its usual size is the square
            // root of their number, 32 at order 10, and the tolerance grows with it.
            EXPECT_TRUE(within(run(Fft<Real>::forward, plan.get(), order, signal, exact.size()),
                               scaledCopy<Exact<Real>>(exact, forward),
                               tolerance * forward * std::sqrt(signal.size())));

            // Unscaled, the way back returns the signal times its length. With vogFFTScaleInverse
            // the factor is 1 / length, so this comes to 1.
            const long double inverse = factorOf(flag, vogFFTScaleInverse, order) * signal.size();
            EXPECT_TRUE(within(run(Fft<Real>::inverse, plan.get(), order, spectrum, signal.size()),
                               scaledCopy<Exact<Real>>(signal, inverse), tolerance * inverse));
        }
    }
}

TYPED_TEST(RealFft, NeitherAlignmentNorWorkingInPlaceChangesABit) {
    using Real = TypeParam;
    for (const int order : {0, 1, 2, 4, 5, 6, 7, 8, 10, 11, 14, firstHugeOrder<Real>}) {
        SCOPED_TRACE(order);
        const auto plan = makePlan<Real>(order, vogFFTScaleSqrt);
        const auto check = [&](auto transform, size_t inputLength, size_t outputLength) {
            const auto input = randomValues<Real>(inputLength);
            const auto want = run(transform, plan.get(), order, input, outputLength);
            EXPECT_TRUE(sameBits(runInPlace(transform, plan.get(), input, outputLength), want));
            for (const Placement placement : {atEnd, Placement{Placement::end, 1}}) {
                EXPECT_TRUE(sameBits(run(transform, plan.get(), order, input, outputLength, placement), want));
            }
        };
        check(Fft<Real>::forward, size_t{1} << order, ccsLength(order));
        check(Fft<Real>::inverse, ccsLength(order), size_t{1} << order);
    }
}

// Where a whole reference would cost too much: some bins by their defining sums, and then the way back, which brings an
// error in any other bin to light.
template <class Real>
void checkSomeBinsAndTheWayBack(int order) {
    SCOPED_TRACE(order);
    const size_t length = size_t{1} << order, side = 4096;
    const auto plan = makePlan<Real>(order, vogFFTScaleInverse);
    const auto signal = randomValues<Real>(length, order);
    std::vector<Real> data(length + 2);
    const Guarded<uint8_t> work(Fft<Real>::workBytes(order), {Placement::start, 1});
    ASSERT_EQ(Fft<Real>::forward(signal.data(), data.data(), plan.get(), work.data()), vogOk);

    // Reducing x while it is an integer is exact and keeps the angle within one turn. At order 24
    // start * k can approach 2^47, and an angle that large would lose its last digits to rounding.
    const auto root = [=](size_t x) {
        return std::polar<Exact<Real>>(1, -2 * std::numbers::pi_v<Exact<Real>> * (x % length) / length);
    };
    for (const size_t k : {length / 2, length / 7, length / 3 + 1, length / 2 - 1}) {
        // The root of (start + n) * k is the product of the roots of start * k and n * k. So a bin
        // of order 20 takes 4096 fine roots and 256 coarse ones in place of 1048576. The length
        // must be a multiple of side, which holds from order 12 up.
        std::vector<std::complex<Exact<Real>>> fine(side);
        for (size_t n = 0; n < side; ++n) fine[n] = root(n * k);
        std::complex<Exact<Real>> bin;
        for (size_t start = 0; start < length; start += side) {
            std::complex<Exact<Real>> part;
            for (size_t n = 0; n < side; ++n) part += fine[n] * Exact<Real>{signal[start + n]};
            bin += part * root(start * k);
        }
        EXPECT_TRUE(within(std::vector{data[2 * k], data[2 * k + 1]}, std::vector{bin.real(), bin.imag()},
                           roundingAt<Real>(order) * std::sqrt(length)));
    }

    // Working in place overwrites the spectrum, so the bins have to be checked before this call.
    ASSERT_EQ(Fft<Real>::inverse(data.data(), data.data(), plan.get(), work.data()), vogOk);
    data.resize(length);
    EXPECT_TRUE(within(data, signal, roundingAt<Real>(order)));
}

// Each length of row, and then the first order with 256 rows, and the first that copies its source.
// Data near the ends of the range is transformed without a flag where no sum or product of the transform leaves the
// normal numbers: no lane of a kernel multiplies what it only adds.
TYPED_TEST(RealFft, LargeAndSmallDataRaiseNoException) {
    using Real = TypeParam;
    // A needless product of two data values would show: in float, 1e30 squared overflows and 1e-20
    // squared is 1e-40, below the smallest normal number. Plain sums of up to 130 values stay well
    // inside the range.
    const Real scales[] = {std::is_same_v<Real, float> ? Real(1e30) : Real(1e160),
                           std::is_same_v<Real, float> ? Real(1e-20) : Real(1e-140)};
    for (const Real scale : scales) {
        for (int order = 0; order <= 7; ++order) {
            for (const int flag : scalingFlags) {
                const auto plan = makePlan<Real>(order, flag);
                const auto input = scaledCopy<Real>(randomBetween<Real>(ccsLength(order), 0.5, 1.5, order), scale);
                std::vector<Real> output(ccsLength(order));
                for (const auto transform : {Fft<Real>::forward, Fft<Real>::inverse}) {
                    EXPECT_EQ(flagsRaisedBy([&] { transform(input.data(), output.data(), plan.get(), nullptr); }), 0U)
                        << scale << ", order " << order << ", flag " << flag;
                }
            }
        }
    }
}

TYPED_TEST(RealFft, HugeOrders) {
    // Starts one above the last order that BothDirectionsMatchTheReference covers, so no order is
    // left out between them.
    for (int order = firstHugeOrder<TypeParam> + 1; order <= 24; ++order) checkSomeBinsAndTheWayBack<TypeParam>(order);
}

// The last two orders alone have a second level. They take up to 6 GiB.
TYPED_TEST(RealFft, DISABLED_LargestOrders) {
    for (int order = 25; order <= Fft<TypeParam>::maxOrder; ++order) checkSomeBinsAndTheWayBack<TypeParam>(order);
}

}  // namespace
}  // namespace teskvog::test
