// The DFT of lengths that split into small factors.
#pragma once

#include "signal/dft/dft_plan.h"

namespace teskvog::TESKVOG_BUILD {

// A longer transform is split depth first, so that each sweep of stages stays in the first-level cache.
inline constexpr int longestSweep = 2000;

// Whether the transforms that a stage combines are computed one after the other, and not in one sweep.
inline bool splitsDepthFirst(const vogsDFTPlan& plan, int level) {
    return level < plan.stageCountLessTwo && plan.stages[level].radix * plan.stages[level].count > longestSweep;
}

// If the length, which is no power of two, has usable factors: enters them as the radices of the plan's stages and
// marks the plan as mixed-radix.
bool adoptFactors(vogsDFTPlan& plan, int length);

// Orders the stages, builds their tables from a base table whose length is a multiple of theirs, and sets the work
// size. What it has built when it fails stays in the plan.
vogResult ownvogsDFTPlanInit_32fc(vogsDFTPlan* plan, int length, const vogComplex32f* base, int baseLength);

// Unscaled, and in place if need be. `work` has the plan's work size and lies on a 64-byte boundary.
void ownvogsDFTFwdMixed_32fc(const vogsDFTPlan* plan, const vogComplex32f* src, vogComplex32f* dst, void* work);
void ownvogsDFTInvMixed_32fc(const vogsDFTPlan* plan, const vogComplex32f* src, vogComplex32f* dst, void* work);

}  // namespace teskvog::TESKVOG_BUILD
