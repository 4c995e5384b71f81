// The forward DFT of real data of odd length, unscaled and in place if need be. The result is packed into as many
// floats as there are inputs: the real bin 0, then bins 1 to (length - 1) / 2.
#pragma once

#include "signal/dft/dft_plan.h"

namespace teskvog::TESKVOG_BUILD {

// For a mixed-radix plan; `work` has its work size.
void ownvogsDFTFwdOddReal_32f(const vogsDFTPlan* plan, const float* src, float* dst, void* work);

// `work` takes a float for each input.
void ownvogsDFTDirectOddReal_32f(const float* src, float* dst, int length, const vogsDFTDirectTable* table, void* work);

}  // namespace teskvog::TESKVOG_BUILD
