// Real transforms, and products of their spectra, in the layouts that the library uses for itself. Both layouts have N
// values for N samples, because the first bin and the last are real:
//
//     EndsFirst   X0, X(N/2), then the real and imaginary parts of bins 1 to N/2 - 1
//     FreqOrder   X0, the parts of bins 1 to N/2 - 1, X(N/2)
#pragma once

#include "core/routines.h"
#include "signal/fft/plan.h"

namespace teskvog::TESKVOG_BUILD {

// These check, scale and take their work buffer as the exported transforms do. pDst may be pSrc.
vogResult ownvogsFFTFwd_RToEndsFirst_32f(const float* pSrc, float* pDst, const vogsFFTPlan_R_32f* pPlan,
                                         uint8_t* pBuffer);
vogResult ownvogsFFTInv_EndsFirstToR_32f(const float* pSrc, float* pDst, const vogsFFTPlan_R_32f* pPlan,
                                         uint8_t* pBuffer);
vogResult ownvogsFFTFwd_RToEndsFirst_64f(const double* pSrc, double* pDst, const vogsFFTPlan_R_64f* pPlan,
                                         uint8_t* pBuffer);
vogResult ownvogsFFTInv_EndsFirstToR_64f(const double* pSrc, double* pDst, const vogsFFTPlan_R_64f* pPlan,
                                         uint8_t* pBuffer);
vogResult ownvogsFFTFwd_RToFreqOrder_32f(const float* pSrc, float* pDst, const vogsFFTPlan_R_32f* pPlan,
                                         uint8_t* pBuffer);
vogResult ownvogsFFTInv_FreqOrderToR_32f(const float* pSrc, float* pDst, const vogsFFTPlan_R_32f* pPlan,
                                         uint8_t* pBuffer);

// ---- Products, bin by bin. The two arrays may be the same. A spectrum of odd length has no X(N/2). ----

vogResult ownvogsMulEndsFirst_32f_I(const float* pSrc, float* pSrcDst, int len);
vogResult ownvogsMulEndsFirst_64f_I(const double* pSrc, double* pSrcDst, int len);

// pSrc times the conjugate of pSrcDst.
vogResult ownvogsMulFreqOrderConj_32f_I(const float* pSrc, float* pSrcDst, int len);

// `count` interleaved complex values, at least one. No checks.
void ownvogsMulPairs_32fc_I(const float* pSrc, float* pSrcDst, size_t count);
void ownvogsMulPairs_64fc_I(const double* pSrc, double* pSrcDst, size_t count);

}  // namespace teskvog::TESKVOG_BUILD
