/*
 * Clears, conjugates and multiplies arrays of complex values, with the length and pointers checked
 * first and a failed check returned as the result.
 */
#include "signal/dft/complex_arrays.h"

#include "signal/dft/interleaved.h"
#include "signal/vector/elementwise.h"
#include "signal/vector/memory.h"

namespace teskvog::TESKVOG_BUILD {
namespace {

// Returns nothing, so it cannot report a bad argument; ownvogsConj_32fc checks both pointers and
// the length before calling it.
void ownvogsConjPairs_32fc(const vogComplex32f* src, vogComplex32f* dst, int len) {
    mapLanes(dst, len, [](FourComplex x) { return conjugate(x); }, src);
}

}  // namespace

vogResult ownvogsZero_32fc(vogComplex32f* pDst, int len) {
    if (const vogResult error = checkVectors(len, pDst)) return error;
    zeroElements(pDst, len);
    return vogOk;
}

vogResult ownvogsConj_32fc(const vogComplex32f* pSrc, vogComplex32f* pDst, int len) {
    if (const vogResult error = checkVectors(len, pSrc, pDst)) return error;
    ownvogsConjPairs_32fc(pSrc, pDst, len);
    return vogOk;
}

vogResult ownvogsMul_32fc(const vogComplex32f* pSrc1, const vogComplex32f* pSrc2, vogComplex32f* pDst, int len) {
    return checkAndMap(pDst, len, [](FourComplex a, FourComplex b) { return multiplyComplex(a, b); }, pSrc1, pSrc2);
}

vogResult ownvogsMul_32fc_I(const vogComplex32f* pSrc, vogComplex32f* pSrcDst, int len) {
    // pSrcDst is both the second factor and the destination, so ownvogsMul_32fc has to keep
    // working when pDst equals pSrc2.
    return ownvogsMul_32fc(pSrc, pSrcDst, pSrcDst, len);
}

}  // namespace teskvog::TESKVOG_BUILD
