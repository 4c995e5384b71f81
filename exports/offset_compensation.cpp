// A first-order high-pass filter whose state the caller carries from block to block.
#include "core/checks.h"
#include "core/routines.h"
#include "core/simd.h"

namespace teskvog::composite {
using namespace TESKVOG_BUILD;

// Each output is factor times the previous output plus the change in input: with factor 0.5 and
// zero state, inputs 1, 1, 1 give 1, 0.5, 0.25. Only the input state is written back; to continue,
// the caller passes the last output as dstLast.
vogResult vogsCompensateOffset_32f(const float* pSrc, float* pDst, int len, float* pSrcLast, float dstLast,
                                   float factor) {
    if (const vogResult error = checkVectors(len, pSrc, pDst, pSrcLast)) return error;
    float srcLast = loadOne(pSrcLast);
    for (int n = 0; n < len; ++n) {
        // Read before the store, since pDst may be pSrc.
        const float input = loadOne(pSrc + n);
        dstLast = factor * dstLast + (input - srcLast);
        srcLast = input;
        storeOne(pDst + n, dstLast);
    }
    storeOne(pSrcLast, srcLast);
    return vogOk;
}

vogResult vogsCompensateOffset_32f_I(float* pSrcDst, int len, float* pSrcLast, float dstLast, float factor) {
    return vogsCompensateOffset_32f(pSrcDst, pSrcDst, len, pSrcLast, dstLast, factor);
}

}  // namespace teskvog::composite
