// Runs the cases, and ends with a table of each peer's time over ours.
#include "bench/contest.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "tests/support/settings.h"

namespace teskvog::bench {
namespace {

// A function-local static is built on first use, so add() can be called from Family constructors
// in other source files, whatever order those files are initialised in.
std::vector<Contest>& contests() {
    static std::vector<Contest> all;
    return all;
}

// The same string, such as dft/Hilbert_1000/FFTW, names the benchmark in enter() and finds its
// time in timeOf(), so both must build it here.
std::string label(const Contest& contest, const std::string& runner) {
    return contest.group + "/" + contest.name + "/" + runner;
}

void enter(const std::string& name, const SetUp& setUp, int threads) {
    const auto run = [=](benchmark::State& state) {
        // The thread count is set before setUp() runs, because states and work buffers may depend
        // on it.
        const test::ScopedThreads team(threads);
        const Job job = setUp();
        job();  // touches every page once
        for ([[maybe_unused]] auto iteration : state) {
            job();
            benchmark::ClobberMemory();
        }
    };
    // Wall time is measured, as the calling thread's CPU time would leave out the work of the rest
    // of a team.
    benchmark::RegisterBenchmark(name.c_str(), run)->UseRealTime();
}

// Keeps the best time of each runner's repetitions: interference only ever adds time.
class RatioReporter : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context& /*context*/) override { return true; }

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // Aggregates such as mean and median also arrive as runs and are skipped.
            if (run.run_type != Run::RT_Iteration) continue;
            // Infinity goes in at the first repetition and later ones find the stored best: 120,
            // 100, 110 leave 100. The function name is used because the full name also carries a
            // real-time suffix.
            double& best = nanoseconds_.try_emplace(run.run_name.function_name, INFINITY).first->second;
            best = std::min(best, run.GetAdjustedRealTime());
        }
    }

    void Finalize() override {
        std::vector<std::string> groups;
        for (const Contest& contest : contests()) {
            if (std::ranges::count(groups, contest.group) == 0) groups.push_back(contest.group);
        }
        for (const std::string& group : groups) printGroup(group);
    }

private:
    // Infinity marks a runner without a time, for instance one that the command-line filter left
    // out.
    [[nodiscard]] double timeOf(const Contest& contest, const std::string& runner) const {
        const auto found = nanoseconds_.find(label(contest, runner));
        return found == nanoseconds_.end() ? INFINITY : found->second;
    }

    void printGroup(const std::string& group) const {
        double logSum = 0;
        double lowest = INFINITY;
        int rows = 0;
        for (const Contest& contest : contests()) {
            if (contest.group != group) continue;
            // A peer without a time counts as infinitely slow and loses to one that has been
            // timed. The list of peers must not be empty.
            const Peer& peer =
                *std::ranges::min_element(contest.peers, {}, [&](const Peer& p) { return timeOf(contest, p.name); });
            const double ours = timeOf(contest, "ours");
            const double theirs = timeOf(contest, peer.name);
            if (std::isinf(ours) || std::isinf(theirs)) continue;
            if (rows++ == 0) {
                std::printf("\n| %-36s | %12s | %-16s | %12s | %9s |\n", group.c_str(), "ours, ns", "peer", "peer, ns",
                            "peer/ours");
                std::printf("|---|--:|---|--:|--:|\n");
            }
            std::printf("| %-36s | %12.0f | %-16s | %12.0f | %9.2f |\n", contest.name.c_str(), ours, peer.name.c_str(),
                        theirs, theirs / ours);
            // Summing logarithms gives the geometric mean, in which ratios of 2 and 0.5 cancel to
            // 1.00.
            logSum += std::log(theirs / ours);
            lowest = std::min(lowest, theirs / ours);
        }
        if (rows)
            std::printf("\n%s: geometric mean %.2f, lowest %.2f\n", group.c_str(), std::exp(logSum / rows), lowest);
    }

    std::map<std::string, double> nanoseconds_;
};

}  // namespace

// Labels and set-ups are read before the contest is moved into the list.
void add(Contest contest) {
    enter(label(contest, "ours"), contest.ours, contest.threads);
    for (const Peer& peer : contest.peers) enter(label(contest, peer.name), peer.setUp, peer.threads);
    contests().push_back(std::move(contest));
}

Family::Family(void (*addCases)()) { addCases(); }

void require(vogResult status) {
    // Positive statuses pass too; a negative one aborts.
    if (status >= vogOk) return;
    std::fprintf(stderr, "A timed call failed with status %d.\n", status);
    std::abort();
}

}  // namespace teskvog::bench

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    teskvog::bench::RatioReporter reporter;
    // A filter that matches no benchmark gives a count of 0, and so exit status 1.
    return benchmark::RunSpecifiedBenchmarks(&reporter) == 0;
}
