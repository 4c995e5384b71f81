// The kernel of the integer arithmetic that the image routines share.
#pragma once

#include <cstdint>

namespace teskvog::TESKVOG_BUILD {

// Adds val, scales, rounds and saturates. len is at least 1 and scaleFactor is below factorThatZeroes16u.
void ownvogsAddC_16u_ISfs(uint16_t val, uint16_t* pSrcDst, int len, int scaleFactor);

}  // namespace teskvog::TESKVOG_BUILD
