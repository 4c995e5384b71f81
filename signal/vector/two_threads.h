// The split of a long element-wise job. Beyond two threads such a job only waits for memory.
#pragma once

#include <atomic>

#include "core/team.h"

namespace teskvog::TESKVOG_BUILD {

// Runs kernel(begin, count) over `len` elements, on two threads if the library has them.
template <class Kernel>
void shareBetweenTwo(int len, Kernel kernel) {
    const int threads = ownvogGetNumThreads();
    runTeam(threads >= 2 && len >= threads ? 2 : 1, [&](TeamMember member) {
        const Share share = member.evenShare(len);
        kernel(share.begin, share.count);
    });
}

// The same for a kernel that reports a special value; true when any share met one.
template <class Kernel>
bool eitherShareReports(int len, Kernel kernel) {
    std::atomic<bool> reported = false;
    shareBetweenTwo(len, [&](ptrdiff_t begin, ptrdiff_t count) {
        if (kernel(begin, count)) reported.store(true, std::memory_order_relaxed);
    });
    return reported.load(std::memory_order_relaxed);
}

}  // namespace teskvog::TESKVOG_BUILD
