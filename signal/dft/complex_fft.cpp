/*
 * Runs the complex FFT in either direction through one template, which checks the plan and
 * pointers, obtains a work buffer and hands the interleaved values on as plain floats.
 */
#include "signal/dft/complex_fft.h"

#include "signal/dft/interleaved.h"
#include "signal/fft/complex_transform.h"

namespace teskvog::TESKVOG_BUILD {
namespace {

template <Direction direction>
vogResult transform(const vogComplex32f* src, vogComplex32f* dst, const vogsFFTPlan_C_32fc* plan, uint8_t* buffer) {
    // This comes first because the following lines dereference the plan.
    if (const vogResult error = checkPlan(plan, src, dst)) return error;
    // The Scratch object has to live until the transform returns, which works in the memory behind
    // work.data().
    const Scratch<float> work = workBufferFor(*plan, buffer);
    if (work.failed()) return vogErrNoMemory;
    transformComplex<direction>(*plan, partsOf(src), partsOf(dst), plan->order, work.data());
    return vogOk;
}

}  // namespace

vogResult ownvogsFFTFwd_CToC_32fc(const vogComplex32f* pSrc, vogComplex32f* pDst, const vogsFFTPlan_C_32fc* pPlan,
                                  uint8_t* pBuffer) {
    return transform<Direction::forward>(pSrc, pDst, pPlan, pBuffer);
}

vogResult ownvogsFFTInv_CToC_32fc(const vogComplex32f* pSrc, vogComplex32f* pDst, const vogsFFTPlan_C_32fc* pPlan,
                                  uint8_t* pBuffer) {
    return transform<Direction::inverse>(pSrc, pDst, pPlan, pBuffer);
}

}  // namespace teskvog::TESKVOG_BUILD
