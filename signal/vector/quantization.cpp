// Floating-point values to 16-bit integers: scaled, rounded in a mode of the caller's choice, and saturated.
#include "core/control_register.h"
#include "signal/vector/elementwise.h"
#include "signal/vector/scale_factor.h"

namespace teskvog::TESKVOG_BUILD {
namespace {

// A NaN gives the limit.
template <class V>
V atMostInt16(V y) {
    return minimum(y, splat<V>(INT16_MAX));
}

// ---- Single precision ----
//
// There is no lower clamp: what is too negative for 32 bits converts to INT32_MIN, which the pack saturates.

bool hasNormalScale(int scaleFactor) { return scaleFactor >= -127 && scaleFactor <= 126; }

float ownvogsScaleFactor_32f(int scaleFactor) { return powerOfTwo<float>(-scaleFactor); }

// dst = saturated round(src * 2^-scaleFactor).
template <class Round>
void quantize(const float* src, int16_t* dst, int len, int scaleFactor, Round round) {
    if (scaleFactor == 0) return mapLanes(dst, len, [=](F32x8 x) { return packSigned(round(x)); }, src);
    if (hasNormalScale(scaleFactor)) {
        const float scale = ownvogsScaleFactor_32f(scaleFactor);
        return mapLanes(dst, len, [=](F32x8 x) { return packSigned(round(x * scale)); }, src);
    }

    // The scale is applied in two halves. At this factor even the smallest subnormal saturates, or FLT_MAX gives 0.
    constexpr int decisiveFactor = 149 + 15;
    const int factor = std::clamp(scaleFactor, -decisiveFactor, decisiveFactor);
    const float first = ownvogsScaleFactor_32f(factor / 2);
    const float second = ownvogsScaleFactor_32f(factor - factor / 2);
    const ControlGuard subnormalsCount(mxcsr::denormalsAreZero, 0, mxcsr::allFlags);
    mapLanes(dst, len, [=](F32x8 x) { return packSigned(round(x * first * second)); }, src);
}

F32x8 zeroIfNan(F32x8 y) { return F32x8(I32x8(y) & ~nanLanes(y)); }

// Saturating a value is no invalid operation of the caller's, so the call does not leave that flag raised.
constexpr uint32_t reportedFlags = mxcsr::allFlags & ~mxcsr::invalidFlag;

void ownvogsConvert_32f16s_Sfs_Krnl(const float* src, int16_t* dst, int len, vogRoundMode mode, int scaleFactor) {
    const bool nearest = mode == vogRoundNearestEven;
    const bool switches = nearest && (readControlRegister() & mxcsr::roundingField) != mxcsr::roundToNearest;
    const ControlGuard guard(switches ? mxcsr::roundingField | mxcsr::denormalsAreZero : 0, mxcsr::roundToNearest,
                             switches ? 0 : reportedFlags);
    if (nearest) {
        quantize(src, dst, len, scaleFactor, [](F32x8 y) { return roundToInt(atMostInt16(zeroIfNan(y))); });
    } else {
        quantize(src, dst, len, scaleFactor, [](F32x8 y) { return truncateToInt(atMostInt16(zeroIfNan(y))); });
    }
}

// Runs with rounding toward zero, so that adding a half never carries 0.49999997 up to 1.
void ownvogsConvert_32f16s_Sfs_KrnlT(const float* src, int16_t* dst, int len, int scaleFactor) {
    const ControlGuard guard(0, 0, reportedFlags);
    quantize(src, dst, len, scaleFactor, [](F32x8 y) {
        const F32x8 bounded = atMostInt16(y);
        return truncateToInt(bounded + flipSigns(splat<F32x8>(0.5F), signBits(bounded)));
    });
}

// ---- Double precision ----

// dst = round(src * 2^-scaleFactor, clamped to 16 bits).
template <class Round>
void quantize(const double* src, int16_t* dst, int len, int scaleFactor, Round round) {
    const auto clampAndRound = [=](F64x4 y) { return round(maximum(atMostInt16(y), splat<F64x4>(INT16_MIN))); };
    const auto pack = [=](Vec<double, 8> y) {
        return packSigned(clampAndRound(lowHalf(y)), clampAndRound(highHalf(y)));
    };
    if (scaleFactor == 0) return mapLanes<8>(dst, len, pack, src);
    const double scale = clampedScale(scaleFactor);
    mapLanes<8>(dst, len, [=](auto x) { return pack(x * scale); }, src);
}

void ownvogsConvert_64f16s_Sfs_Krnl(const double* src, int16_t* dst, int len, vogRoundMode mode, int scaleFactor) {
    if (mode == vogRoundTowardZero) {
        return quantize(src, dst, len, scaleFactor, [](F64x4 y) { return truncateToInt(y); });
    }
    const bool switches = (readControlRegister() & mxcsr::roundingField) != mxcsr::roundToNearest;
    const ControlGuard guard(mxcsr::roundingField, mxcsr::roundToNearest, switches ? 0 : mxcsr::allFlags);
    quantize(src, dst, len, scaleFactor, [](F64x4 y) { return roundToInt(y); });
}

void ownvogsConvert_64f16s_Sfs_KrnlA(const double* src, int16_t* dst, int len, int scaleFactor) {
    // Doubling turns a fraction of a half or more into one more unit, and unlike adding a half it never rounds.
    quantize(src, dst, len, scaleFactor, [](F64x4 y) { return truncateToInt(y + y) - truncateToInt(y); });
}

bool roundsHalfAway(vogRoundMode mode) { return mode != vogRoundTowardZero && mode != vogRoundNearestEven; }

}  // namespace

vogResult vogsConvert_32f16s_Sfs(const float* pSrc, int16_t* pDst, int len, vogRoundMode rndMode, int scaleFactor) {
    if (const vogResult error = checkVectors(len, pSrc, pDst)) return error;
    if (roundsHalfAway(rndMode)) {
        const uint32_t callers = ownvogSetRoundingMode(mxcsr::roundTowardZero);
        ownvogsConvert_32f16s_Sfs_KrnlT(pSrc, pDst, len, scaleFactor);
        ownvogSetRoundingMode(callers);
    } else {
        ownvogsConvert_32f16s_Sfs_Krnl(pSrc, pDst, len, rndMode, scaleFactor);
    }
    return vogOk;
}

vogResult vogsConvert_64f16s_Sfs(const double* pSrc, int16_t* pDst, int len, vogRoundMode rndMode, int scaleFactor) {
    if (const vogResult error = checkVectors(len, pSrc, pDst)) return error;
    if (roundsHalfAway(rndMode)) {
        ownvogsConvert_64f16s_Sfs_KrnlA(pSrc, pDst, len, scaleFactor);
    } else {
        ownvogsConvert_64f16s_Sfs_Krnl(pSrc, pDst, len, rndMode, scaleFactor);
    }
    return vogOk;
}

}  // namespace teskvog::TESKVOG_BUILD
