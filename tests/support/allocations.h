// Counts the library's allocations and makes a chosen one fail.
#pragma once

#include <functional>

#include "teskvog/types.h"

namespace teskvog::test {

// One at a time. Fails the test on destruction if a block allocated in its scope is still held.
class AllocationWatch {
public:
    // Allocations are numbered from 1; 0 lets all succeed.
    explicit AllocationWatch(int failing = 0);
    AllocationWatch(const AllocationWatch&) = delete;
    AllocationWatch& operator=(const AllocationWatch&) = delete;
    ~AllocationWatch();

    [[nodiscard]] int requests() const;
};

// Runs `operation` with its first allocation failing, then its second, and so on. Each such run must give
// vogErrNoMemory and leak nothing. The operation frees what it makes when it succeeds, as it must in the end.
void expectSurvivesEachFailedAllocation(const std::function<vogResult()>& operation);

}  // namespace teskvog::test
