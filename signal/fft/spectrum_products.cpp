/*
 * Multiplies the packed spectra of two real signals in place, in single and double precision. A
 * packed spectrum holds one or two purely real bins and otherwise (re, im) pairs, so the functions
 * that take a len check their vectors, multiply the real bins as scalars and hand the pairs to
 * mapPairs. The two layouts differ in where an even length keeps its second real bin: right after
 * the first, or at the very end.
 */
#include "core/map_lanes.h"
#include "signal/fft/real_transforms.h"

namespace teskvog::TESKVOG_BUILD {
namespace {

template <class Real>
void mapPairs(const Real* src, Real* srcDst, size_t count, auto product) {
    using Complex = std::conditional_t<std::is_same_v<Real, float>, vogComplex32f, vogComplex64f>;
    auto* const values = reinterpret_cast<Complex*>(srcDst);
    mapLanes(values, static_cast<ptrdiff_t>(count), product, reinterpret_cast<const Complex*>(src), values);
}

template <class Real>
void multiplyRealBin(const Real* src, Real* srcDst, size_t at) {
    storeOne(srcDst + at, loadOne(srcDst + at) * loadOne(src + at));
}

template <auto& multiplyPairs, class Real>
vogResult multiplyEndsFirst(const Real* pSrc, Real* pSrcDst, int len) {
    if (const vogResult error = checkVectors(len, pSrc, pSrcDst)) return error;
    // Only an even length has a second real bin: 6 values are 2 real bins and 2 pairs, 5 values
    // are 1 real bin and 2 pairs.
    const int realBins = len % 2 == 0 ? 2 : 1;
    for (int at = 0; at < realBins; ++at) multiplyRealBin(pSrc, pSrcDst, at);
    if (len > realBins) multiplyPairs(pSrc + realBins, pSrcDst + realBins, (len - realBins) / 2);
    return vogOk;
}

}  // namespace

void ownvogsMulPairs_32fc_I(const float* pSrc, float* pSrcDst, size_t count) {
    mapPairs(pSrc, pSrcDst, count, multiplyComplex<F32x8>);
}

void ownvogsMulPairs_64fc_I(const double* pSrc, double* pSrcDst, size_t count) {
    mapPairs(pSrc, pSrcDst, count, multiplyComplex<F64x4>);
}

vogResult ownvogsMulEndsFirst_32f_I(const float* pSrc, float* pSrcDst, int len) {
    return multiplyEndsFirst<ownvogsMulPairs_32fc_I>(pSrc, pSrcDst, len);
}

vogResult ownvogsMulEndsFirst_64f_I(const double* pSrc, double* pSrcDst, int len) {
    return multiplyEndsFirst<ownvogsMulPairs_64fc_I>(pSrc, pSrcDst, len);
}

vogResult ownvogsMulFreqOrderConj_32f_I(const float* pSrc, float* pSrcDst, int len) {
    if (const vogResult error = checkVectors(len, pSrc, pSrcDst)) return error;
    multiplyRealBin(pSrc, pSrcDst, 0);
    if (len % 2 == 0) multiplyRealBin(pSrc, pSrcDst, len - 1);
    if (len < 3) return vogOk;
    // The negated odd parts conjugate the destination, not the source: s = 1 + 2i and d = 3 + 4i
    // give s * conj(d) = 11 + 2i.
    mapPairs(pSrc + 1, pSrcDst + 1, (len - 1) / 2,
             [](F32x8 s, F32x8 d) { return subtractAdd(s * duplicateEven(d), swapPairs(s) * -duplicateOdd(d)); });
    return vogOk;
}

}  // namespace teskvog::TESKVOG_BUILD
