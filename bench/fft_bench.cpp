#include <fftw3.h>

#include "bench/contest.h"

namespace teskvog::bench {
namespace {

template <class Real>
struct Api;

template <>
struct Api<float> {
    using Plan = vogsFFTPlan_R_32f;
    static constexpr auto make = Tesk_vogsFFTInitAlloc_R_32f;
    static constexpr auto free = Tesk_vogsFFTFree_R_32f;
    static constexpr auto forward = Tesk_vogsFFTFwd_RToCCS_32f;
    static constexpr auto inverse = Tesk_vogsFFTInv_CCSToR_32f;
    static constexpr auto peerMake = fftwf_plan_dft_r2c_1d;
    static constexpr auto peerFree = fftwf_destroy_plan;
    static constexpr auto peerRun = fftwf_execute;
};

template <>
struct Api<double> {
    using Plan = vogsFFTPlan_R_64f;
    static constexpr auto make = Tesk_vogsFFTInitAlloc_R_64f;
    static constexpr auto free = Tesk_vogsFFTFree_R_64f;
    static constexpr auto forward = Tesk_vogsFFTFwd_RToCCS_64f;
    static constexpr auto inverse = Tesk_vogsFFTInv_CCSToR_64f;
    static constexpr auto peerMake = fftw_plan_dft_r2c_1d;
    static constexpr auto peerFree = fftw_destroy_plan;
    static constexpr auto peerRun = fftw_execute;
};

template <class Real, auto transform>
SetUp ours(int order) {
    return [order]() -> Job {
        const size_t length = size_t{1} << order;
        typename Api<Real>::Plan* made = nullptr;
        require(Api<Real>::make(&made, order, vogFFTScaleNone, vogHintDefault));
        const std::shared_ptr<typename Api<Real>::Plan> plan(made, Api<Real>::free);
        const Array<Real> src(length + 2);
        const Array<Real> dst(length + 2);
        const Array<uint8_t> work(length * sizeof(Real) + 64);
        return [=] { require(transform(src.data(), dst.data(), plan.get(), work.data())); };
    };
}

template <class Real>
SetUp fftwForward(int order) {
    return [order]() -> Job {
        const int length = 1 << order;
        const Array<Real> src(length);
        const Array<Real> dst(length + 2);
        auto* const made =
            Api<Real>::peerMake(length, src.data(), reinterpret_cast<Real(*)[2]>(dst.data()), FFTW_MEASURE);
        const std::shared_ptr<std::remove_pointer_t<decltype(made)>> plan(made, Api<Real>::peerFree);
        // Measuring has overwritten the source.
        std::ranges::copy(test::randomValues<Real>(length), src.data());
        return [plan, src, dst] { Api<Real>::peerRun(plan.get()); };
    };
}

template <class Real>
void addCases(const std::string& type, int maxOrder) {
    for (int order = 6; order <= maxOrder; ++order) {
        const std::string name = type + "_order" + (order < 10 ? "0" : "") + std::to_string(order);
        const SetUp forward = ours<Real, Api<Real>::forward>(order);
        add({"fft", name, forward, {{"FFTW", fftwForward<Real>(order)}}});
        add({"fft_inverse", name, ours<Real, Api<Real>::inverse>(order), {{"forward", forward}}});
    }
}

const Family family([] {
    addCases<float>("32f", 22);
    addCases<double>("64f", 20);
});

}  // namespace
}  // namespace teskvog::bench
