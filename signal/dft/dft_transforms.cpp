// Sends a transform to the method of its plan's class.
#include "signal/dft/dft_transforms.h"

#include "signal/dft/chirp_z.h"
#include "signal/dft/complex_fft.h"
#include "signal/dft/direct_dft.h"
#include "signal/dft/interleaved.h"
#include "signal/dft/mixed_radix.h"
#include "signal/dft/odd_real.h"
#include "signal/dft/small_lengths.h"
#include "signal/fft/real_transforms.h"
#include "signal/vector/memory.h"

namespace teskvog::TESKVOG_BUILD {
namespace {

// The classes that leave the scaling to their caller.
vogResult transformUnscaled(Direction direction, const vogsDFTPlan* plan, const vogComplex32f* src, vogComplex32f* dst,
                            int length, uint8_t* work) {
    const int sign = direction == Direction::forward ? 1 : -1;
    // The choice follows the order used when the plan was built, and goes by the length passed in,
    // not the plan's: a real plan of 74 comes here with 37 and, unless mixed radix took it, uses
    // the direct sum.
    if (plan->mixedRadix) {
        (direction == Direction::forward ? ownvogsDFTFwdMixed_32fc : ownvogsDFTInvMixed_32fc)(plan, src, dst, work);
    } else if (length <= longestDirectLength) {
        ownvogsDFTDirect_32fc(src, dst, length, sign, plan->directTable, work);
    } else {
        return ownvogsDFTChirp_32fc(plan, src, dst, length, sign, work);
    }
    return vogOk;
}

vogResult transformComplex(Direction direction, const vogComplex32f* src, vogComplex32f* dst,
                           const vogsDFTPlan_C_32fc* plan, uint8_t* buffer) {
    plan = ownvogAlignPtr(plan, blockAlignment);
    if (const vogResult error = checkPlan(plan, src, dst)) return error;
    const bool forward = direction == Direction::forward;
    const bool scaled = forward ? plan->forwardScaled : plan->inverseScaled;
    const int length = plan->length;

    if (length <= longestSmallLength) {
        const auto& plain = forward ? ownvogsCDFTFwd_SmallTab_32fc : ownvogsCDFTInv_SmallTab_32fc;
        const auto& scaling = forward ? ownvogsCDFTFwdScale_SmallTab_32fc : ownvogsCDFTInvScale_SmallTab_32fc;
        // The kernel tables start at length 1, hence length - 1. These kernels apply the factor
        // themselves and need no work buffer.
        scaled ? scaling[length - 1](partsOf(src), partsOf(dst), plan->factor)
               : plain[length - 1](partsOf(src), partsOf(dst));
        return vogOk;
    }

    const Scratch work(plan->workSize, buffer);
    if (work.failed()) return vogErrNoMemory;
    // The FFT plan was built with the scaling flag, so its result is returned without a further
    // multiplication.
    if (plan->powerOfTwo) {
        return (forward ? ownvogsFFTFwd_CToC_32fc : ownvogsFFTInv_CToC_32fc)(src, dst, plan->complexFft, work.data());
    }
    if (const vogResult error = transformUnscaled(direction, plan, src, dst, length, work.data())) return error;
    return scaled ? vogsMulC_32f_I(partsOf(dst), 2 * length, plan->factor) : vogOk;
}

// Bins k and half - k of the real spectrum, and as many beyond them towards the middle as a Complex holds. Entry k - 1
// of the table, turned by -i, is (1 - i e^(-pi i k / half)) / 2.
template <class Complex>
[[gnu::always_inline]] inline void splitBins(vogComplex32f* data, ptrdiff_t half, ptrdiff_t k,
                                             const vogComplex32f* recombination) {
    // The mirror block starts low enough for its last value to be bin half - k. With four values,
    // half = 12 and k = 1 it covers 8 to 11, and reversing it pairs 1 with 11 and 4 with 8.
    vogComplex32f* mirror = data + half - k - (valuesIn<Complex> - 1);
    const auto p = load<Complex>(data + k);
    const Complex q = conjugate(backwards(load<Complex>(mirror)));
    // With w = e^(-pi i k / half), bin k is (p + q) / 2 - i w (p - q) / 2, which is q + t, and the
    // conjugate of bin half - k is p - t. One complex product thus serves both bins.
    const Complex t = multiplyComplex(p - q, quarterTurn<Direction::forward>(load<Complex>(recombination + k - 1)));
    // Both loads must precede the stores, since the blocks can overlap: with half = 24 and k = 9
    // they are 9 to 12 and 12 to 15. Bin 12 is then written twice, but its table entry is zero, so
    // t vanishes and both stores give its conjugate.
    store(data + k, q + t);
    store(mirror, backwards(conjugate(p - t)));
}

// Turns the DFT of real samples read as `half` complex values into the DFT of the samples, its two real bins first.
void ownvogsDFTSplitEvenReal_32f(vogComplex32f* data, ptrdiff_t half, const vogComplex32f* recombination) {
    // Value 0 holds the sum of the even samples and, as its imaginary part, that of the odd ones.
    // Samples 1, 2, 3, 4 give 4 + 6i, hence bin 0 = 10 and bin half = -2.
    const vogComplex32f first = loadOne(data);
    storeOne(data, {first.re + first.im, first.re - first.im});
    ptrdiff_t k = 1;
    // For half = 12, one block takes bins 1 to 4 with 8 to 11, a single step takes 5 with 7, and
    // bin 6, its own mirror, is only conjugated.
    for (; 2 * (k + 3) <= half; k += 4) splitBins<FourComplex>(data, half, k, recombination);
    for (; 2 * k < half; ++k) splitBins<OneComplex>(data, half, k, recombination);
    if (2 * k == half) store(data + k, conjugate(load<OneComplex>(data + k)));
}

// Even samples serve as real parts and odd ones as imaginary parts, so the half-length transform
// reads the array as it lies. The split then works in place in dst, and scaling is left to
// transformRealPacked.
vogResult transformEvenReal(const float* src, float* dst, const vogsDFTPlan* plan, uint8_t* work) {
    const int half = plan->length / 2;
    const auto* pairs = reinterpret_cast<const vogComplex32f*>(src);
    auto* bins = reinterpret_cast<vogComplex32f*>(dst);
    if (half <= longestSmallLength) {
        ownvogsCDFTHalf_SmallTab_32fc[half - 1](src, dst);
    } else if (const vogResult error = transformUnscaled(Direction::forward, plan, pairs, bins, half, work)) {
        return error;
    }
    ownvogsDFTSplitEvenReal_32f(bins, half, plan->recombination);
    return vogOk;
}

vogResult transformOddReal(const float* src, float* dst, const vogsDFTPlan* plan, uint8_t* work) {
    if (plan->mixedRadix) {
        ownvogsDFTFwdOddReal_32f(plan, src, dst, work);
    } else if (plan->length <= longestDirectLength) {
        ownvogsDFTDirectOddReal_32f(src, dst, plan->length, plan->directTable, work);
    } else {
        return ownvogsDFTChirp_R_32f(plan, src, dst, work);
    }
    return vogOk;
}

// Writes as many floats as it reads: the real bins, then the complex ones.
vogResult transformRealPacked(const float* src, float* dst, const vogsDFTPlan* plan, uint8_t* work) {
    const int length = plan->length;
    if (length <= longestSmallLength) {
        plan->forwardScaled ? ownvogsRDFTFwdScale_SmallTab_32f[length - 1](src, dst, plan->factor)
                            : ownvogsRDFTFwd_SmallTab_32f[length - 1](src, dst);
        return vogOk;
    }
    if (plan->powerOfTwo) return ownvogsFFTFwd_RToEndsFirst_32f(src, dst, plan->realFft, work);
    if (const vogResult error = (length % 2 ? transformOddReal : transformEvenReal)(src, dst, plan, work)) return error;
    // Only the classes that have not returned above still need the factor.
    return plan->forwardScaled ? vogsMulC_32f_I(dst, length, plan->factor) : vogOk;
}

// Gives the real bins their imaginary parts, and each bin its place.
void unpack(float* spectrum, ptrdiff_t length) {
    // Length 5 arrives as r0 r1 i1 r2 i2, and four floats move up by one. Length 6 arrives as r0
    // r3 r1 i1 r2 i2, and r3 moves to the end. Slot 1 is cleared last, because until then it holds
    // a value still to be moved.
    if (length % 2) {
        moveElements(spectrum + 1, spectrum + 2, length - 1);
    } else {
        store(spectrum + length, vogComplex32f{loadOne(spectrum + 1), 0});
    }
    storeOne(spectrum + 1, 0);
}

}  // namespace

vogResult ownvogsDFTFwd_CToC_32fc(const vogComplex32f* pSrc, vogComplex32f* pDst, const vogsDFTPlan_C_32fc* pPlan,
                                  uint8_t* pBuffer) {
    return transformComplex(Direction::forward, pSrc, pDst, pPlan, pBuffer);
}

vogResult ownvogsDFTInv_CToC_32fc(const vogComplex32f* pSrc, vogComplex32f* pDst, const vogsDFTPlan_C_32fc* pPlan,
                                  uint8_t* pBuffer) {
    return transformComplex(Direction::inverse, pSrc, pDst, pPlan, pBuffer);
}

// pDst must hold 2 * (length / 2 + 1) floats, more than the packed form: 8 for a length of 6, and
// 6 for a length of 5.
vogResult ownvogsDFTFwd_RToCCS_32f(const float* pSrc, float* pDst, const vogsDFTPlan_R_32f* pPlan, uint8_t* pBuffer) {
    pPlan = ownvogAlignPtr(pPlan, blockAlignment);
    if (const vogResult error = checkPlan(pPlan, pSrc, pDst)) return error;
    const Scratch work(pPlan->workSize, pBuffer);
    if (work.failed()) return vogErrNoMemory;
    const vogResult status = transformRealPacked(pSrc, pDst, pPlan, work.data());
    unpack(pDst, pPlan->length);
    return status;
}

}  // namespace teskvog::TESKVOG_BUILD
