// Work shared over an OpenMP team.
//
// The runtime may grant fewer threads than were requested, down to one inside the host's own parallel region, so
// work is always split by the size of the team that really runs.
#pragma once

#include <omp.h>

#include <cstddef>
#include <optional>

#include "core/library_init.h"

namespace teskvog::TESKVOG_BUILD {

struct Share {
    ptrdiff_t begin, count;

    [[nodiscard]] ptrdiff_t end() const { return begin + count; }
};

struct TeamMember {
    int index, teamSize;

    // Equal shares of `total` items, the last member taking the remainder too. A share can be empty.
    [[nodiscard]] Share evenShare(ptrdiff_t total) const {
        const ptrdiff_t each = total / teamSize;
        const ptrdiff_t begin = index * each;
        return {begin, index == teamSize - 1 ? total - begin : each};
    }

    // Shares that differ by one item at most, as those of a static loop schedule do. A share can be empty.
    [[nodiscard]] Share balancedShare(ptrdiff_t total) const {
        const ptrdiff_t begin = total * index / teamSize;
        return {begin, total * (index + 1) / teamSize - begin};
    }

    // Returns when every member has arrived.
    void waitForTeam() const {
        // A team of one may have no region of its own, and the barrier would then be the host's.
        if (teamSize == 1) return;
#pragma omp barrier
    }

    // A team that lives through a whole call may meet pieces of work that ask for one thread only. Such a piece falls
    // to the first member, as a team of its own, and leaves the others out (empty). Any other piece takes the team.
    [[nodiscard]] std::optional<TeamMember> takingPart(int threads) const {
        if (threads >= 2) return *this;
        if (index == 0) return TeamMember{0, 1};
        return std::nullopt;
    }
};

// Runs body(TeamMember) on each of at most `threads` threads, the caller's among them.
template <class Body>
void runTeam(int threads, Body body) {
    if (threads < 2) return body(TeamMember{0, 1});
#pragma omp parallel num_threads(threads)
    body(TeamMember{omp_get_thread_num(), omp_get_num_threads()});
}

}  // namespace teskvog::TESKVOG_BUILD
