/*
 * Tests creating, using and freeing FFT plans for float, double and int16_t samples through the
 * common names of Fft. Bad arguments are combined so that the returned status shows which check
 * runs first. Guarded outputs then show that a refused or failed call has written nothing. Failing
 * allocations are tried both while a plan is made and while a transform obtains its own work
 * space.
 */
#include <gtest/gtest.h>

#include "tests/signal/fft/real_fft.h"
#include "tests/support/allocations.h"
#include "tests/support/guarded.h"

namespace teskvog::test {
namespace {

template <class Sample>
class FftPlan : public testing::Test {};
using Samples = testing::Types<float, double, int16_t>;
TYPED_TEST_SUITE(FftPlan, Samples);

template <class Sample>
auto transformsOf() {
    // Must be a compile-time choice, since Fft<int16_t> has no inverse to name.
    if constexpr (std::is_integral_v<Sample>) {
        return std::vector{Fft<Sample>::forward};
    } else {
        return std::vector{Fft<Sample>::forward, Fft<Sample>::inverse};
    }
}

TYPED_TEST(FftPlan, CreationRefusesBadArgumentsInTurn) {
    using Api = Fft<TypeParam>;
    const struct {
        int order, flag;
        vogResult status;
    } cases[] = {
        {-1, 3, vogErrTransformOrder},
        {31, 3, vogErrTransformOrder},
        {Api::maxOrder + 1, 3, vogErrScalingFlag},
        {Api::maxOrder + 1, vogFFTScaleNone, vogErrTransformOrder},
        {0, 0, vogErrScalingFlag},
        {2, 3, vogErrScalingFlag},
        {12, 16, vogErrScalingFlag},
    };
    const AllocationWatch nothingLeaks;
    EXPECT_EQ(Api::make(nullptr, -1, 3, vogHintDefault), vogErrNullPointer);
    for (const auto [order, flag, status] : cases) {
        const Guarded<typename Api::Plan*> out(1);
        EXPECT_EQ(Api::make(out.data(), order, flag, vogHintDefault), status) << order << ", " << flag;
        EXPECT_TRUE(out.untouched());
    }
}

TYPED_TEST(FftPlan, CallsCheckThePlanBeforeTheArrays) {
    using Api = Fft<TypeParam>;
    const auto plan = makePlan<TypeParam>(3);
    const auto other = makePlan<std::conditional_t<std::is_same_v<TypeParam, float>, double, float>>(3);
    // A genuine plan for another sample type, still owned and later freed by `other`.
    auto* const wrong = reinterpret_cast<typename Api::Plan*>(other.get());
    const Guarded<TypeParam> data(10);
    for (const auto transform : transformsOf<TypeParam>()) {
        EXPECT_EQ(transform(data.data(), data.data(), nullptr, nullptr), vogErrNullPointer);
        // The kind of the plan is checked before the arrays, so the mismatch wins over two null
        // pointers.
        EXPECT_EQ(transform(nullptr, nullptr, wrong, nullptr), vogErrKindMismatch);
        EXPECT_EQ(transform(nullptr, data.data(), plan.get(), nullptr), vogErrNullPointer);
        EXPECT_EQ(transform(data.data(), nullptr, plan.get(), nullptr), vogErrNullPointer);
    }
    EXPECT_TRUE(data.untouched());
    EXPECT_EQ(Api::free(nullptr), vogErrNullPointer);
    EXPECT_EQ(Api::free(wrong), vogErrKindMismatch);
}

TYPED_TEST(FftPlan, FailedAllocationsWriteNothingAndLeakNothing) {
    using Api = Fft<TypeParam>;
    for (const int order : {3, 11}) {
        expectSurvivesEachFailedAllocation([&] {
            typename Api::Plan* plan = nullptr;
            const vogResult status = Api::make(&plan, order, vogFFTScaleNone, vogHintDefault);
            EXPECT_EQ(plan == nullptr, status != vogOk);
            return status == vogOk ? Api::free(plan) : status;
        });
    }
    // Order 8 is the first at which the float and double transforms need work space; passing no
    // buffer makes them allocate it. The 258 values hold a whole CCS spectrum.
    const auto plan = makePlan<TypeParam>(8);
    const std::vector<TypeParam> src(258);
    for (const auto transform : transformsOf<TypeParam>()) {
        expectSurvivesEachFailedAllocation([&] {
            // A fresh output for each attempt, so that an earlier success cannot hide a write by a
            // failed call.
            const Guarded<TypeParam> dst(src.size());
            const vogResult status = transform(src.data(), dst.data(), plan.get(), nullptr);
            EXPECT_EQ(dst.untouched(), status != vogOk);
            return status;
        });
    }
}

}  // namespace
}  // namespace teskvog::test
