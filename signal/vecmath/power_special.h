// x^y for any pair of floats, one at a time.
#pragma once

#include "teskvog/types.h"

namespace teskvog::TESKVOG_BUILD {

// The first works in single precision, the second in double. Neither reports overflow or underflow.
vogResult ownvogsPow_32f_Special(const float* pX, const float* pY, float* pResult);
vogResult ownvogsPowx_32f_Special(const float* pX, const float* pY, float* pResult);

}  // namespace teskvog::TESKVOG_BUILD
