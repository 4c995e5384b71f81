#include <complex>  // before liquid.h, which then uses std::complex

#include <liquid/liquid.h>

#include "bench/contest.h"

namespace teskvog::bench {
namespace {

constexpr int len = 16384;
constexpr int team = 8;

// Times filter(state, src, dst, samples) on the state that make() returns.
template <class Sample, class Make, class Filter>
SetUp onStream(int samples, Make make, Filter filter) {
    return [=]() -> Job {
        const Array<Sample> src(samples);
        const Array<Sample> dst(samples);
        return [=, state = make()] { filter(state.get(), src.data(), dst.data(), samples); };
    };
}

template <class State, class Real, class Sample>
SetUp ours(vogResult (*init)(State**, const Real*, int, const Sample*), vogResult (*release)(State*),
           vogResult (*filter)(const Sample*, Sample*, int, State*), const std::vector<Real>& taps, int size,
           int samples) {
    const auto make = [=] {
        State* state = nullptr;
        require(init(&state, taps.data(), size, nullptr));
        return std::shared_ptr<State>(state, release);
    };
    return onStream<Sample>(samples, make,
                            [=](State* state, auto src, auto dst, int n) { require(filter(src, dst, n, state)); });
}

SetUp fir32f(int tapCount, int samples = len) {
    return ours(Tesk_vogsFIRInitAlloc_32f, Tesk_vogsFIRFree_32f, Tesk_vogsFIR_32f, test::randomValues<float>(tapCount),
                tapCount, samples);
}

SetUp fir64f(int tapCount, int samples = len) {
    return ours(Tesk_vogsFIRInitAlloc_64f, Tesk_vogsFIRFree_64f, Tesk_vogsFIR_64f, test::randomValues<double>(tapCount),
                tapCount, samples);
}

SetUp fir64f32f(int tapCount, int samples) {
    return ours(Tesk_vogsFIRInitAlloc64f_32f, Tesk_vogsFIRFree64f_32f, Tesk_vogsFIR64f_32f,
                test::randomValues<double>(tapCount), tapCount, samples);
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
                for (int at = 0; at < n; at += block) fftfilt_rrrf_execute(filter, src + at, dst + at);
            })};
}

// The block length of fftfilt is the caller's choice, so it gets several tries.
std::vector<Peer> liquid(int tapCount) {
    std::vector<Peer> peers{liquidDirect(tapCount)};
    for (const int block : {64, 256, 1024, 2048, 4096}) {
        if (block >= tapCount) peers.push_back(liquidFft(tapCount, block));
    }
    return peers;
}

// What a host would write: the taps, and a history whose meaning is the filter's.
struct PlainFilter {
    std::vector<double> taps, history;
};

[[gnu::noinline]] void plainFir(PlainFilter* filter, const double* src, double* dst, int n) {
    const int tapCount = static_cast<int>(filter->taps.size());
    double* run = filter->history.data();
    std::copy_n(src, n, run + tapCount);
    for (int t = 0; t < n; ++t) {
        double sum = 0;
        for (int k = 0; k < tapCount; ++k) sum += filter->taps[k] * run[tapCount + t - k];
        dst[t] = sum;
    }
    std::copy_n(run + n, tapCount, run);
}

[[gnu::noinline]] void plainIir(PlainFilter* filter, const double* src, double* dst, int n) {
    const int order = static_cast<int>(filter->history.size()) - 1;
    const double* b = filter->taps.data();
    const double* a = b + order + 1;
    double* z = filter->history.data();
    for (int t = 0; t < n; ++t) {
        const double x = src[t];
        const double y = b[0] * x + z[0];
        for (int i = 0; i < order; ++i) z[i] = b[i + 1] * x - a[i + 1] * y + z[i + 1];
        dst[t] = y;
    }
}

template <class Loop>
Peer plain(Loop loop, const std::vector<double>& taps, int history) {
    const auto make = [=] { return std::make_shared<PlainFilter>(PlainFilter{taps, std::vector<double>(history)}); };
    return {"plain loop", onStream<double>(len, make, loop)};
}

void addIir(const char* group, int order, double frequency = 0.2) {
    std::vector<double> taps(2 * order + 2);
    require(Tesk_vogsIIRGenLowpass_64f(frequency, 0, order, taps.data(), vogIIRButterworth));
    add({group,
         "IIR_64f order " + std::to_string(order),
         ours(Tesk_vogsIIRInitAlloc_64f, Tesk_vogsIIRFree_64f, Tesk_vogsIIR_64f, taps, order, len),
         {plain(plainIir, taps, order + 1)}});
}

void addThreaded(const std::string& name, SetUp (*filter)(int, int), int tapCount) {
    for (const int samples : {len, 64 * len}) {
        const SetUp setUp = filter(tapCount, samples);
        add({"filters on 8 threads",
             name + " " + std::to_string(tapCount) + " taps x " + std::to_string(samples),
             setUp,
             {{"one thread", setUp}},
             team});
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

    addThreaded("FIR_32f", fir32f, 256);
    addThreaded("FIR_64f", fir64f, 48);
    addThreaded("FIR_64f", fir64f, 256);
    addThreaded("FIR64f_32f", fir64f32f, 48);
});

}  // namespace
}  // namespace teskvog::bench
