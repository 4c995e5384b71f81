#include <tuple>
#include <utility>

#include "tests/fuzz/trial.h"

namespace teskvog::test {
namespace {

template <class Argument>
Argument operandFor(Trial& trial, int len, bool& lengthGiven) {
    using Element = std::remove_const_t<std::remove_pointer_t<Argument>>;
    if constexpr (std::is_class_v<Element>) {
        return reinterpret_cast<Argument>(trial.array<decltype(Element::re)>(ptrdiff_t{2} * len));
    } else if constexpr (std::is_pointer_v<Argument>) {
        return trial.array<Element>(len);
    } else if constexpr (std::is_same_v<Argument, int>) {
        return std::exchange(lengthGiven, true) ? trial.usually(-40, 40) : len;
    } else {
        return trial.value<Argument>();
    }
}

// For a routine whose first int is the length of each of its arrays.
template <auto routine>
void callWithVectors(Trial& trial, int len) {
    [&]<class... Argument>(vogResult (*)(Argument...)) {
        bool lengthGiven = false;
        trial.note(std::apply(routine, std::tuple{operandFor<Argument>(trial, len, lengthGiven)...}));
    }(routine);
}

void set32s(Trial& trial, int len) {
    trial.note(Tesk_vogsSet_32s(trial.value<int32_t>(), trial.array<int32_t>(len), len));
}

void allocate(Trial& trial, int len) {
    uint8_t* block = Tesk_vogsMalloc_8u(len);
    trial.note(Tesk_vogsSet_8u(0, block, len));
    Tesk_vogsFree(block);
}

}  // namespace

void exercise(Trial& trial) {
    const auto call = trial.oneOf({
        allocate,
        set32s,
        callWithVectors<Tesk_vogsCopy_32f>,
        callWithVectors<Tesk_vogsCopy_64f>,
        callWithVectors<Tesk_vogsSet_8u>,
        callWithVectors<Tesk_vogsSet_32f>,
        callWithVectors<Tesk_vogsZero_32f>,
        callWithVectors<Tesk_vogsZero_64f>,
        callWithVectors<Tesk_vogsAdd_32f>,
        callWithVectors<Tesk_vogsAdd_32f_I>,
        callWithVectors<Tesk_vogsSub_32f>,
        callWithVectors<Tesk_vogsSub_32f_I>,
        callWithVectors<Tesk_vogsMul_32f>,
        callWithVectors<Tesk_vogsMul_32f_I>,
        callWithVectors<Tesk_vogsMul_64f_I>,
        callWithVectors<Tesk_vogsMul_64fc>,
        callWithVectors<Tesk_vogsAddC_32f>,
        callWithVectors<Tesk_vogsAddC_32f_I>,
        callWithVectors<Tesk_vogsAddC_64f_I>,
        callWithVectors<Tesk_vogsSubC_32f>,
        callWithVectors<Tesk_vogsSubC_32f_I>,
        callWithVectors<Tesk_vogsSubCRev_32f>,
        callWithVectors<Tesk_vogsMulC_32f>,
        callWithVectors<Tesk_vogsMulC_32f_I>,
        callWithVectors<Tesk_vogsMulC_64f_I>,
        callWithVectors<Tesk_vogsDivC_32f>,
        callWithVectors<Tesk_vogsDivC_32f_I>,
        callWithVectors<Tesk_vogsNormalize_32f>,
        callWithVectors<Tesk_vogsNormalize_64f>,
        callWithVectors<Tesk_vogsSqr_32f_I>,
        callWithVectors<Tesk_vogsAbs_32f>,
        callWithVectors<Tesk_vogsAbs_32f_I>,
        callWithVectors<Tesk_vogsAbs_32s_I>,
        callWithVectors<Tesk_vogsMaxEvery_32f_I>,
        callWithVectors<Tesk_vogsMinEvery_32f_I>,
        callWithVectors<Tesk_vogsThreshold_32f_I>,
        callWithVectors<Tesk_vogsThreshold_GTVal_32f>,
        callWithVectors<Tesk_vogsThreshold_LTVal_32f>,
        callWithVectors<Tesk_vogsThreshold_LTVal_32f_I>,
    });
    call(trial, trial.length(20000));
}

}  // namespace teskvog::test
