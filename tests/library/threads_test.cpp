// Every threaded path gives what one thread gives, whatever team the runtime grants, and host threads may share plans.
// CTest runs this file under several settings of the OpenMP runtime too.
#include <omp.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "teskvog.h"
#include "tests/support/compare.h"
#include "tests/support/samples.h"
#include "tests/support/settings.h"

namespace teskvog::test {
namespace {

// Odd, so a team of even size can't split it into equal shares. It also has just enough room for
// the 100 rows of 500 bytes that the AddC job lays over it.
constexpr int len = 50001;
constexpr int hostThreads = 3;

using Result = std::vector<double>;

// One case, which the tests run once on a single thread and then again, perhaps on several threads
// at once. So run must keep nothing between calls and must give the same result each time.
struct Job {
    std::string name;
    double tolerance;  // of the peak, where the split moves the borders between ways of rounding
    std::function<Result()> run;
};

// call(src, dst) on random input.
template <class Src, class Dst = Src, class Call>
std::function<Result()> transforming(size_t srcCount, size_t dstCount, Call call) {
    // Captures by value, as the job outlives this call. Both buffers are made anew in each run, so
    // host threads that run the same job do not write to the same arrays.
    return [=] {
        const auto src = randomValues<Src>(srcCount);
        std::vector<Dst> dst(dstCount);
        // A status above vogOk passes too. Outputs that the call leaves alone keep the zeros of
        // the new vector and so compare equal.
        EXPECT_GE(call(src.data(), dst.data()), vogOk);
        return Result(dst.begin(), dst.end());
    };
}

// Two calls, the second in place, so that the history has to pass between teams.
template <class State, class Tap, class Sample>
Job firJob(vogResult (*create)(State**, const Tap*, int, const Sample*), auto filter, vogResult (*release)(State*),
           int tapCount, double tolerance) {
    return {"FIR of " + std::to_string(tapCount) + " taps", tolerance,
            transforming<Sample>(len, 2L * len, [=](const Sample* src, Sample* dst) {
                State* state = nullptr;
                EXPECT_EQ(create(&state, randomValues<Tap>(tapCount).data(), tapCount, nullptr), vogOk);
                EXPECT_EQ(filter(src, dst, len, state), vogOk);
                std::copy_n(src, len, dst + len);
                EXPECT_EQ(filter(dst + len, dst + len, len, state), vogOk);
                // The status of the release becomes that of the whole call, which `transforming`
                // checks.
                return release(state);
            })};
}

// Calls that end their chunks and staged blocks with shorter ones, not in place and in place.
Job firPiecesJob() {
    constexpr int tapCount = 63;
    constexpr int lengths[] = {5924, 13672};
    constexpr int total = lengths[0] + lengths[1];
    return {"FIR pieces", 1e-6, transforming<float>(total, 2L * total, [](const float* src, float* dst) {
                vogsFIRFilter64f_32f* state = nullptr;
                EXPECT_EQ(
                    Tesk_vogsFIRInitAlloc64f_32f(&state, randomValues<double>(tapCount).data(), tapCount, nullptr),
                    vogOk);
                EXPECT_EQ(Tesk_vogsFIR64f_32f(src, dst, lengths[0], state), vogOk);
                // The four calls share one state, so their order matters: each takes up the
                // history left by the one before, and the third goes back to the first sample with
                // the history of the second.
                EXPECT_EQ(Tesk_vogsFIR64f_32f(src + lengths[0], dst + lengths[0], lengths[1], state), vogOk);
                std::copy_n(src, total, dst + total);
                EXPECT_EQ(Tesk_vogsFIR64f_32f(dst + total, dst + total, lengths[0], state), vogOk);
                EXPECT_EQ(Tesk_vogsFIR64f_32f(dst + total + lengths[0], dst + total + lengths[0], lengths[1], state),
                          vogOk);
                return Tesk_vogsFIRFree64f_32f(state);
            })};
}

Job resizeJob(int interpolation, double factor, double tolerance) {
    static constexpr int side = 300;
    static constexpr int step = side * sizeof(float);
    return {"resize " + std::to_string(interpolation), tolerance,
            transforming<float>(size_t{side} * side, size_t{side} * side, [=](const float* src, float* dst) {
                return Tesk_vogiResize_32f_C1R(src, {side, side}, step, {0, 0, side, side}, dst, step, {side, side},
                                               factor, factor, interpolation);
            })};
}

std::vector<Job> threadedJobs() {
    std::vector<Job> jobs = {
        {"Div", 0,
         transforming<float>(len + 1, len, [](auto x, auto y) { return Tesk_vogsDiv_32f(x, x + 1, y, len); })},
        {"DivCRev", 0,
         transforming<float>(len, len, [](auto x, auto y) { return Tesk_vogsDivCRev_32f(x, y, len, 3); })},
        {"Sqrt", 1e-6,
         transforming<float>(len, len,
                             [](auto x, auto y) {
                                 // The root of a negative sample would be NaN, which equals
                                 // nothing, not even itself, so the roots are taken of absolute
                                 // values.
                                 Tesk_vogsAbs_32f(x, y, len);
                                 return Tesk_vogsSqrt_32f(y, y, len);
                             })},
        {"Magnitude", 1e-6,
         transforming<float>(2L * len, len,
                             [](auto x, auto y) {
                                 return Tesk_vogsMagnitude_32fc(reinterpret_cast<const vogComplex32f*>(x), y, len);
                             })},
        {"Magnitude of integers", 0,
         transforming<int16_t>(2L * len, len,
                               [](auto x, auto y) {
                                   return Tesk_vogsMagnitude_16sc_Sfs(reinterpret_cast<const vogComplex16s*>(x), y, len,
                                                                      1);
                               })},
        {"Conv", 0,
         transforming<float>(len, len + 99, [](auto x, auto y) { return Tesk_vogsConv_32f(x, len, x, 100, y); })},
        {"AddC", 0,
         transforming<uint8_t>(len, len,
                               [](auto x, auto y) {
                                   std::copy_n(x, len, y);
                                   // Rows are 500 bytes apart but only 499 wide, so the last byte
                                   // of each row must keep its copied input. A share that ran over
                                   // the end of its row would show there.
                                   return Tesk_vogiAddC_8u_C1IRSfs(77, y, 500, {499, 100}, 1);
                               })},
        resizeJob(vogInterpLinear, 1.3, 0),
        resizeJob(vogInterpLanczos | vogResizeEdgeBlend, 0.777, 0),
        resizeJob(vogInterpCubic | vogResizeAntialias, 0.6, 0),
        resizeJob(vogInterpSuper, 0.7, 1e-5),
    };
    // Puts the scale factor 5 last, so that this filter takes the same four arguments as the
    // others and fits firJob.
    const auto filter16s = [](auto... arguments) { return Tesk_vogsFIR64f_16s_Sfs(arguments..., 5); };
    for (const int taps : {20, 200}) {
        jobs.push_back(firJob(Tesk_vogsFIRInitAlloc_32f, Tesk_vogsFIR_32f, Tesk_vogsFIRFree_32f, taps, 1e-5));
        jobs.push_back(firJob(Tesk_vogsFIRInitAlloc_64f, Tesk_vogsFIR_64f, Tesk_vogsFIRFree_64f, taps, 1e-13));
        jobs.push_back(firJob(Tesk_vogsFIRInitAlloc64f_32f, Tesk_vogsFIR64f_32f, Tesk_vogsFIRFree64f_32f, taps, 1e-6));
        // At a peak of 32767 this allows the integer outputs to differ by 3, and below a peak of
        // 10000 it allows no difference.
        jobs.push_back(firJob(Tesk_vogsFIRInitAlloc64f_16s, filter16s, Tesk_vogsFIRFree64f_16s, taps, 1e-4));
    }
    jobs.push_back(firPiecesJob());
    return jobs;
}

// launch(check) calls check on the threads of its choice.
void expectResultsOfOneThread(const std::vector<Job>& jobs, auto launch) {
    for (const Job& job : jobs) {
        // The limit of one thread ends with this lambda, before launch runs, so it does not hold
        // for the runs under test.
        const Result alone = [&] {
            const ScopedThreads one(1);
            return job.run();
        }();
        // The check refers to job and alone in this loop's scope, so launch must not return before
        // its last check has ended. The tolerance grows with the peak: 1e-6 at a peak of 2 allows
        // 2e-6.
        launch([&] { EXPECT_TRUE(within(job.run(), alone, job.tolerance * peakOf(alone))) << job.name; });
    }
}

void onHostThreads(const std::function<void()>& check) {
    // The destructors of the vector's elements join the threads, so the function returns only
    // after each check has ended, as expectResultsOfOneThread needs.
    std::vector<std::jthread> hosts(hostThreads);
    for (std::jthread& host : hosts) host = std::jthread(check);
}

TEST(Threads, TheLibrarysOwnTeam) {
    expectResultsOfOneThread(threadedJobs(), [](auto check) { check(); });
}

TEST(Threads, InsideTheHostsParallelRegion) {
    expectResultsOfOneThread(threadedJobs(), [](auto check) {
#pragma omp parallel num_threads(hostThreads)
        // Of three members, 0 and 2 check. Should the runtime grant only one, that is member 0, so
        // a check still runs.
        if (omp_get_thread_num() != 1) check();  // one stays out, so a barrier that reached the host's team would hang
    });
}

// So large a team that the sums of a chunk's first outputs reach into the second member's share. It runs in a process
// of its own: after a team of more than 32 threads, the runtime has crashed now and then while host threads started
// teams of their own with nested regions allowed.
TEST(Threads, ALargerTeamThanTheMachine) {
    // In this style GoogleTest starts the test program afresh for the child instead of only
    // forking, so the child inherits no threads of earlier teams.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // An EXPECT that fails in the child does not reach the parent by itself, so the child turns it
    // into exit code 1.
    EXPECT_EXIT(
        {
            expectResultsOfOneThread({firPiecesJob()}, [](auto check) {
                // Set only around the check, so the result to compare with still comes from one
                // thread.
                const ScopedThreads team(40);
                check();
            });
            std::exit(testing::Test::HasFailure() ? 1 : 0);
        },
        testing::ExitedWithCode(0), "");
}

TEST(Threads, TeamsOfSeveralHostThreadsAtOnce) { expectResultsOfOneThread(threadedJobs(), onHostThreads); }

TEST(Threads, HostThreadsShareAndCreatePlans) {
    constexpr int order = 13, fftLength = 1 << order, hilbertLength = 4099;
    const auto makeFft = [] {
        vogsFFTPlan_R_32f* plan = nullptr;
        EXPECT_EQ(Tesk_vogsFFTInitAlloc_R_32f(&plan, order, vogFFTScaleSqrt, vogHintDefault), vogOk);
        return std::shared_ptr<vogsFFTPlan_R_32f>(plan, Tesk_vogsFFTFree_R_32f);
    };
    const auto makeHilbert = [] {
        vogsHilbertPlan_32f32fc* plan = nullptr;
        EXPECT_EQ(Tesk_vogsHilbertInitAlloc_32f32fc(&plan, hilbertLength, vogHintDefault), vogOk);
        return std::shared_ptr<vogsHilbertPlan_32f32fc>(plan, Tesk_vogsHilbertFree_32f32fc);
    };
    const auto fftWith = [](auto planSource) {
        return transforming<float>(fftLength, fftLength + 2, [=](auto x, auto y) {
            // planSource is asked in each run: it either hands out the one shared plan or makes a
            // new one on the calling host thread. The temporary pointer lives until the transform
            // has returned, and only then frees a plan of its own.
            return Tesk_vogsFFTFwd_RToCCS_32f(x, y, planSource().get(), nullptr);
        });
    };
    const auto hilbertWith = [](auto planSource) {
        return transforming<float>(hilbertLength, 2L * hilbertLength, [=](auto x, auto y) {
            return Tesk_vogsHilbert_32f32fc(x, reinterpret_cast<vogComplex32f*>(y), planSource().get());
        });
    };
    // The shared plans are made here, on the test's thread, before the host threads start to use
    // them at once.
    expectResultsOfOneThread({{"shared FFT plan", 0, fftWith([plan = makeFft()] { return plan; })},
                              {"own FFT plan", 0, fftWith(makeFft)},
                              {"shared Hilbert plan", 0, hilbertWith([plan = makeHilbert()] { return plan; })},
                              {"own Hilbert plan", 0, hilbertWith(makeHilbert)}},
                             onHostThreads);
}

}  // namespace
}  // namespace teskvog::test
