#include "tests/signal/filters/openmp_tool.h"

#include <omp-tools.h>
#include <omp.h>

#include <atomic>

namespace {

std::atomic<int> begun{0};
std::atomic<bool> counting{false};

void onParallelBegin(ompt_data_t* /*task*/, const ompt_frame_t* /*frame*/, ompt_data_t* /*region*/,
                     unsigned int /*threads*/, int /*flags*/, const void* /*caller*/) {
    begun.fetch_add(1, std::memory_order_relaxed);
}

int initialise(ompt_function_lookup_t lookup, int /*device*/, ompt_data_t* /*tool*/) {
    const auto setCallback = reinterpret_cast<ompt_set_callback_t>(lookup("ompt_set_callback"));
    counting = setCallback(ompt_callback_parallel_begin, reinterpret_cast<ompt_callback_t>(onParallelBegin)) ==
               ompt_set_always;
    return 1;
}

void finalise(ompt_data_t* /*tool*/) {}

}  // namespace

// The runtime looks for this symbol in the program when it starts.
extern "C" ompt_start_tool_result_t* ompt_start_tool(unsigned int /*version*/, const char* /*runtime*/) {
    static ompt_start_tool_result_t tool{initialise, finalise, {}};
    return &tool;
}

int teskvog::test::regionsBegun() {
    omp_get_max_threads();  // starts the runtime, if nothing has yet
    return counting ? begun.load(std::memory_order_relaxed) : -1;
}
