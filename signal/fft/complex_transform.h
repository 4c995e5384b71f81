// The complex transform of any order, by the method that suits it.
#pragma once

#include "core/scratch.h"
#include "signal/fft/huge_core.h"
#include "signal/fft/kernels.h"
#include "signal/fft/large_core.h"
#include "signal/fft/scaling.h"

namespace teskvog::TESKVOG_BUILD {

// The caller's buffer, or else one for the call. It has failed() when there is no memory.
template <class Real>
Scratch<Real> workBufferFor(const FFTPlan<Real>& plan, uint8_t* pBuffer) {
    return {static_cast<size_t>(plan.workBytes) / sizeof(Real), pBuffer};
}

// 2^order interleaved complex values, scaled as the plan says. dst may be src.
template <Direction direction, class Real>
void transformComplex(const FFTPlan<Real>& plan, const Real* src, Real* dst, int order, Real* work) {
    if (order <= maxComplexKernelOrder) {
        member<Real, direction>(complexForwardKernels32f, complexInverseKernels32f, complexForwardKernels64f,
                                complexInverseKernels64f)
            .run(order, src, dst, isScaled<direction>(plan), plan.factor);
    } else if (order <= Schedule<Real>::maxLargeOrder) {
        constexpr auto& large = member<Real, direction>(ownvogsCFFTFwdLarge_32fc, ownvogsCFFTInvLarge_32fc,
                                                        ownvogsCFFTFwdLarge_64fc, ownvogsCFFTInvLarge_64fc);
        large(src, dst, lengthOf(order), plan.twiddles, plan.bitReversal, work);
        applyFactor<direction>(plan, dst, lengthOf(order));
    } else {
        constexpr auto& huge = member<Real, direction>(ownvogsCFFTFwdHuge_32fc, ownvogsCFFTInvHuge_32fc,
                                                       ownvogsCFFTFwdHuge_64fc, ownvogsCFFTInvHuge_64fc);
        huge(plan, src, dst, order, work);
    }
}

}  // namespace teskvog::TESKVOG_BUILD
