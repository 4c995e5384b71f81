/*
 * Times filters that carry a state from call to call, against liquid-dsp, plain loops or the same
 * filter on one thread. Each runner goes through onStream, which takes a function that makes the
 * state and one that filters a run of samples. Arrays and state are made in the set-up, under the
 * run's thread count, and reused by each timed call, so a call continues the stream where the last
 * one stopped.
 */
#include <complex>  // before liquid.h, which then uses std::complex

#include <liquid/liquid.h>

#include "bench/contest.h"

namespace teskvog::bench {
namespace {

// This is a multiple of each fftfilt block length tried below, so the loop in liquidFft ends
// exactly at the last sample.
constexpr int len = 16384;

// Times filter(state, src, dst, samples) on the state that make() returns.
template <class Sample, class Make, class Filter>
SetUp onStream(int samples, Make make, Filter filter) {
    return [=]() -> Job {
        const Array<Sample> src(samples);
        const Array<Sample> dst(samples);
        // The state is made here, when the set-up runs, so two runs of one set-up do not share
        // history.
        return [=, state = make()] { filter(state.get(), src.data(), dst.data(), samples); };
    };
}

template <class State, class Real, class Sample>
SetUp ours(vogResult (*init)(State**, const Real*, int, const Sample*), vogResult (*release)(State*),
           vogResult (*filter)(const Sample*, Sample*, int, State*), const std::vector<Real>& taps, int size,
           int samples, bool inPlace = false) {
    // The size is passed apart from the taps because the two can differ: for an IIR filter it is
    // the order, while the vector holds 2 * order + 2 coefficients.
    const auto make = [=] {
        State* state = nullptr;
        require(init(&state, taps.data(), size, nullptr));
        return std::shared_ptr<State>(state, release);
    };
    return onStream<Sample>(samples, make, [=](State* state, auto src, auto dst, int n) {
        // In place, src is also the output, so each call filters the result of the one before and
        // dst stays idle.
        require(filter(src, inPlace ? src : dst, n, state));
    });
}

SetUp fir32f(int tapCount) {
    return ours(Tesk_vogsFIRInitAlloc_32f, Tesk_vogsFIRFree_32f, Tesk_vogsFIR_32f, test::randomValues<float>(tapCount),
                tapCount, len);
}

SetUp fir64f(int tapCount) {
    return ours(Tesk_vogsFIRInitAlloc_64f, Tesk_vogsFIRFree_64f, Tesk_vogsFIR_64f, test::randomValues<double>(tapCount),
                tapCount, len);
}

Peer liquidDirect(int tapCount) {
    const auto make = [=] {
        return std::shared_ptr<firfilt_rrrf_s>(
            firfilt_rrrf_create(test::randomValues<float>(tapCount).data(), tapCount), firfilt_rrrf_destroy);
    };
    return {"firfilt", onStream<float>(len, make, [](auto filter, auto src, auto dst, int n) {
                firfilt_rrrf_execute_block(filter, src, n, dst);
            })};
}

Peer liquidFft(int tapCount, int block) {
    const auto make = [=] {
        return std::shared_ptr<fftfilt_rrrf_s>(
            fftfilt_rrrf_create(test::randomValues<float>(tapCount).data(), tapCount, block), fftfilt_rrrf_destroy);
    };
    return {"fftfilt " + std::to_string(block), onStream<float>(len, make, [=](auto filter, auto src, auto dst, int n) {
                // One call handles exactly block samples, so 16384 samples take 4 calls with a
                // block of 4096.
                for (int at = 0; at < n; at += block) fftfilt_rrrf_execute(filter, src + at, dst + at);
            })};
}

// The block length of fftfilt is the caller's choice, so it gets several tries.
std::vector<Peer> liquid(int tapCount) {
    std::vector<Peer> peers{liquidDirect(tapCount)};
    for (const int block : {64, 256, 1024, 2048, 4096}) {
        // For 2048 taps this leaves the blocks of 2048 and 4096.
        if (block >= tapCount) peers.push_back(liquidFft(tapCount, block));
    }
    return peers;
}

// What a host would write: the taps, and a history whose meaning is the filter's.
struct PlainFilter {
    std::vector<double> taps, history;
};

// The history holds the last tapCount samples of the previous call, followed by room for the n new
// ones, so it needs tapCount + n elements. The sum can then reach back across the call boundary
// without a special case.
[[gnu::noinline]] void plainFir(PlainFilter* filter, const double* src, double* dst, int n) {
    const int tapCount = static_cast<int>(filter->taps.size());
    double* run = filter->history.data();
    std::copy_n(src, n, run + tapCount);
    for (int t = 0; t < n; ++t) {
        double sum = 0;
        for (int k = 0; k < tapCount; ++k) sum += filter->taps[k] * run[tapCount + t - k];
        dst[t] = sum;
    }
    // The newest tapCount samples move to the front for the next call. Should the ranges overlap,
    // a forward copy to a lower address is still correct.
    std::copy_n(run + n, tapCount, run);
}

// A transposed direct form II. The taps hold order + 1 feed-forward coefficients and then order +
// 1 feedback ones, of which a[0] is not read and so counts as 1.
[[gnu::noinline]] void plainIir(PlainFilter* filter, const double* src, double* dst, int n) {
    const int order = static_cast<int>(filter->history.size()) - 1;
    const double* b = filter->taps.data();
    const double* a = b + order + 1;
    double* z = filter->history.data();
    for (int t = 0; t < n; ++t) {
        const double x = src[t];
        const double y = b[0] * x + z[0];
        // Going upwards, z[i + 1] still has its value from the previous sample. The last element,
        // z[order], is never written and stays 0, which spares the loop a special case for its
        // final step.
        for (int i = 0; i < order; ++i) z[i] = b[i + 1] * x - a[i + 1] * y + z[i + 1];
        dst[t] = y;
    }
}

template <class Loop>
Peer plain(Loop loop, const std::vector<double>& taps, int history) {
    // Each set-up gets its own zeroed history, whose length the caller chooses to suit the loop.
    const auto make = [=] { return std::make_shared<PlainFilter>(PlainFilter{taps, std::vector<double>(history)}); };
    return {"plain loop", onStream<double>(len, make, loop)};
}

void addIir(const char* group, int order, double frequency = 0.2) {
    // Order 4 needs 10 coefficients, 5 for each half. They are designed at registration, so a
    // failure here aborts before main.
    std::vector<double> taps(2 * order + 2);
    require(Tesk_vogsIIRGenLowpass_64f(frequency, 0, order, taps.data(), vogIIRButterworth));
    add({group,
         "IIR_64f order " + std::to_string(order),
         ours(Tesk_vogsIIRInitAlloc_64f, Tesk_vogsIIRFree_64f, Tesk_vogsIIR_64f, taps, order, len),
         {plain(plainIir, taps, order + 1)}});
}

// A delay by the last tap, so that in place the samples neither grow nor fade from one timed call to the next.
template <class Real>
std::vector<Real> delay(int tapCount) {
    // All taps but the last are zero, so 128 taps give back the input 127 samples late.
    std::vector<Real> taps(tapCount);
    taps.back() = 1;
    return taps;
}

template <class State, class Real, class Sample>
auto onThreads(vogResult (*init)(State**, const Real*, int, const Sample*), vogResult (*release)(State*),
               vogResult (*filter)(const Sample*, Sample*, int, State*)) {
    // Binds one filter's three functions and leaves the tap count, length and place to
    // addThreaded.
    return [=](int tapCount, int samples, bool inPlace) {
        return ours(init, release, filter, delay<Real>(tapCount), tapCount, samples, inPlace);
    };
}

// Fixes the scale factor at 0 to give this filter the same signature as the others.
vogResult fir64f16s(const int16_t* src, int16_t* dst, int n, vogsFIRFilter64f_16s* state) {
    return Tesk_vogsFIR64f_16s_Sfs(src, dst, n, state, 0);
}

// Below 64 taps the filters work directly, and from there on by FFT.
template <class Form>
void addThreaded(const std::string& name, Form form, const std::vector<int>& tapCounts) {
    for (const int tapCount : tapCounts) {
        for (const int samples : {100'000, 2'000'000}) {
            for (const bool inPlace : {false, true}) {
                const SetUp setUp = form(tapCount, samples, inPlace);
                for (const int threads : {2, 8}) {
                    // Both sides use the same set-up, so they differ in the thread count alone.
                    // The one-thread run is timed again for each team size, as the case name
                    // contains that size.
                    add({"filters on threads",
                         name + " " + std::to_string(tapCount) + " taps x " + std::to_string(samples) +
                             (inPlace ? " in place" : "") + ", " + std::to_string(threads) + " threads",
                         setUp,
                         {{"one thread", setUp}},
                         threads});
                }
            }
        }
    }
}

const Family family([] {
    for (const int tapCount : {16, 48, 256, 2048}) {
        add({"filters", "FIR_32f " + std::to_string(tapCount) + " taps", fir32f(tapCount), liquid(tapCount)});
    }
    for (const int tapCount : {8, 32}) {
        add({"filters",
             "FIR_64f " + std::to_string(tapCount) + " taps",
             fir64f(tapCount),
             {plain(plainFir, test::randomValues<double>(tapCount), tapCount + len)}});
    }
    addIir("filters", 4);
    addIir("filters", 8);
    addIir("filters with lookahead", 2);
    addIir("filters with poles near 1", 2, 0.001);

    // The counts lie on both sides of the 64 taps at which the method changes.
    const std::vector<int> tapCounts{5, 32, 128, 200};
    addThreaded("FIR_64f", onThreads(Tesk_vogsFIRInitAlloc_64f, Tesk_vogsFIRFree_64f, Tesk_vogsFIR_64f), tapCounts);
    addThreaded("FIR64f_32f", onThreads(Tesk_vogsFIRInitAlloc64f_32f, Tesk_vogsFIRFree64f_32f, Tesk_vogsFIR64f_32f),
                tapCounts);
    addThreaded("FIR64f_16s", onThreads(Tesk_vogsFIRInitAlloc64f_16s, Tesk_vogsFIRFree64f_16s, fir64f16s), tapCounts);
    // FIR_32f filters directly on one thread, so only its FFT method is here.
    addThreaded("FIR_32f", onThreads(Tesk_vogsFIRInitAlloc_32f, Tesk_vogsFIRFree_32f, Tesk_vogsFIR_32f), {128, 200});
});

}  // namespace
}  // namespace teskvog::bench
