// The DFT of a length without usable factors, as a cyclic convolution of a convenient length.
#pragma once

#include "signal/dft/dft_plan.h"

namespace teskvog::TESKVOG_BUILD {

// Fills the plan's chirp fields, inner plan and work size. The base table has this length or twice it. What has been
// built when it fails stays in the plan.
vogResult ownvogsDFTChirpInit_32fc(vogsDFTPlan* plan, int length, const vogComplex32f* base, int baseLength);

// Both are unscaled, and work in place if need be. `work` has the plan's work size and lies on a 64-byte boundary.
// The direction is 1 (forward) or -1.
vogResult ownvogsDFTChirp_32fc(const vogsDFTPlan* plan, const vogComplex32f* src, vogComplex32f* dst, int length,
                               int direction, uint8_t* work);

// Forward, for a plan whose chirp has the plan's whole length: the real bin 0, the real bin length / 2 if the length is
// even, then bins 1 to (length - 1) / 2.
vogResult ownvogsDFTChirp_R_32f(const vogsDFTPlan* plan, const float* src, float* dst, uint8_t* work);

}  // namespace teskvog::TESKVOG_BUILD
