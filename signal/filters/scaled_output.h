// The output stage of the 16-bit FIR filters.
#pragma once

#include <cstdint>

namespace teskvog::TESKVOG_BUILD {

// 2^-scaleFactor, with the magnitude of scaleFactor taken modulo 128; for +127 it is 0.
float outputMultiplier(int scaleFactor);

// Scales, rounds in the current mode and saturates. A NaN gives 0.
void ownsFIRScale_64f16s_Sfs(const double* pSrc, int16_t* pDst, int len, int scaleFactor);

}  // namespace teskvog::TESKVOG_BUILD
