/*
 * Routes the library's allocator hooks through counting functions while an AllocationWatch lives,
 * and restores the standard ones when it ends. The counters are shared by the whole program, so
 * two watches must not overlap.
 */
#include "tests/support/allocations.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>

#include "core/allocator.h"

namespace teskvog::test {
namespace {

std::atomic<int> requestCount, liveBlocks, failingRequest;

void* watchedMalloc(size_t bytes) {
    // Failed requests are counted too. Counting starts at 1, so a failingRequest of 0 matches
    // none.
    if (++requestCount == failingRequest) return nullptr;
    void* block = std::malloc(bytes);
    if (block) ++liveBlocks;
    return block;
}

void watchedFree(void* block) {
    --liveBlocks;
    std::free(block);
}

}  // namespace

AllocationWatch::AllocationWatch(int failing) {
    requestCount = liveBlocks = 0;
    failingRequest = failing;
    vogAllocatorHooks.malloc = watchedMalloc;
    vogAllocatorHooks.free = watchedFree;
}

AllocationWatch::~AllocationWatch() {
    vogAllocatorHooks.malloc = std::malloc;
    vogAllocatorHooks.free = std::free;
    // The count can fall below 0 when a block from before the watch is freed during it.
    EXPECT_LE(liveBlocks, 0) << "blocks leaked";
}

int AllocationWatch::requests() const { return requestCount; }

void expectSurvivesEachFailedAllocation(const std::function<vogResult()>& operation) {
    for (int failing = 1;; ++failing) {
        SCOPED_TRACE(testing::Message() << "allocation " << failing << " fails");
        const AllocationWatch watch(failing);
        const vogResult status = operation();
        // Fewer requests than `failing` means that none failed, so this run must succeed and ends
        // the loop. An operation with two allocations stops at the third run.
        if (watch.requests() < failing) {
            EXPECT_GT(failing, 1) << "the operation allocates nothing";
            EXPECT_EQ(status, vogOk);
            return;
        }
        EXPECT_EQ(status, vogErrNoMemory);
    }
}

}  // namespace teskvog::test
