#include "tests/signal/filters/openmp_tool.h"

#include <omp-tools.h>
#include <omp.h>

#include <atomic>
#include <chrono>

namespace {

std::atomic<int> begun{0};
std::atomic<bool> counting{false};

std::atomic<bool> staggering{false};
std::atomic<long> barriersLeft[2];  // by the first two members
ompt_get_task_info_t getTaskInfo = nullptr;

constexpr std::chrono::nanoseconds lagStep{25};
constexpr long lagSteps = 40;

void onParallelBegin(ompt_data_t* /*task*/, const ompt_frame_t* /*frame*/, ompt_data_t* /*region*/,
                     unsigned int /*threads*/, int /*flags*/, const void* /*caller*/) {
    begun.fetch_add(1, std::memory_order_relaxed);
}

void onSyncRegion(ompt_sync_region_t kind, ompt_scope_endpoint_t endpoint, ompt_data_t* /*region*/,
                  ompt_data_t* /*task*/, const void* /*caller*/) {
    if (!staggering.load(std::memory_order_relaxed) || kind != ompt_sync_region_barrier_explicit ||
        endpoint != ompt_scope_end) {
        return;
    }
    int member = 0;
    getTaskInfo(0, nullptr, nullptr, nullptr, nullptr, &member);
    // A team of one has no second member to wait for.
    if (member > 1 || omp_get_num_threads() < 2) return;
    // Every member of a team passes the same barriers, so the two counts meet.
    const long barrier = barriersLeft[member].load(std::memory_order_relaxed) + 1;
    barriersLeft[member].store(barrier, std::memory_order_release);
    while (barriersLeft[1 - member].load(std::memory_order_acquire) < barrier) {
    }
    if (member == 0) return;
    const auto lingerUntil = std::chrono::steady_clock::now() + lagStep * ((barrier - 1) % lagSteps);
    while (std::chrono::steady_clock::now() < lingerUntil) {
    }
}

int initialise(ompt_function_lookup_t lookup, int /*device*/, ompt_data_t* /*tool*/) {
    const auto setCallback = reinterpret_cast<ompt_set_callback_t>(lookup("ompt_set_callback"));
    counting = setCallback(ompt_callback_parallel_begin, reinterpret_cast<ompt_callback_t>(onParallelBegin)) ==
               ompt_set_always;
    getTaskInfo = reinterpret_cast<ompt_get_task_info_t>(lookup("ompt_get_task_info"));
    if (getTaskInfo != nullptr) setCallback(ompt_callback_sync_region, reinterpret_cast<ompt_callback_t>(onSyncRegion));
    return 1;
}

void finalise(ompt_data_t* /*tool*/) {}

}  // namespace

// The runtime looks for this symbol in the program when it starts.
extern "C" ompt_start_tool_result_t* ompt_start_tool(unsigned int /*version*/, const char* /*runtime*/) {
    static ompt_start_tool_result_t tool{initialise, finalise, {}};
    return &tool;
}

namespace teskvog::test {

int regionsBegun() {
    omp_get_max_threads();  // starts the runtime, if nothing has yet
    return counting ? begun.load(std::memory_order_relaxed) : -1;
}

StaggeredBarriers::StaggeredBarriers() {
    for (std::atomic<long>& count : barriersLeft) count = 0;
    staggering = true;
}

StaggeredBarriers::~StaggeredBarriers() { staggering = false; }

long StaggeredBarriers::barriers() const { return barriersLeft[0]; }

}  // namespace teskvog::test
