// Element-wise limits and thresholds. Which operand a NaN lets through follows from the sense of each comparison.
#include "signal/vector/elementwise.h"

namespace teskvog::TESKVOG_BUILD {
namespace {

// Limits floats against a second vector or a fixed level, or replaces those beyond the level by a
// given value. The public functions check their vectors first and then map a small comparison over
// the elements. The in-place forms use one pointer as both source and destination.
void ownvogsMaxEvery_32f(const float* src1, const float* src2, float* dst, int len) {
    mapLanes(dst, len, [](F32x8 a, F32x8 b) { return maximum(a, b); }, src1, src2);
}

void ownvogsMinEvery_32f(const float* src1, const float* src2, float* dst, int len) {
    mapLanes(dst, len, [](F32x8 a, F32x8 b) { return minimum(a, b); }, src1, src2);
}

void ownvogsThreshold_LTVal_32f(const float* src, float* dst, int len, float level, float value) {
    // The comparison is false for a NaN, which is therefore replaced like a smaller element. With
    // level 0 and value 5, both -1 and NaN become 5, while 0 stays.
    mapLanes(dst, len, [=](F32x8 x) { return level <= x ? x : splat<F32x8>(value); }, src);
}

}  // namespace

vogResult vogsMaxEvery_32f_I(const float* pSrc, float* pSrcDst, int len) {
    if (const vogResult error = checkVectors(len, pSrc, pSrcDst)) return error;
    ownvogsMaxEvery_32f(pSrc, pSrcDst, pSrcDst, len);
    return vogOk;
}

vogResult vogsMinEvery_32f_I(const float* pSrc, float* pSrcDst, int len) {
    if (const vogResult error = checkVectors(len, pSrc, pSrcDst)) return error;
    ownvogsMinEvery_32f(pSrc, pSrcDst, pSrcDst, len);
    return vogOk;
}

vogResult vogsThreshold_32f_I(float* pSrcDst, int len, float level, int relOp) {
    if (const vogResult error = checkVectors(len, pSrcDst)) return error;
    const auto limit = splat<F32x8>(level);
    const auto raise = [limit](F32x8 x) { return maximum(limit, x); };
    const auto lower = [limit](F32x8 x) { return minimum(limit, x); };
    switch (relOp) {
        // The operator names the elements that change: those less than the level are raised to it.
        // With level 2, the samples 1 and 3 become 2 and 3.
        case vogCompareLess: mapLanes(pSrcDst, len, raise, pSrcDst); return vogOk;
        case vogCompareGreater: mapLanes(pSrcDst, len, lower, pSrcDst); return vogOk;
        // Nothing has been written at this point, so an unsupported operator leaves the vector as
        // it was.
        default: return vogErrCompareOp;
    }
}

vogResult vogsThreshold_GTVal_32f(const float* pSrc, float* pDst, int len, float level, float value) {
    // A NaN fails this test and becomes `value`; the form `x > level ? value : x` would let it
    // through.
    return checkAndMap(pDst, len, [=](F32x8 x) { return x <= level ? x : splat<F32x8>(value); }, pSrc);
}

vogResult vogsThreshold_LTVal_32f(const float* pSrc, float* pDst, int len, float level, float value) {
    if (const vogResult error = checkVectors(len, pSrc, pDst)) return error;
    ownvogsThreshold_LTVal_32f(pSrc, pDst, len, level, value);
    return vogOk;
}

vogResult vogsThreshold_LTVal_32f_I(float* pSrcDst, int len, float level, float value) {
    return vogsThreshold_LTVal_32f(pSrcDst, pSrcDst, len, level, value);
}

}  // namespace teskvog::TESKVOG_BUILD
