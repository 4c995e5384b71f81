// What the tests see of the OpenMP runtime, as a tool that the runtime takes up when it starts.
#pragma once

namespace teskvog::test {

// The regions begun so far by any thread, or -1 when the runtime has not taken the tool up.
int regionsBegun();

}  // namespace teskvog::test
