// What a team costs and gains. Each threaded family runs on a team of 8 and, as its peer, on one thread, at sizes on
// both sides of the one from which it forks; then four host threads call at once, on the team that the library takes
// when it is loaded and on one thread each. The ratio is the time on one thread over the time on the team, so above 1
// the team pays.
#include <omp.h>

#include <algorithm>
#include <atomic>
#include <barrier>
#include <thread>

#include "bench/contest.h"

namespace teskvog::bench {
namespace {

constexpr int team = 8;

void onTeamAndAlone(const std::string& group, const std::string& name, const SetUp& setUp) {
    add({group, name, setUp, {{"one thread", setUp}}, team});
}

// Times call(src, dst, len). The source holds 2 * len positive values: two operands, or len complex ones.
template <class T, class Call>
SetUp onVectors(int len, Call call) {
    return [=]() -> Job {
        const Array<T> src(test::randomBetween<T>(2 * static_cast<size_t>(len), 1, 1000));
        const Array<T> dst(len);
        return [=] { require(call(src.data(), dst.data(), len)); };
    };
}

vogResult divide(float* src, float* dst, int len) { return Tesk_vogsDiv_32f(src, src + len, dst, len); }
vogResult squareRoot(float* src, float* dst, int len) { return Tesk_vogsSqrt_32f(src, dst, len); }
vogResult magnitude(float* src, float* dst, int len) {
    return Tesk_vogsMagnitude_32fc(reinterpret_cast<vogComplex32f*>(src), dst, len);
}
vogResult magnitude16(int16_t* src, int16_t* dst, int len) {
    return Tesk_vogsMagnitude_16sc_Sfs(reinterpret_cast<vogComplex16s*>(src), dst, len, 0);
}

template <class T, class Call>
void addVectorCases(const std::string& name, Call call, std::initializer_list<int> lengths) {
    for (const int len : lengths)
        onTeamAndAlone("team of 8: vectors", name + ", " + std::to_string(len), onVectors<T>(len, call));
}

// A state made under the thread count of the run, as it fixes its team when it is made.
template <class Real, class State>
SetUp fir(vogResult (*init)(State**, const Real*, int, const Real*), vogResult (*release)(State*),
          vogResult (*filter)(const Real*, Real*, int, State*), int tapCount, int len) {
    return [=]() -> Job {
        State* made = nullptr;
        require(init(&made, test::randomValues<Real>(tapCount).data(), tapCount, nullptr));
        const std::shared_ptr<State> state(made, release);
        const Array<Real> src(len);
        const Array<Real> dst(len);
        return [=] { require(filter(src.data(), dst.data(), len, state.get())); };
    };
}

SetUp direct64f(int len) { return fir(Tesk_vogsFIRInitAlloc_64f, Tesk_vogsFIRFree_64f, Tesk_vogsFIR_64f, 32, len); }

SetUp overlapSave32f(int len) {
    return fir(Tesk_vogsFIRInitAlloc_32f, Tesk_vogsFIRFree_32f, Tesk_vogsFIR_32f, 128, len);
}

SetUp convolution(int len) {
    constexpr int tapCount = 128;
    return [=]() -> Job {
        const Array<float> signal(len);
        const Array<float> taps(tapCount);
        const Array<float> dst(len + tapCount - 1);
        return [=] { require(Tesk_vogsConv_32f(signal.data(), len, taps.data(), tapCount, dst.data())); };
    };
}

void addFilterCases() {
    for (const int len : {1600, 2048, 16384, 1 << 18}) {
        onTeamAndAlone("team of 8: filters", "FIR_64f direct, 32 taps x " + std::to_string(len), direct64f(len));
        onTeamAndAlone("team of 8: filters", "FIR_32f overlap-save, 128 taps x " + std::to_string(len),
                       overlapSave32f(len));
    }
    for (const int len : {4096, 8192, 65536, 1 << 20}) {
        onTeamAndAlone("team of 8: filters", "Conv_32f, 128 taps x " + std::to_string(len), convolution(len));
    }
}

// An enlargement by about 2 into a square of the given side; the buffer is sized under the thread count of the run.
template <class T, auto& resize>
SetUp enlargement(int side, int interpolation) {
    return [=]() -> Job {
        const int from = (side + 1) / 2;
        const vogImageSize source{from, from};
        const vogImageRect srcRoi{0, 0, from, from};
        const vogImageRect dstRoi{0, 0, side, side};
        const double factor = static_cast<double>(side) / from;
        int bytes = 0;
        require(Tesk_vogiResizeGetBufSize(srcRoi, dstRoi, 1, interpolation, &bytes));
        const std::shared_ptr<uint8_t> buffer(Tesk_vogsMalloc_8u(bytes), Tesk_vogsFree);
        const Array<T> src(static_cast<size_t>(from) * from);
        const Array<T> dst(static_cast<size_t>(side) * side);
        return [=] {
            require(resize(src.data(), source, from * int{sizeof(T)}, srcRoi, dst.data(), side * int{sizeof(T)}, dstRoi,
                           factor, factor, 0, 0, interpolation, buffer.get()));
        };
    };
}

SetUp addConstant(vogImageSize size, int scaleFactor) {
    return [=]() -> Job {
        const Array<uint8_t> image(static_cast<size_t>(size.width) * size.height);
        return [=] { require(Tesk_vogiAddC_8u_C1IRSfs(9, image.data(), size.width, size, scaleFactor)); };
    };
}

std::string sizeName(vogImageSize size) { return std::to_string(size.width) + " x " + std::to_string(size.height); }

void addImageCases() {
    for (const int side : {63, 64, 128, 256, 1024}) {
        const std::string to = ", to " + sizeName({side, side});
        onTeamAndAlone("team of 8: images", "resize linear 8u" + to,
                       enlargement<uint8_t, Tesk_vogiResizeSqrPixel_8u_C1R>(side, vogInterpLinear));
        onTeamAndAlone("team of 8: images", "resize Lanczos 32f" + to,
                       enlargement<float, Tesk_vogiResizeSqrPixel_32f_C1R>(side, vogInterpLanczos));
    }
    // With a factor of 0 or below the add forks at every size; above 0, from a width plus height of 256.
    for (const int side : {16, 64, 128, 512, 2048}) {
        onTeamAndAlone("team of 8: images", "AddC_8u, factor 0, " + sizeName({side, side}),
                       addConstant({side, side}, 0));
    }
    for (const vogImageSize size : {vogImageSize{127, 128}, vogImageSize{128, 128}}) {
        onTeamAndAlone("team of 8: images", "AddC_8u, factor 1, " + sizeName(size), addConstant(size, 1));
    }
}

// Host threads that each run their own job `calls` times whenever they are started, and then wait for the next start.
class HostThreads {
public:
    HostThreads(const std::vector<Job>& jobs, int calls) : start_(std::ssize(jobs) + 1), finish_(std::ssize(jobs) + 1) {
        for (const Job& job : jobs) {
            threads_.emplace_back([this, job, calls] {
                for (start_.arrive_and_wait(); !stopping_; start_.arrive_and_wait()) {
                    for (int call = 0; call < calls; ++call) job();
                    finish_.arrive_and_wait();
                }
            });
        }
    }

    HostThreads(const HostThreads&) = delete;
    HostThreads& operator=(const HostThreads&) = delete;

    ~HostThreads() {
        stopping_ = true;
        start_.arrive_and_wait();
        for (std::thread& thread : threads_) thread.join();
    }

    void operator()() {
        start_.arrive_and_wait();
        finish_.arrive_and_wait();
    }

private:
    std::barrier<> start_;
    std::barrier<> finish_;
    std::atomic<bool> stopping_ = false;
    std::vector<std::thread> threads_;
};

// Four host threads, each with operands and a state of its own.
SetUp onFourHostThreads(SetUp setUp, int calls) {
    return [=]() -> Job {
        std::vector<Job> jobs;
        for (int host = 0; host < 4; ++host) jobs.push_back(setUp());
        return [threads = std::make_shared<HostThreads>(jobs, calls)] { (*threads)(); };
    };
}

// The team that the library takes when it is loaded, from the same two counts.
int loadedTeam() { return std::min(omp_get_num_procs(), omp_get_max_threads()); }

void addHostThreadCases() {
    const auto addCase = [](const std::string& name, const SetUp& setUp) {
        const SetUp hosts = onFourHostThreads(setUp, 32);
        add({"four host threads", name, hosts, {{"one thread each", hosts}}, loadedTeam()});
    };
    addCase("Div_32f, 4096", onVectors<float>(4096, divide));
    addCase("Div_32f, 65536", onVectors<float>(65536, divide));
    addCase("AddC_8u, factor 0, 128 x 128", addConstant({128, 128}, 0));
    addCase("AddC_8u, factor 0, 1024 x 1024", addConstant({1024, 1024}, 0));
    addCase("resize Lanczos 32f, to 256 x 256",
            enlargement<float, Tesk_vogiResizeSqrPixel_32f_C1R>(256, vogInterpLanczos));
    addCase("FIR_64f direct, 32 taps x 16384", direct64f(16384));
}

const Family family([] {
    addVectorCases<float>("Div_32f", divide, {4095, 4096, 16384, 65536, 1 << 18, 1 << 20});
    addVectorCases<float>("Sqrt_32f", squareRoot, {4096, 65536, 1 << 20});
    addVectorCases<float>("Magnitude_32fc", magnitude, {2047, 2048, 16384, 65536, 1 << 18, 1 << 20});
    addVectorCases<int16_t>("Magnitude_16sc_Sfs", magnitude16, {2048, 65536, 1 << 20});
    addFilterCases();
    addImageCases();
    addHostThreadCases();
});

}  // namespace
}  // namespace teskvog::bench
