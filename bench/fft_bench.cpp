/*
 * Times real FFTs in single and double precision, forward against FFTW and inverse against our own
 * forward transform. The templates take the library functions as arguments, so one set-up serves
 * both precisions; addCases pairs the set-ups for each order and registers them before main.
 */
#include <fftw3.h>

#include "bench/contest.h"
#include "tests/signal/fft/real_fft.h"

namespace teskvog::bench {
namespace {

using test::Fft;

template <class Real, auto transform>
SetUp ours(int order) {
    return [order]() -> Job {
        const auto plan = test::makePlan<Real>(order);
        const Array<Real> src(test::ccsLength(order));
        const Array<Real> dst(test::ccsLength(order));
        const Array<uint8_t> work(Fft<Real>::workBytes(order));
        return [=] { require(transform(src.data(), dst.data(), plan.get(), work.data())); };
    };
}

template <class Real, auto makePlan, auto execute, auto destroy>
SetUp fftw(int order) {
    return [order]() -> Job {
        const int length = 1 << order;
        const Array<Real> src(length);
        // A real transform of length values yields length / 2 + 1 complex bins: 64 values give 33
        // bins, or 66 reals.
        const Array<Real> dst(length + 2);
        auto* const made = makePlan(length, src.data(), reinterpret_cast<Real(*)[2]>(dst.data()), FFTW_MEASURE);
        const std::shared_ptr<std::remove_pointer_t<decltype(made)>> plan(made, destroy);
        // Measuring has overwritten the source.
        std::ranges::copy(test::randomValues<Real>(length), src.data());
        // The arrays are captured because the plan holds bare pointers to them.
        return [plan, src, dst] { execute(plan.get()); };
    };
}

template <class Real>
void addCases(const std::string& type, int maxOrder, SetUp (*peer)(int order)) {
    for (int order = 6; order <= maxOrder; ++order) {
        const std::string name = type + "_order" + (order < 10 ? "0" : "") + std::to_string(order);
        const SetUp forward = ours<Real, Fft<Real>::forward>(order);
        add({"fft", name, forward, {{"FFTW", peer(order)}}});
        // Here a ratio above 1 means that the inverse is faster than the forward transform.
        add({"fft_inverse", name, ours<Real, Fft<Real>::inverse>(order), {{"forward", forward}}});
    }
}

const Family family([] {
    addCases<float>("32f", 22, fftw<float, fftwf_plan_dft_r2c_1d, fftwf_execute, fftwf_destroy_plan>);
    addCases<double>("64f", 20, fftw<double, fftw_plan_dft_r2c_1d, fftw_execute, fftw_destroy_plan>);
});

}  // namespace
}  // namespace teskvog::bench
