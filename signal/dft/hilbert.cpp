// The analytic signal: the spectrum of the samples with its negative frequencies folded onto the positive ones.
#include <algorithm>

#include "core/checks.h"
#include "core/routines.h"
#include "core/scratch.h"
#include "signal/dft/complex_arrays.h"
#include "signal/dft/dft_transforms.h"
#include "signal/dft/interleaved.h"

// Holds a real plan for the way to the spectrum and a complex plan for the way back, both of the
// same length and both owned by this record. `kind` is tested before a plan is used or freed.
struct vogsHilbertPlan_32f32fc {
    teskvog::Kind kind;
    int32_t length;
    int32_t workSize;  // the most that either transform needs
    vogHint hint;
    vogsDFTPlan_C_32fc* complexPlan;
    vogsDFTPlan_R_32f* realPlan;
};

namespace teskvog::TESKVOG_BUILD {
namespace {

// Stops at the first failure and leaves what it has built in the plan for the caller to free. The
// sizes start at 0, so the maximum is defined even then.
vogResult buildPlans(vogsHilbertPlan_32f32fc& plan) {
    int complexSize = 0;
    int realSize = 0;
    vogResult status = ownvogsDFTInitAlloc_C_32fc(&plan.complexPlan, plan.length, vogFFTScaleInverse, plan.hint);
    if (status == vogOk) status = ownvogsDFTInitAlloc_R_32f(&plan.realPlan, plan.length, vogFFTScaleInverse, plan.hint);
    if (status == vogOk) status = ownvogsDFTGetBufSize_C_32fc(plan.complexPlan, &complexSize);
    if (status == vogOk) status = ownvogsDFTGetBufSize_R_32f(plan.realPlan, &realSize);
    plan.workSize = std::max(complexSize, realSize);
    return status;
}

// Doubles the bins when both pointers are the same, by adding the array to itself as 2 * count
// floats.
vogResult ownvogsHilbertDouble_32fc_I(const vogComplex32f* pSrc, vogComplex32f* pSrcDst, int count) {
    if (count < 1) return vogErrBadSize;
    return vogsAdd_32f_I(partsOf(pSrc), partsOf(pSrcDst), 2 * count);
}

}  // namespace

vogResult vogsHilbertInitAlloc_32f32fc(vogsHilbertPlan_32f32fc** ppPlan, int length, vogHint hint) {
    if (const vogResult error = checkVectors(length, ppPlan)) return error;
    Scratch<vogsHilbertPlan_32f32fc> block(1);
    if (block.failed()) return vogErrNoMemory;
    vogsHilbertPlan_32f32fc& plan = *block.data();
    // The plan pointers must be null before buildPlans, since the cleanup below passes on both,
    // even if the first allocation failed.
    plan = {vogKindHilbert_32f32fc, length, 0, hint, nullptr, nullptr};
    if (const vogResult error = buildPlans(plan)) {
        ownvogsDFTFree_C_32fc(plan.complexPlan);
        ownvogsDFTFree_R_32f(plan.realPlan);
        return error;
    }
    *ppPlan = block.release();
    return vogOk;
}

vogResult vogsHilbertFree_32f32fc(vogsHilbertPlan_32f32fc* pPlan) {
    if (!pPlan) return vogErrNullPointer;
    if (pPlan->kind != vogKindHilbert_32f32fc) return vogErrKindMismatch;
    // If a transform's plan cannot be freed, the function returns early and the record stays
    // allocated with its kind intact.
    if (const vogResult error = ownvogsDFTFree_C_32fc(pPlan->complexPlan)) return error;
    if (const vogResult error = ownvogsDFTFree_R_32f(pPlan->realPlan)) return error;
    pPlan->kind = vogKindNone;
    vogsFree(pPlan);
    return vogOk;
}

vogResult vogsHilbert_32f32fc(const float* pSrc, vogComplex32f* pDst, const vogsHilbertPlan_32f32fc* pPlan) {
    if (anyNull(pSrc, pDst, pPlan)) return vogErrNullPointer;
    if (pPlan->kind != vogKindHilbert_32f32fc) return vogErrKindMismatch;
    const int length = pPlan->length;

    // Bin 0 and the Nyquist bin are their own mirror images, and the shortest lengths have no others.
    const int positiveBins = (length - 1) / 2;
    if (positiveBins == 0) {
        // Running backwards lets pDst share its start with pSrc: storing value i covers floats 2i
        // and 2i + 1, which have been read by then.
        for (int i = length - 1; i >= 0; --i) storeOne(pDst + i, {loadOne(pSrc + i), 0});
        return vogOk;
    }

    if (const vogResult error = ownvogsDFTFwd_RToCCS_32f(pSrc, partsOf(pDst), pPlan->realPlan, nullptr)) return error;
    // Doubling makes up for the negative bins cleared next, so the real part remains the input
    // signal. For length 8, bins 1 to 3 are doubled, 0 and 4 stay, and 5 to 7 are cleared; for
    // length 7, bins 1 to 3 are doubled and 4 to 6 cleared.
    ownvogsHilbertDouble_32fc_I(pDst + 1, pDst + 1, positiveBins);
    ownvogsZero_32fc(pDst + (length - positiveBins), positiveBins);
    return ownvogsDFTInv_CToC_32fc(pDst, pDst, pPlan->complexPlan, nullptr);
}

}  // namespace teskvog::TESKVOG_BUILD
