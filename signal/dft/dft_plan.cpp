/*
 * Creates, measures and frees the plans that the transforms read. Creation zeroes a plan and lets
 * build pick the class by length; a class that needs tables hangs them on the plan and sets the
 * work size. Whatever a builder allocates must stay reachable from the plan, since one release
 * routine undoes finished and half-built plans alike.
 */
#include "signal/dft/dft_plan.h"

#include <bit>

#include "signal/dft/base_twiddles.h"
#include "signal/dft/chirp_z.h"
#include "signal/dft/complex_fft.h"
#include "signal/dft/direct_dft.h"
#include "signal/dft/mixed_radix.h"
#include "signal/fft/scaling_flag.h"
#include "signal/vector/memory.h"

namespace teskvog::TESKVOG_BUILD {
namespace {

// Below these, every size in bytes fits 32 bits.
constexpr int tableLengthLimit = 1 << 27;
constexpr int chirpLengthLimit = 1 << 26;

bool isReal(const vogsDFTPlan& plan) { return plan.kind == vogKindDFT_R_32f; }

// The order is the number of trailing zero bits, so a length of 1024 gives 10. The flag goes into
// the FFT plan, which is why the transforms multiply by no factor after an FFT.
vogResult buildFft(vogsDFTPlan& plan, int flag) {
    plan.powerOfTwo = 1;
    const int order = std::countr_zero(static_cast<unsigned>(plan.length));
    if (isReal(plan)) {
        if (const vogResult error = vogsFFTInitAlloc_R_32f(&plan.realFft, order, flag, plan.hint)) return error;
        return ownvogsFFTGetBufSize_R_32f(plan.realFft, &plan.workSize);
    }
    if (const vogResult error = ownvogsFFTInitAlloc_C_32fc(&plan.complexFft, order, flag, plan.hint)) return error;
    return ownvogsFFTGetBufSize_C_32fc(plan.complexFft, &plan.workSize);
}

// The class of a transform of `length` values, which is the plan's length or half of it.
vogResult buildClass(vogsDFTPlan& plan, int length, bool realValues, const vogComplex32f* base) {
    if (length <= longestSmallLength) return vogOk;
    if (adoptFactors(plan, length)) {
        plan.oddReal = realValues;
        return ownvogsDFTPlanInit_32fc(&plan, length, base, plan.length);
    }
    if (length <= longestDirectLength) {
        plan.directTable = ownvogsDFTDirectInit_32fc(length, base, plan.length);
        // The direct sum keeps a sum and a difference for each pair of inputs. A complex length of
        // 23 has 11 pairs of 16 bytes, 176 in all, within the 184 counted here; real values take
        // half of that.
        plan.workSize = withAlignmentSlack(length * (realValues ? sizeof(float) : sizeof(vogComplex32f)));
        return plan.directTable ? vogOk : vogErrNoMemory;
    }
    return length < chirpLengthLimit ? ownvogsDFTChirpInit_32fc(&plan, length, base, plan.length) : vogErrBadSize;
}

// Entry k - 1 is (cos t, 1 - sin t) / 2 for t = 2 pi k / length.
vogResult buildRecombination(vogsDFTPlan& plan, const vogComplex32f* base) {
    // A quarter of the length is enough, because each step of the split handles bins k and half -
    // k together. A length of 24 gives six entries, for k = 1 to 6 of a half of 12.
    const int entries = divideRoundingUp(plan.length, 4);
    plan.recombination = Scratch<vogComplex32f>(entries).release();
    if (!plan.recombination) return vogErrNoMemory;
    for (int k = 1; k <= entries; ++k) {
        plan.recombination[k - 1] = {0.5F * base[k].re, static_cast<float>(0.5 + 0.5 * base[k].im)};
    }
    return vogOk;
}

// A real plan of even length needs the recombination table as well as the class of its half. Both
// draw on the base table of the full length, in which the half's twiddles lie two entries apart.
vogResult buildTables(vogsDFTPlan& plan, const vogComplex32f* base) {
    if (!isReal(plan) || plan.length % 2) return buildClass(plan, plan.length, isReal(plan), base);
    if (const vogResult error = buildRecombination(plan, base)) return error;
    return buildClass(plan, plan.length / 2, false, base);
}

// The order of the tests sets the class: 16 is a power of two but goes to the fixed kernels.
// Scaling is set before the first return because those kernels use the factor too.
vogResult build(vogsDFTPlan& plan, int flag) {
    if (!isScalingFlag(flag)) return vogErrScalingFlag;
    setScaling(plan, flag, plan.length);
    if (plan.length <= longestSmallLength) return vogOk;
    if (std::has_single_bit(static_cast<unsigned>(plan.length))) return buildFft(plan, flag);
    if (plan.length >= tableLengthLimit) return vogErrBadSize;

    vogComplex32f* base = ownvogsDFTCosSin_32f(plan.length);
    if (!base) return vogErrNoMemory;
    const vogResult status = buildTables(plan, base);
    // The base table goes on success and failure alike, so no builder may keep a pointer into it.
    vogsFree(base);
    return status;
}

// Also for a plan that is partly built: each of these calls passes over a null pointer.
void release(vogsDFTPlan* plan) {
    // The two FFT pointers share a union, so kind decides which one is freed; it must be set
    // before build can fail.
    isReal(*plan) ? vogsFFTFree_R_32f(plan->realFft) : ownvogsFFTFree_C_32fc(plan->complexFft);
    vogsFree(plan->directTable);
    vogsFree(plan->recombination);
    vogsFree(plan->chirp);
    vogsFree(plan->chirpSpectrum);
    vogsFree(plan->digitReversal);
    ownvogsDFTFree_C_32fc(plan->innerPlan);

    // Neighbouring stages may share a direct table. Tables A, A, B are freed as A and B, which
    // works only while no other table lies between the stages that share one.
    const vogsDFTDirectTable* releasedLast = nullptr;
    for (const vogsDFTStage& stage : plan->stages) {
        vogsFree(stage.twiddles);
        if (!stage.directTable || stage.directTable == releasedLast) continue;
        releasedLast = stage.directTable;
        vogsFree(stage.directTable);
    }
    plan->kind = vogKindNone;
    vogsFree(plan);
}

template <class Plan>
vogResult createDftPlan(Plan** ppPlan, int length, int flag, vogHint hint) {
    if (const vogResult error = checkVectors(length, ppPlan)) return error;
    Plan* plan = Scratch<Plan>(1).release();
    if (!plan) return vogErrNoMemory;
    // Zeroing must come before build, as release reads every pointer and walks all the stages even
    // after an early failure.
    ownvogsZero_8u(plan, sizeof *plan);
    plan->kind = Plan::family.kind;
    plan->length = length;
    plan->hint = hint;
    if (const vogResult error = build(*plan, flag)) {
        release(plan);
        return error;
    }
    *ppPlan = plan;
    return vogOk;
}

template <class Plan>
vogResult freeDftPlan(Plan* plan) {
    if (const vogResult error = checkPlan(plan)) return error;
    release(plan);
    return vogOk;
}

template <class Plan>
vogResult getWorkSize(const Plan* plan, int* pSize) {
    if (!pSize) return vogErrNullPointer;
    plan = ownvogAlignPtr(plan, blockAlignment);
    if (const vogResult error = checkPlan(plan)) return error;
    *pSize = plan->workSize;
    return vogOk;
}

}  // namespace

vogResult ownvogsDFTInitAlloc_C_32fc(vogsDFTPlan_C_32fc** ppPlan, int length, int flag, vogHint hint) {
    return createDftPlan(ppPlan, length, flag, hint);
}

vogResult ownvogsDFTInitAlloc_R_32f(vogsDFTPlan_R_32f** ppPlan, int length, int flag, vogHint hint) {
    return createDftPlan(ppPlan, length, flag, hint);
}

vogResult ownvogsDFTFree_C_32fc(vogsDFTPlan_C_32fc* pPlan) { return freeDftPlan(pPlan); }
vogResult ownvogsDFTFree_R_32f(vogsDFTPlan_R_32f* pPlan) { return freeDftPlan(pPlan); }

vogResult ownvogsDFTGetBufSize_C_32fc(const vogsDFTPlan_C_32fc* pPlan, int* pSize) { return getWorkSize(pPlan, pSize); }
vogResult ownvogsDFTGetBufSize_R_32f(const vogsDFTPlan_R_32f* pPlan, int* pSize) { return getWorkSize(pPlan, pSize); }

}  // namespace teskvog::TESKVOG_BUILD
