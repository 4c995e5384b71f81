// Kernels and recombination work in the EndsFirst layout. CCS differs from it only in the ends; FreqOrder also has
// every other value one place earlier.
#include "signal/fft/real_transforms.h"

#include "signal/fft/complex_transform.h"
#include "signal/fft/recombination.h"
#include "signal/vector/memory.h"

namespace teskvog::TESKVOG_BUILD {
namespace {

// For eight samples, ccs holds X0, 0, bins 1 to 3 as pairs, X4, 0, which makes ten values.
// endsFirst holds X0, X4 and the pairs, and freqOrder holds X0, the pairs and X4, eight values
// each.
enum class Layout { ccs, endsFirst, freqOrder };

// Where a spectrum of at least two values has X(N/2), and where it has X1.
constexpr size_t lastBinAt(Layout layout, size_t length) {
    // With length 8 this gives 8 for ccs, 7 for freqOrder and 1 for endsFirst. A length of 1 has
    // no such bin, so callers test the order first.
    return layout == Layout::ccs ? length : layout == Layout::freqOrder ? length - 1 : 1;
}

constexpr size_t innerBinsAt(Layout layout) { return layout == Layout::freqOrder ? 1 : 2; }

// The two real bins, or the complex value that stands for them in the transform of half the length.
template <class Real>
struct Ends {
    // Held by value, so both survive when the buffer they came from is overwritten in place.
    Real first, last;

    static Ends of(const Real* spectrum, size_t lastAt = 1) { return {loadOne(spectrum), loadOne(spectrum + lastAt)}; }

    // From either meaning to the other.
    [[nodiscard]] Ends recombined() const { return {first + last, first - last}; }
};

// Completes a spectrum of at least two values whose inner bins lie as in EndsFirst.
template <Layout layout, class Real>
void finishSpectrum(Real* dst, size_t length, Ends<Real> ends) {
    // Must precede the stores: until it has run, dst[length - 1] holds the imaginary part of the
    // last inner bin, and X(N/2) is about to go there.
    if (layout == Layout::freqOrder) moveElements(dst + 2, dst + 1, length - 2);
    storeOne(dst, ends.first);
    storeOne(dst + lastBinAt(layout, length), ends.last);
    // The imaginary parts of the two real bins. The second lies at length + 1, so dst needs length
    // + 2 values.
    if (layout == Layout::ccs) {
        storeOne(dst + 1, 0);
        storeOne(dst + length + 1, 0);
    }
}

template <Direction direction, class Real>
void runRealKernel(const FFTPlan<Real>& plan, const Real* src, Real* dst) {
    member<Real, direction>(realForwardKernels32f, realInverseKernels32f, realForwardKernels64f, realInverseKernels64f)
        .run(plan.order, src, dst, isScaled<direction>(plan), plan.factor);
}

template <Layout layout, class Real>
void forwardByKernel(const FFTPlan<Real>& plan, const Real* src, Real* dst) {
    runRealKernel<Direction::forward>(plan, src, dst);
    // Order 0 has a single value and no X(N/2), so reading dst[1] as an end would be wrong.
    if (plan.order > 0) return finishSpectrum<layout>(dst, lengthOf(plan.order), Ends<Real>::of(dst));
    if (layout == Layout::ccs) storeOne(dst + 1, 0);
}

template <Layout layout, class Real>
void inverseByKernel(const FFTPlan<Real>& plan, const Real* src, Real* dst) {
    // An EndsFirst spectrum is already what the kernel reads, and a single value lies at 0 in
    // every layout.
    if (layout != Layout::endsFirst && plan.order > 0) {
        const size_t length = lengthOf(plan.order);
        // Read before the move, which for freqOrder in place overwrites value length - 1, where
        // X(N/2) lies.
        const auto ends = Ends<Real>::of(src, lastBinAt(layout, length));
        moveElements(src + innerBinsAt(layout), dst + 2, length - 2);
        // Only after the move: in place, a freqOrder spectrum still has the real part of bin 1 in
        // value 1 until then.
        store(dst, ends);
        src = dst;
    }
    runRealKernel<Direction::inverse>(plan, src, dst);
}

template <Layout layout, class Real>
void forwardByHalfLength(const FFTPlan<Real>& plan, const Real* src, Real* dst, Real* work) {
    const size_t length = lengthOf(plan.order);
    // Takes the N samples as N / 2 complex values, even samples as real parts and odd ones as
    // imaginary parts, hence the order less one.
    transformComplex<Direction::forward>(plan, src, dst, plan.order - 1, work);
    // Values 0 and 1 are Z0 here. The recombination leaves them alone, so the real ends are worked
    // out separately and stored last.
    const auto ends = Ends<Real>::of(dst).recombined();
    byPrecision<Real>(ownvogsRFFTFwdSplit_32f, ownvogsRFFTFwdSplit_64f)(dst, length / 2, plan.forwardRecombination);
    finishSpectrum<layout>(dst, length, ends);
}

template <Layout layout, class Real>
void inverseByHalfLength(const FFTPlan<Real>& plan, const Real* src, Real* dst, Real* work) {
    const size_t length = lengthOf(plan.order);
    const auto ends = Ends<Real>::of(src, lastBinAt(layout, length)).recombined();
    // Only freqOrder needs its inner bins shifted, since ccs already has them from value 2 on.
    // With 32 values, 1 to 30 move to 2 to 31; X16 was in 31 and has been read above.
    if (layout == Layout::freqOrder) {
        moveElements(src + 1, dst + 2, length - 2);
        src = dst;
    }
    // Has to come before the recombination, which for short lengths loads these two values from
    // dst and writes them back within its first vector.
    store(dst, ends);
    byPrecision<Real>(ownvogsRFFTInvSplit_32f, ownvogsRFFTInvSplit_64f)(src, dst, length / 2,
                                                                        plan.inverseRecombination);
    transformComplex<Direction::inverse>(plan, dst, dst, plan.order - 1, work);
}

// byKernel and byHalfLength are the two methods for one layout and direction, bound at compile
// time. The plan is read only once checkPlan has accepted it.
template <auto& byKernel, auto& byHalfLength, class Real, class Plan>
vogResult transform(const Real* pSrc, Real* pDst, const Plan* pPlan, uint8_t* pBuffer) {
    if (const vogResult error = checkPlan(pPlan, pSrc, pDst)) return error;
    // Up to 16 samples go straight to a kernel and need no work buffer. From 32 on, half the
    // length is at least 16, the least that the recombination takes.
    if (pPlan->order < minRecombinedOrder) {
        byKernel(*pPlan, pSrc, pDst);
        return vogOk;
    }
    const Scratch<Real> work = workBufferFor(*pPlan, pBuffer);
    if (work.failed()) return vogErrNoMemory;
    byHalfLength(*pPlan, pSrc, pDst, work.data());
    return vogOk;
}

template <Layout layout, class Real, class Plan>
vogResult forward(const Real* pSrc, Real* pDst, const Plan* pPlan, uint8_t* pBuffer) {
    return transform<forwardByKernel<layout, Real>, forwardByHalfLength<layout, Real>>(pSrc, pDst, pPlan, pBuffer);
}

template <Layout layout, class Real, class Plan>
vogResult inverse(const Real* pSrc, Real* pDst, const Plan* pPlan, uint8_t* pBuffer) {
    return transform<inverseByKernel<layout, Real>, inverseByHalfLength<layout, Real>>(pSrc, pDst, pPlan, pBuffer);
}

}  // namespace

// Writes N + 2 values, two more than it reads, so a buffer transformed in place needs that room as
// well. For N = 1 it writes two.
vogResult vogsFFTFwd_RToCCS_32f(const float* pSrc, float* pDst, const vogsFFTPlan_R_32f* pPlan, uint8_t* pBuffer) {
    return forward<Layout::ccs>(pSrc, pDst, pPlan, pBuffer);
}

// Ignores the imaginary parts of X0 and X(N/2), in values 1 and N + 1, whatever they hold.
vogResult vogsFFTInv_CCSToR_32f(const float* pSrc, float* pDst, const vogsFFTPlan_R_32f* pPlan, uint8_t* pBuffer) {
    return inverse<Layout::ccs>(pSrc, pDst, pPlan, pBuffer);
}

vogResult vogsFFTFwd_RToCCS_64f(const double* pSrc, double* pDst, const vogsFFTPlan_R_64f* pPlan, uint8_t* pBuffer) {
    return forward<Layout::ccs>(pSrc, pDst, pPlan, pBuffer);
}

vogResult vogsFFTInv_CCSToR_64f(const double* pSrc, double* pDst, const vogsFFTPlan_R_64f* pPlan, uint8_t* pBuffer) {
    return inverse<Layout::ccs>(pSrc, pDst, pPlan, pBuffer);
}

vogResult ownvogsFFTFwd_RToEndsFirst_32f(const float* pSrc, float* pDst, const vogsFFTPlan_R_32f* pPlan,
                                         uint8_t* pBuffer) {
    return forward<Layout::endsFirst>(pSrc, pDst, pPlan, pBuffer);
}

vogResult ownvogsFFTInv_EndsFirstToR_32f(const float* pSrc, float* pDst, const vogsFFTPlan_R_32f* pPlan,
                                         uint8_t* pBuffer) {
    return inverse<Layout::endsFirst>(pSrc, pDst, pPlan, pBuffer);
}

vogResult ownvogsFFTFwd_RToEndsFirst_64f(const double* pSrc, double* pDst, const vogsFFTPlan_R_64f* pPlan,
                                         uint8_t* pBuffer) {
    return forward<Layout::endsFirst>(pSrc, pDst, pPlan, pBuffer);
}

vogResult ownvogsFFTInv_EndsFirstToR_64f(const double* pSrc, double* pDst, const vogsFFTPlan_R_64f* pPlan,
                                         uint8_t* pBuffer) {
    return inverse<Layout::endsFirst>(pSrc, pDst, pPlan, pBuffer);
}

// Writes exactly N values, but costs a move of the N - 2 inner ones that EndsFirst does without.
vogResult ownvogsFFTFwd_RToFreqOrder_32f(const float* pSrc, float* pDst, const vogsFFTPlan_R_32f* pPlan,
                                         uint8_t* pBuffer) {
    return forward<Layout::freqOrder>(pSrc, pDst, pPlan, pBuffer);
}

// Uses pDst to rearrange the spectrum before transforming it there, so a separate pSrc keeps its
// contents.
vogResult ownvogsFFTInv_FreqOrderToR_32f(const float* pSrc, float* pDst, const vogsFFTPlan_R_32f* pPlan,
                                         uint8_t* pBuffer) {
    return inverse<Layout::freqOrder>(pSrc, pDst, pPlan, pBuffer);
}

}  // namespace teskvog::TESKVOG_BUILD
