// The FFT of complex values, which serves the DFT plans whose length is a power of two.
#pragma once

#include "signal/fft/plan.h"

struct vogsFFTPlan_C_32fc : teskvog::FFTPlan<float> {
    static constexpr teskvog::FFTPlanFamily family{teskvog::vogKindFFT_C_32fc, 28, false};
};

namespace teskvog::TESKVOG_BUILD {

inline constexpr auto& ownvogsFFTGetSize_C_32fc = getPlanSizes<vogsFFTPlan_C_32fc>;
inline constexpr auto& ownvogsFFTInit_C_32fc = initPlan<vogsFFTPlan_C_32fc>;
inline constexpr auto& ownvogsFFTInitAlloc_C_32fc =
    allocatePlan<ownvogsFFTGetSize_C_32fc, ownvogsFFTInit_C_32fc, vogsFFTPlan_C_32fc>;
inline constexpr auto& ownvogsFFTFree_C_32fc = freePlan<vogsFFTPlan_C_32fc>;
inline constexpr auto& ownvogsFFTGetBufSize_C_32fc = getBufferSize<vogsFFTPlan_C_32fc>;

// These check, scale and take their work buffer as the exported real transforms do. pDst may be pSrc.
vogResult ownvogsFFTFwd_CToC_32fc(const vogComplex32f* pSrc, vogComplex32f* pDst, const vogsFFTPlan_C_32fc* pPlan,
                                  uint8_t* pBuffer);
vogResult ownvogsFFTInv_CToC_32fc(const vogComplex32f* pSrc, vogComplex32f* pDst, const vogsFFTPlan_C_32fc* pPlan,
                                  uint8_t* pBuffer);

}  // namespace teskvog::TESKVOG_BUILD
