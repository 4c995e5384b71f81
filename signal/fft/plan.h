// The life of a floating-point FFT plan, real or complex: sizes, creation, checks and release.
#pragma once

#include "core/checks.h"
#include "core/scratch.h"
#include "signal/fft/plan_record.h"

namespace teskvog::TESKVOG_BUILD {

// In bytes.
struct FFTSizes {
    int plan, init, work;
};

// An order outside this range is refused before anything else is looked at, and one inside only after the flag.
constexpr bool isConceivableOrder(int order) { return order >= 0 && order <= 30; }

constexpr bool isScalingFlag(int flag) {
    return flag == vogFFTScaleForward || flag == vogFFTScaleInverse || flag == vogFFTScaleSqrt ||
           flag == vogFFTScaleNone;
}

// What a caller must supply so that `bytes` are left from the first 64-byte boundary.
constexpr int withAlignmentSlack(int bytes) { return bytes > 0 ? bytes + static_cast<int>(blockAlignment) : 0; }

// For a valid order. Each size includes its slack.
template <class Real>
FFTSizes planSizes(FFTPlanFamily family, int order);

// Writes the header, and the tables after it, for a valid order.
template <class Real>
vogResult fillPlan(FFTPlan<Real>& plan, FFTPlanFamily family, int order, int flag, vogHint hint, uint8_t* initBuffer);

template <class Plan>
vogResult getPlanSizes(int order, int flag, vogHint /*hint*/, int* pPlanBytes, int* pInitBytes, int* pWorkBytes) {
    if (!isConceivableOrder(order)) return vogErrTransformOrder;
    if (anyNull(pPlanBytes, pInitBytes, pWorkBytes)) return vogErrNullPointer;
    if (!isScalingFlag(flag)) return vogErrScalingFlag;
    if (order > Plan::family.maxOrder) return vogErrTransformOrder;
    const FFTSizes sizes = planSizes<decltype(Plan::factor)>(Plan::family, order);
    *pPlanBytes = sizes.plan;
    *pInitBytes = sizes.init;
    *pWorkBytes = sizes.work;
    return vogOk;
}

// Builds a plan in memory that the caller keeps. The init buffer serves only during the call, and may be null when its
// size is 0.
template <class Plan>
vogResult initPlan(Plan** ppPlan, int order, int flag, vogHint hint, uint8_t* pMemory, uint8_t* pInitBuffer) {
    if (!ppPlan) return vogErrNullPointer;
    if (order < 0 || order > Plan::family.maxOrder) return vogErrTransformOrder;
    if (!pMemory) return vogErrNullPointer;
    auto* const plan = reinterpret_cast<Plan*>(ownvogAlignPtr(pMemory, blockAlignment));
    if (const vogResult error = fillPlan(*plan, Plan::family, order, flag, hint, pInitBuffer)) return error;
    *ppPlan = plan;
    return vogOk;
}

// `getSizes` and `init` are the plan's own members of getPlanSizes and initPlan.
template <auto& getSizes, auto& init, class Plan>
vogResult allocatePlan(Plan** ppPlan, int order, int flag, vogHint hint) {
    if (!ppPlan) return vogErrNullPointer;
    FFTSizes sizes{};
    if (const vogResult error = getSizes(order, flag, hint, &sizes.plan, &sizes.init, &sizes.work)) return error;
    Scratch<> block(sizes.plan);
    if (block.failed()) return vogErrNoMemory;
    const Scratch<> initBuffer(sizes.init);
    if (initBuffer.failed()) return vogErrNoMemory;
    Plan* plan = nullptr;
    if (const vogResult error = init(&plan, order, flag, hint, block.data(), initBuffer.data())) return error;
    plan->allocated = 1;
    plan->block = block.release();
    *ppPlan = plan;
    return vogOk;
}

// The opening of every call on a plan: the plan, its kind, then the arrays.
template <class Plan, class... Pointee>
vogResult checkPlan(const Plan* pPlan, Pointee*... arrays) {
    if (!pPlan) return vogErrNullPointer;
    if (pPlan->kind != Plan::family.kind) return vogErrKindMismatch;
    return anyNull(arrays...) ? vogErrNullPointer : vogOk;
}

// A plan in a caller's memory is only marked as invalid.
template <class Plan>
vogResult freePlan(Plan* pPlan) {
    if (const vogResult error = checkPlan(pPlan)) return error;
    pPlan->kind = vogKindNone;
    if (pPlan->allocated) ownvogFree(pPlan->block);
    return vogOk;
}

// The size of the work buffer that a caller should supply.
template <class Plan>
vogResult getBufferSize(const Plan* pPlan, int* pBytes) {
    if (!pBytes) return vogErrNullPointer;
    if (const vogResult error = checkPlan(pPlan)) return error;
    *pBytes = withAlignmentSlack(pPlan->workBytes);
    return vogOk;
}

inline constexpr auto& ownvogsFFTGetSize_R_32f = getPlanSizes<vogsFFTPlan_R_32f>;
inline constexpr auto& ownvogsFFTGetSize_R_64f = getPlanSizes<vogsFFTPlan_R_64f>;
inline constexpr auto& ownvogsFFTInit_R_32f = initPlan<vogsFFTPlan_R_32f>;
inline constexpr auto& ownvogsFFTInit_R_64f = initPlan<vogsFFTPlan_R_64f>;
inline constexpr auto& ownvogsFFTGetBufSize_R_32f = getBufferSize<vogsFFTPlan_R_32f>;

}  // namespace teskvog::TESKVOG_BUILD
