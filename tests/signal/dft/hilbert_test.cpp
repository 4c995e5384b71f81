/*
 * Runs the exported Hilbert transform over many lengths and compares its output with a circular
 * convolution computed directly in double. The real parts have to give back the input, and the
 * imaginary parts the input convolved with the closed-form impulse response. One helper makes,
 * uses and frees a plan per call, so the sweeps differ only in lengths, buffer placements and how
 * many imaginary parts they check. The remaining tests pin down the order of the argument checks
 * and the behaviour when allocations fail.
 */
#include <climits>
#include <numbers>

#include "teskvog.h"
#include "tests/support/allocations.h"
#include "tests/support/compare.h"
#include "tests/support/guarded.h"
#include "tests/support/samples.h"

namespace teskvog::test {
namespace {

constexpr double tolerance = 4e-6;  // for samples of at most 1

// The Hilbert transform of a unit impulse: the closed form of (2 / N) sin(2 pi k d / N) summed over the positive bins.
std::vector<double> impulseResponse(int length) {
    std::vector<double> response(length);
    // Distance 0 keeps its 0, because the sine in the divisor would be 0 there.
    for (int d = 1; d < length; ++d) {
        const double angle = std::numbers::pi * d / length;
        // For even lengths the terms cancel at even d and leave 2 cot(angle) / length at odd d, so
        // length 4 gives 0, 0.5, 0, -0.5.
        const double alternating = (d % 2 ? -1 : 1) * (length % 2 ? 1 : std::cos(angle));
        response[d] = (std::cos(angle) - alternating) / (length * std::sin(angle));
    }
    return response;
}

// Checks every real part, and the imaginary parts that lie `spacing` apart.
void expectAnalyticSignal(int length, Placement placement, int spacing = 1) {
    SCOPED_TRACE(testing::Message() << "length " << length << ", " << placement);
    const auto x = randomValues<float>(length, length);
    const Guarded src(x, placement);
    const Guarded<vogComplex32f> dst(length, placement);
    vogsHilbertPlan_32f32fc* plan = nullptr;
    ASSERT_EQ(Tesk_vogsHilbertInitAlloc_32f32fc(&plan, length, vogHintDefault), vogOk);
    EXPECT_EQ(Tesk_vogsHilbert_32f32fc(src.data(), dst.data(), plan), vogOk);
    EXPECT_EQ(Tesk_vogsHilbertFree_32f32fc(plan), vogOk);

    const auto result = dst.values();
    const auto response = impulseResponse(length);
    std::vector<float> real, imaginary;
    std::vector<double> sums;
    for (const vogComplex32f value : result) real.push_back(value.re);
    // Each checked output costs a sum over the whole input, so a wide spacing keeps long lengths
    // affordable. It must be at least 1 or the loop would not advance.
    for (int n = 0; n < length; n += spacing) {
        double sum = 0;
        // The distance wraps around: with length 4, n = 1 and m = 3 use response[2].
        for (int m = 0; m < length; ++m) sum += x[m] * response[m <= n ? n - m : n - m + length];
        sums.push_back(sum);
        imaginary.push_back(result[n].im);
    }
    EXPECT_TRUE(within(real, x, tolerance));
    EXPECT_TRUE(within(imaginary, sums, tolerance));
}

TEST(Hilbert, EveryShortLength) {
    // Four lengths in a row share a placement, so the placement does not depend on the length
    // modulo 4.
    for (int length = 1; length <= 620; ++length) expectAnalyticSignal(length, placements[length / 4 % 4]);
}

TEST(Hilbert, LongLengthsOfEachClass) {
    const std::vector<int> classes[] = {
        {1024, 2048, 65536, 1 << 19},                                 // powers of two
        {1000, 1980, 2100, 4000, 44100, 48000, 4 * 1001, 16 * 2431},  // multiples of 4
        {2 * 1001, 2890, 2 * 19 * 19 * 17, 6 * 5005},                 // twice an odd number
        {1155, 2001, 2349, 2197, 19683, 45045, 3 * 47 * 47, 4913},    // odd
        {1031, 2 * 1031, 4093, 4097, 4099, 53 * 53, 65537},           // chirp-z
    };
    for (const auto& lengths : classes) {
        // Under length / 4 % 4 these powers of two would all get placement 0; here 1024 gets 2 and
        // 2048 gets 0.
        for (const int length : lengths) expectAnalyticSignal(length, placements[length % 7 % 4], length / 23);
    }
}

TEST(Hilbert, DISABLED_LongestLengths) {
    for (const int length : {(1 << 26) - 1, 3 << 25, 1 << 27}) expectAnalyticSignal(length, atEnd, length / 3);
}

TEST(Hilbert, RefusesBadArguments) {
    const AllocationWatch watch;
    vogsHilbertPlan_32f32fc* plan = nullptr;
    EXPECT_EQ(Tesk_vogsHilbertInitAlloc_32f32fc(nullptr, 0, 0), vogErrNullPointer);
    for (const int length : {0, -1, (1 << 27) + 1, 3 << 26, INT_MAX}) {
        EXPECT_EQ(Tesk_vogsHilbertInitAlloc_32f32fc(&plan, length, 0), vogErrBadSize) << length;
    }
    // A power of two above the limit is reported as a bad order, unlike the other sizes above it.
    EXPECT_EQ(Tesk_vogsHilbertInitAlloc_32f32fc(&plan, 1 << 29, 0), vogErrTransformOrder);
    EXPECT_EQ(plan, nullptr);

    vogsFFTPlan_R_32f* fftPlan = nullptr;
    ASSERT_EQ(Tesk_vogsFFTInitAlloc_R_32f(&fftPlan, 0, vogFFTScaleNone, 0), vogOk);
    auto* const otherKind = reinterpret_cast<vogsHilbertPlan_32f32fc*>(fftPlan);
    const float src = 1;
    const Guarded<vogComplex32f> dst(1);
    // Null pointers are reported even though the plan is also of the wrong kind, so the null
    // checks come first.
    EXPECT_EQ(Tesk_vogsHilbert_32f32fc(nullptr, dst.data(), otherKind), vogErrNullPointer);
    EXPECT_EQ(Tesk_vogsHilbert_32f32fc(&src, nullptr, otherKind), vogErrNullPointer);
    EXPECT_EQ(Tesk_vogsHilbert_32f32fc(&src, dst.data(), nullptr), vogErrNullPointer);
    EXPECT_EQ(Tesk_vogsHilbert_32f32fc(&src, dst.data(), otherKind), vogErrKindMismatch);
    EXPECT_EQ(Tesk_vogsHilbertFree_32f32fc(nullptr), vogErrNullPointer);
    EXPECT_EQ(Tesk_vogsHilbertFree_32f32fc(otherKind), vogErrKindMismatch);
    EXPECT_TRUE(dst.untouched());
    EXPECT_EQ(Tesk_vogsFFTFree_R_32f(fftPlan), vogOk);
}

// 2890 has the radix 17 twice, with a 5 between them.
TEST(Hilbert, SurvivesEachFailedAllocation) {
    for (const int length : {12, 34, 47, 53, 106, 131, 2048, 2890, 2 * 19 * 19 * 17}) {
        SCOPED_TRACE(length);
        const std::vector<float> src(length);
        std::vector<vogComplex32f> dst(length);
        expectSurvivesEachFailedAllocation([&] {
            vogsHilbertPlan_32f32fc* plan = nullptr;
            vogResult status = Tesk_vogsHilbertInitAlloc_32f32fc(&plan, length, 0);
            EXPECT_EQ(plan != nullptr, status == vogOk);
            if (status == vogOk) status = Tesk_vogsHilbert_32f32fc(src.data(), dst.data(), plan);
            // Also reached with a null plan, where the call only returns an error; the status of
            // the step that failed is what the lambda returns.
            Tesk_vogsHilbertFree_32f32fc(plan);
            return status;
        });
    }
}

}  // namespace
}  // namespace teskvog::test
