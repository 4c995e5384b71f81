// Gathers chosen columns of a two-dimensional array.
#include "core/checks.h"
#include "core/routines.h"
#include "core/simd.h"

namespace teskvog::composite {
using namespace TESKVOG_BUILD;

namespace {

// Builds each output row by looking up source columns through one index list that all rows share,
// so indices {2, 0, 2} turn the row {10, 11, 12} into {12, 10, 12}. Both entry points check their
// arguments and then call gatherRow per row; one finds rows by a step, the other through tables of
// row pointers. An index is checked only when it is reached, so a bad one returns an error with
// the columns before it already written.
vogResult gatherRow(const int16_t* src, int srcLen, int16_t* dst, const int32_t* indices, int dstLen) {
    for (int j = 0; j < dstLen; ++j) {
        const int32_t column = loadOne(indices + j);
        if (column < 0 || column >= srcLen) return vogErrBadSize;
        storeOne(dst + j, loadOne(src + column));
    }
    return vogOk;
}

}  // namespace

vogResult vogsCopyColumn_Indirect_16s_D2(const int16_t* pSrc, int srcLen, int srcStep, int16_t* pDst,
                                         const int32_t* pIndex, int dstLen, int dstStep, int height) {
    if (anyNull(pSrc, pDst, pIndex)) return vogErrNullPointer;
    if (dstLen < 1 || srcLen < 1 || height < 1) return vogErrBadSize;
    // Steps count elements, not bytes.
    if (srcStep < srcLen || dstStep < dstLen) return vogErrArrayStep;
    // As ptrdiff_t, r widens the products r * srcStep and r * dstStep, which could overflow an int
    // on 64-bit builds.
    for (ptrdiff_t r = 0; r < height; ++r) {
        if (const vogResult error = gatherRow(pSrc + r * srcStep, srcLen, pDst + r * dstStep, pIndex, dstLen))
            return error;
    }
    return vogOk;
}

vogResult vogsCopyColumn_Indirect_16s_D2L(const int16_t* const* ppSrc, int srcLen, int16_t* const* ppDst,
                                          const int32_t* pIndex, int dstLen, int height) {
    if (anyNull(ppSrc, ppDst, pIndex)) return vogErrNullPointer;
    if (dstLen < 1 || srcLen < 1 || height < 1) return vogErrBadSize;
    for (int r = 0; r < height; ++r) {
        const int16_t* src = loadOne(ppSrc + r);
        int16_t* dst = loadOne(ppDst + r);
        // Row pointers are checked on arrival, so rows before a null one are already written.
        if (anyNull(src, dst)) return vogErrNullPointer;
        if (const vogResult error = gatherRow(src, srcLen, dst, pIndex, dstLen)) return error;
    }
    return vogOk;
}

}  // namespace teskvog::composite
