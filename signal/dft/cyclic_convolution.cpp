// The cyclic convolution of two sequences of eight.
#include "core/checks.h"
#include "core/routines.h"
#include "core/simd.h"

namespace teskvog::TESKVOG_BUILD {
namespace {

// Lanes 0..3 get the term of tap i, and lanes 4..7 that of tap i ^ 4, which meets the same four samples.
template <int i>
F32x8 term(F32x8 taps, F32x8 samples) {
    return shuffle<8>(taps, taps, [](int k) { return i ^ (k & 4); }) *
           shuffle<8>(samples, samples, [](int k) { return (k % 4 - i) & 7; });
}

void ownvogsConvCyclic8x8_32f(const float* src1, const float* src2, float* dst) {
    const auto a = load<F32x8>(src1);
    const auto b = load<F32x8>(src2);
    F32x8 sum = term<0>(a, b) + term<1>(a, b);
    sum += term<5>(a, b) + term<4>(a, b);
    sum += term<3>(a, b) + term<2>(a, b);
    sum += term<7>(a, b) + term<6>(a, b);
    store(dst, sum);
}

}  // namespace

vogResult vogsConvCyclic8x8_32f(const float* pSrc1, const float* pSrc2, float* pDst) {
    if (anyNull(pSrc1, pSrc2, pDst)) return vogErrNullPointer;
    ownvogsConvCyclic8x8_32f(pSrc1, pSrc2, pDst);
    return vogOk;
}

}  // namespace teskvog::TESKVOG_BUILD
