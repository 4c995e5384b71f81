// The exported elementary functions, and the records through which they find their kernels.
#include "core/checks.h"
#include "core/routines.h"
#include "signal/vecmath/kernels.h"

namespace teskvog::TESKVOG_BUILD {
namespace {

// A function's kernels by accuracy: LA serves the class A21, HA the class A24. A slot that no export needs may be null.
// Each slot has a figure, which nothing reads.
template <class Kernel>
struct vogsElemKernelDesc {
    // The exports call through their slot without a null test, so a slot has to be filled before
    // an export is pointed at it.
    Kernel* kernelLA;
    Kernel* kernelHA;
    Kernel* kernelA11;
    float figureLA, figureHA, figureA11;
};

using Unary = vogsElemKernelDesc<UnaryKernel>;
using Binary = vogsElemKernelDesc<BinaryKernel>;
using WithScalar = vogsElemKernelDesc<ScalarKernel>;

// The initialisers are positional: LA, HA, A11, then the figures in the same order. The kernels of
// one row share a type, so two swapped slots would still compile.
constexpr Unary acosDesc{nullptr, nullptr, ownvogsAcos_32f_A11, 3.65F, 4.47F, 3.64F};
constexpr Unary asinDesc{ownvogsAsin_32f_A11, nullptr, ownvogsAsin_32f_A11, 3.67F, 4.31F, 3.67F};
constexpr Unary atanDesc{nullptr, nullptr, ownvogsAtan_32f_A11, 4.84F, 11.05F, 3.44F};
constexpr Binary atan2Desc{nullptr, nullptr, ownvogsAtan2_32f_A11, 5.45F, 13.71F, 4.55F};
// One kernel fills all three slots, so the accuracy class makes no difference here.
constexpr Unary ceilDesc{ownvogsCeil_32f, ownvogsCeil_32f, ownvogsCeil_32f, 0.44F, 0.44F, 0.44F};
constexpr Unary cosDesc{nullptr, nullptr, ownvogsCos_32f_A11, 3.19F, 6.44F, 2.62F};
constexpr Unary coshDesc{nullptr, nullptr, ownvogsCosh_32f_A11, 3.08F, 6.81F, 2.94F};
// LA is the quintic, with a worst error of 2.48e-7, and A11 the cubic, with 1.83e-4.
constexpr Unary expDesc{ownvogsExp_32f_A21, nullptr, ownvogsExp_32f_A11, 3.92F, 4.27F, 1.92F};
constexpr Unary floorDesc{ownvogsFloor_32f, ownvogsFloor_32f, ownvogsFloor_32f, 0.46F, 0.46F, 0.46F};
constexpr Unary lnDesc{ownvogsLn_32f_A21, nullptr, ownvogsLn_32f_A11, 3.24F, 4.16F, 2.11F};
constexpr Unary log10Desc{ownvogsLog10_32f_A21, nullptr, ownvogsLog10_32f_A11, 3.20F, 4.74F, 2.31F};
constexpr Binary powDesc{nullptr, ownvogsPow_32f_A24, ownvogsPow_32f_A11, 12.70F, 13.81F, 7.65F};
constexpr WithScalar powxDesc{nullptr, ownvogsPowx_32f_A24, ownvogsPowx_32f_A11, 11.88F, 12.87F, 7.24F};
constexpr Unary sinDesc{nullptr, nullptr, ownvogsSin_32f_A11, 3.12F, 4.46F, 2.45F};
constexpr Unary sinhDesc{nullptr, nullptr, ownvogsSinh_32f_A11, 3.20F, 7.34F, 2.87F};
constexpr Unary tanDesc{nullptr, nullptr, ownvogsTan_32f_A11, 5.06F, 14.46F, 4.00F};
constexpr Unary tanhDesc{nullptr, nullptr, ownvogsTanh_32f_A11, 7.70F, 12.79F, 7.67F};

// Hands back the kernel's own status. What becomes of it is decided in the export.
vogResult ownvogsExpEntry_32f_A21(const float* pSrc, float* pDst, int len) { return expDesc.kernelLA(pSrc, pDst, len); }
vogResult ownvogsLnEntry_32f_A21(const float* pSrc, float* pDst, int len) { return lnDesc.kernelLA(pSrc, pDst, len); }

}  // namespace

vogResult vogsExp_32f(const float* pSrc, float* pDst, int len) {
    // The kernel tests its arguments again, length first. Testing here as well makes the answer of
    // checkVectors the one that the caller gets.
    if (const vogResult error = checkVectors(len, pSrc, pDst)) return error;
    // The status is dropped: an input of 100 stores infinity and the call still returns vogOk,
    // where vogsExp_32f_A11 returns vogWarnResultOverflow.
    ownvogsExpEntry_32f_A21(pSrc, pDst, len);
    return vogOk;
}

vogResult vogsLn_32f(const float* pSrc, float* pDst, int len) {
    if (const vogResult error = checkVectors(len, pSrc, pDst)) return error;
    // Turns the kernel's general warnings into those specific to logarithms. vogsLn_32f_A11 passes
    // the kernel's status on untranslated.
    switch (ownvogsLnEntry_32f_A21(pSrc, pDst, len)) {
        case vogWarnPole: return vogWarnLogOfZero;
        case vogWarnOutOfDomain: return vogWarnLogOfNegative;
        default: return vogOk;
    }
}

vogResult vogsCeil_32f(const float* pSrc, float* pDst, int len) { return ceilDesc.kernelHA(pSrc, pDst, len); }
vogResult vogsFloor_32f(const float* pSrc, float* pDst, int len) { return floorDesc.kernelHA(pSrc, pDst, len); }
// The status covers the whole array, and a later warning replaces an earlier one: inputs 100 and
// then -90 return vogWarnResultUnderflow, though the first result is infinity.
vogResult vogsExp_32f_A11(const float* pSrc, float* pDst, int len) { return expDesc.kernelA11(pSrc, pDst, len); }
vogResult vogsLn_32f_A11(const float* pSrc, float* pDst, int len) { return lnDesc.kernelA11(pSrc, pDst, len); }
vogResult vogsLog10_32f_A11(const float* pSrc, float* pDst, int len) { return log10Desc.kernelA11(pSrc, pDst, len); }
vogResult vogsLog10_32f_A21(const float* pSrc, float* pDst, int len) { return log10Desc.kernelLA(pSrc, pDst, len); }
vogResult vogsSin_32f_A11(const float* pSrc, float* pDst, int len) { return sinDesc.kernelA11(pSrc, pDst, len); }
vogResult vogsCos_32f_A11(const float* pSrc, float* pDst, int len) { return cosDesc.kernelA11(pSrc, pDst, len); }
vogResult vogsTan_32f_A11(const float* pSrc, float* pDst, int len) { return tanDesc.kernelA11(pSrc, pDst, len); }
// The range reaches a little beyond that of the exponential, because e^x is halved: 89 still gives
// a finite result, while 90 gives infinity and vogWarnResultOverflow.
vogResult vogsSinh_32f_A11(const float* pSrc, float* pDst, int len) { return sinhDesc.kernelA11(pSrc, pDst, len); }
vogResult vogsCosh_32f_A11(const float* pSrc, float* pDst, int len) { return coshDesc.kernelA11(pSrc, pDst, len); }
// Draws no warnings, since its kernel has no special-value routine. Only argument errors come
// back.
vogResult vogsTanh_32f_A11(const float* pSrc, float* pDst, int len) { return tanhDesc.kernelA11(pSrc, pDst, len); }
// An input beyond 1 in magnitude stores a NaN and returns vogWarnOutOfDomain; exactly 1 or -1 is
// served with vogOk.
vogResult vogsAsin_32f_A11(const float* pSrc, float* pDst, int len) { return asinDesc.kernelA11(pSrc, pDst, len); }
vogResult vogsAcos_32f_A11(const float* pSrc, float* pDst, int len) { return acosDesc.kernelA11(pSrc, pDst, len); }
vogResult vogsAtan_32f_A11(const float* pSrc, float* pDst, int len) { return atanDesc.kernelA11(pSrc, pDst, len); }

// The ordinate comes first. Swapped arrays would compile and give other angles: y = 1, x = 0 is
// pi/2, but y = 0, x = 1 is 0.
vogResult vogsAtan2_32f_A11(const float* pSrcY, const float* pSrcX, float* pDst, int len) {
    return atan2Desc.kernelA11(pSrcY, pSrcX, pDst, len);
}

vogResult vogsPow_32f_A11(const float* pBase, const float* pExponent, float* pDst, int len) {
    return powDesc.kernelA11(pBase, pExponent, pDst, len);
}

vogResult vogsPow_32f_A24(const float* pBase, const float* pExponent, float* pDst, int len) {
    return powDesc.kernelHA(pBase, pExponent, pDst, len);
}

// The exponent is passed by value and serves every element, hence the separate descriptor type.
vogResult vogsPowx_32f_A11(const float* pBase, float exponent, float* pDst, int len) {
    return powxDesc.kernelA11(pBase, exponent, pDst, len);
}

vogResult vogsPowx_32f_A24(const float* pBase, float exponent, float* pDst, int len) {
    return powxDesc.kernelHA(pBase, exponent, pDst, len);
}

}  // namespace teskvog::TESKVOG_BUILD
