// What the tests see and steer of the OpenMP runtime, as a tool that the runtime takes up when it starts.
#pragma once

namespace teskvog::test {

// The regions begun so far by any thread, or -1 when the runtime has not taken the tool up.
int regionsBegun();

// While one lives, the first two members of a team leave each explicit barrier together, and then the second
// lingers: not at all after the first barrier, 25 ns more after each one up to 975 ns, and from nothing again after
// that. Work that the two start after a barrier thus meets at many small offsets, as the runtime's own timing seldom
// lets it. Only one team may pass barriers while it lives.
class StaggeredBarriers {
public:
    StaggeredBarriers();
    ~StaggeredBarriers();
    StaggeredBarriers(const StaggeredBarriers&) = delete;
    StaggeredBarriers& operator=(const StaggeredBarriers&) = delete;

    // The barriers that the first member has left so far, which stay 0 when the runtime reports none.
    [[nodiscard]] long barriers() const;
};

}  // namespace teskvog::test
