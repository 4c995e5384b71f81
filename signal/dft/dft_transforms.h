// The DFT of any length, scaled as its plan says. Source and destination may be the same array.
//
// pBuffer has the size that the plan's GetBufSize reports, or is null to have it allocated for the call.
#pragma once

#include "signal/dft/dft_plan.h"

namespace teskvog::TESKVOG_BUILD {

vogResult ownvogsDFTFwd_CToC_32fc(const vogComplex32f* pSrc, vogComplex32f* pDst, const vogsDFTPlan_C_32fc* pPlan,
                                  uint8_t* pBuffer);
vogResult ownvogsDFTInv_CToC_32fc(const vogComplex32f* pSrc, vogComplex32f* pDst, const vogsDFTPlan_C_32fc* pPlan,
                                  uint8_t* pBuffer);

// Writes bins 0 to length / 2 as complex values.
vogResult ownvogsDFTFwd_RToCCS_32f(const float* pSrc, float* pDst, const vogsDFTPlan_R_32f* pPlan, uint8_t* pBuffer);

}  // namespace teskvog::TESKVOG_BUILD
