// Image fills for the library's own use. They check as the exports do.
#pragma once

#include "teskvog/types.h"

namespace teskvog::TESKVOG_BUILD {

vogResult ownvogiSet_8u_C1R(uint8_t value, uint8_t* pDst, int dstStep, vogImageSize roiSize);
vogResult ownvogiSet_16u_C1R(uint16_t value, uint16_t* pDst, int dstStep, vogImageSize roiSize);

}  // namespace teskvog::TESKVOG_BUILD
