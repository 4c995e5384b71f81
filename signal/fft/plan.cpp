/*
 * Works out how many bytes a floating-point FFT plan needs and fills one in. planSizes adds up the
 * header, the complex tables and, for real input, two recombination tables; fillPlan then writes
 * them in that order, each builder starting where the one before it ended. The two must agree on
 * which tables an order has, so a change to one needs the same change in the other. The sines
 * behind the tables are built in, or for larger orders computed in the init buffer first.
 */
#include "signal/fft/plan.h"

#include "core/routines.h"
#include "signal/fft/bit_reversal.h"
#include "signal/fft/recombination.h"
#include "signal/fft/scaling_flag.h"
#include "signal/fft/twiddle_tables.h"
#include "signal/vector/memory.h"

namespace teskvog::TESKVOG_BUILD {
namespace {

constexpr int alignment = blockAlignment;

int complexOrderOf(FFTPlanFamily family, int order) { return family.realInput ? order - 1 : order; }

bool needsTables(FFTPlanFamily family, int order) {
    return family.realInput ? order >= minRecombinedOrder : order > maxComplexKernelOrder;
}

template <class Real>
FFTSizes complexTableSizes(int order) {
    // A real order can need recombination tables while its complex half is still small enough for
    // a kernel, so zero here does not mean a plan without tables.
    if (order <= maxComplexKernelOrder) return {};
    if (order > Schedule<Real>::maxLargeOrder) {
        return byPrecision<Real>(ownvogsFFTGetSizeLarge_32f, ownvogsFFTGetSizeLarge_64f)(order);
    }
    // Order 10 takes 1028 bytes, rounded up to 1088 so that the twiddles after them keep the
    // 64-byte alignment.
    const int bitReversalBytes = roundUp((1 << order) + 4, alignment);
    return {bitReversalBytes + twiddleTableBytes<Real>(order), 0, complexBytes<Real>(order)};
}

template <class Real>
void* buildComplexTables(FFTPlan<Real>& plan, int order, SineTable<Real> sines) {
    // The header is at most 144 bytes and planSizes reserves 192 for it, which leaves room to
    // align the first table.
    auto* const tables = reinterpret_cast<int32_t*>(&plan + 1);
    if (order <= maxComplexKernelOrder) return nextTable(tables);
    plan.bitReversal = tables;
    if (order > Schedule<Real>::maxLargeOrder) {
        return byPrecision<Real>(ownvogsFFTInitLarge_32f, ownvogsFFTInitLarge_64f)(plan, order, sines, tables);
    }
    auto* const twiddles = static_cast<Real*>(ownvogsFFTInitBitRev_32f(order, tables));
    plan.twiddles = twiddles;
    // Kept without slack, which getBufferSize adds when a caller asks.
    plan.workBytes = complexBytes<Real>(order);
    return byPrecision<Real>(ownvogsFFTInitTables_32f, ownvogsFFTInitTwd_64f)(order, sines, twiddles);
}

template <class Real>
void buildRecombinationTables(FFTPlan<Real>& plan, SineTable<Real> sines, Real* forward) {
    constexpr auto& buildForward = byPrecision<Real>(ownvogsRFFTInitSplitFwd_32f, ownvogsRFFTInitSplitFwd_64f);
    constexpr auto& buildInverse = byPrecision<Real>(ownvogsRFFTInitSplitInv_32f, ownvogsRFFTInitSplitInv_64f);
    // The end of the forward table is the start of the inverse one, so forward must be built
    // first. Both take the order of the real signal, not the halved one.
    auto* const inverse = static_cast<Real*>(buildForward(plan.order, sines, forward));
    buildInverse(plan.order, sines, inverse);
    plan.forwardRecombination = forward;
    plan.inverseRecombination = inverse;
}

}  // namespace

template <class Real>
FFTSizes planSizes(FFTPlanFamily family, int order) {
    if (!needsTables(family, order)) return {withAlignmentSlack(fftHeaderBytes), 0, 0};
    FFTSizes sizes = complexTableSizes<Real>(complexOrderOf(family, order));
    sizes.plan += withAlignmentSlack(roundUp(fftHeaderBytes, alignment));
    if (family.realInput) sizes.plan += 2 * recombinationTableBytes<Real>(order);
    if (order > builtInSineOrder) {
        // A table for order 20 would hold 2^18 + 1 values.
        const auto sineBytes = static_cast<int>((lengthOf(order - 2) + 1) * sizeof(Real));
        sizes.init += withAlignmentSlack(roundUp(sineBytes, alignment));
    }
    sizes.work = withAlignmentSlack(sizes.work);
    return sizes;
}

template <class Real>
vogResult fillPlan(FFTPlan<Real>& plan, FFTPlanFamily family, int order, int flag, vogHint hint, uint8_t* initBuffer) {
    // Leaves null the pointers to tables that this order lacks, and `allocated` at 0, so that
    // freePlan spares a caller's memory.
    ownvogsZero_8u(&plan, sizeof plan);
    plan.order = order;
    plan.hint = hint;
    if (!isScalingFlag(flag)) return vogErrScalingFlag;
    plan.kind = family.kind;
    // The scale follows the full length of the signal, even where the complex transform has half
    // of it.
    setScaling(plan, flag, lengthOf(order));
    if (!needsTables(family, order)) return vogOk;

    SineTable<Real> sines = builtInSines<Real>();
    if (order > builtInSineOrder) {
        if (!initBuffer) return vogErrNullPointer;
        auto* const values = reinterpret_cast<Real*>(ownvogAlignPtr(initBuffer, blockAlignment));
        byPrecision<Real>(ownvogsFFTInitSinCos_32f, ownvogsFFTInitSinCos_64f)(order, values);
        sines = {values, order};
    }
    void* const next = buildComplexTables(plan, complexOrderOf(family, order), sines);
    if (family.realInput) buildRecombinationTables(plan, sines, static_cast<Real*>(next));
    return vogOk;
}

template FFTSizes planSizes<float>(FFTPlanFamily, int);
template FFTSizes planSizes<double>(FFTPlanFamily, int);
template vogResult fillPlan(FFTPlan<float>&, FFTPlanFamily, int, int, vogHint, uint8_t*);
template vogResult fillPlan(FFTPlan<double>&, FFTPlanFamily, int, int, vogHint, uint8_t*);

vogResult vogsFFTInitAlloc_R_32f(vogsFFTPlan_R_32f** ppPlan, int order, int flag, vogHint hint) {
    return allocatePlan<ownvogsFFTGetSize_R_32f, ownvogsFFTInit_R_32f>(ppPlan, order, flag, hint);
}

vogResult vogsFFTInitAlloc_R_64f(vogsFFTPlan_R_64f** ppPlan, int order, int flag, vogHint hint) {
    return allocatePlan<ownvogsFFTGetSize_R_64f, ownvogsFFTInit_R_64f>(ppPlan, order, flag, hint);
}

// An allocated plan lies inside the block being freed, so pPlan dangles afterwards.
vogResult vogsFFTFree_R_32f(vogsFFTPlan_R_32f* pPlan) { return freePlan(pPlan); }

vogResult vogsFFTFree_R_64f(vogsFFTPlan_R_64f* pPlan) { return freePlan(pPlan); }

}  // namespace teskvog::TESKVOG_BUILD
