// The transform of 16-bit samples: in 32-bit integers for up to 8 of them, and otherwise in single precision.
#include <algorithm>

#include "core/routines.h"
#include "signal/fft/bit_reversal.h"
#include "signal/fft/butterflies.h"
#include "signal/fft/fixed_point_plan.h"
#include "signal/fft/plan.h"
#include "signal/fft/schedule.h"

namespace teskvog::TESKVOG_BUILD {
namespace {

using Complex = Split<int32_t>;

// Beyond this nothing changes but that 2^-scaleFactor is no float any more, and the total shift could wrap.
constexpr int maxScaleFactor = 127;

void ownvogsFFTWiden_16s32s(const int16_t* src, int32_t* dst, size_t count, int shift) {
    for (size_t i = 0; i < count; ++i) dst[i] = loadOne(src + i) * (1 << shift);
}

// The transform of 2 or 4 complex values, left in bit-reversed order.
void ownvogsCFFTFwdButterfly_32sc(int32_t* data, size_t m) {
    auto* const z = reinterpret_cast<Complex*>(data);
    if (m == 2) return store(z, std::array{z[0] + z[1], z[0] - z[1]});
    const auto y = fourPoint<Direction::forward>(z[0], z[1], z[2], z[3]);
    store(z, std::array{y[0], y[2], y[1], y[3]});
}

// (a * u + b * v) / 2^14, from products of 16-bit pieces. Bit 0 of u and v is dropped, and the low parts round half up.
int32_t productInQ14(int16_t a, int32_t u, int16_t b, int32_t v) {
    const auto high = [](int32_t x) { return x >> 16; };
    const auto low = [](int32_t x) { return (x & 0xFFFF) >> 1; };
    return 4 * (a * high(u) + b * high(v)) + ((a * low(u) + b * low(v) + 4096) >> 13);
}

// Recombination, as for floating point: bins 1 to m - 1 of the real spectrum from the transform of m complex values.
void ownvogsRFFTFwdSplit_32s(int32_t* data, size_t m, const Rotation16s* twiddles) {
    auto* const z = reinterpret_cast<Complex*>(data);
    for (size_t k = 1; k < m / 2; ++k) {
        const Complex sum = z[k] + conjugate(z[m - k]), difference = z[k] - conjugate(z[m - k]);
        const Complex even{sum.re >> 1, sum.im >> 1};
        const int32_t u = difference.re >> 1, v = -(difference.im >> 1);
        const Rotation16s w = twiddles[k];
        const Complex turned{productInQ14(w.topRight, u, w.topLeft, v),
                             productInQ14(w.bottomRight, u, w.bottomLeft, v)};
        z[k] = even - turned;
        z[m - k] = conjugate(even + turned);
    }
    z[m / 2] = conjugate(z[m / 2]);
}

// Rounds down.
void ownvogsFFTMulInvSqrt2_32s(int32_t* data, size_t count) {
    constexpr int64_t rootHalfInQ15 = 23170;
    for (size_t i = 0; i < count; ++i) data[i] = static_cast<int32_t>(data[i] * rootHalfInQ15 >> 15);
}

// Divides by 2^shift with halves rounding up, and saturates.
void ownvogsFFTStore_32s16s_Sfs(const int32_t* src, int16_t* dst, size_t count, int shift) {
    // From these shifts on, every value but 0 saturates or every value becomes 0.
    shift = std::clamp(shift, -16, 32);
    for (size_t i = 0; i < count; ++i) {
        const int64_t value = src[i];
        const int64_t shifted = shift > 0 ? (value + (int64_t{1} << (shift - 1))) >> shift : value * (1 << -shift);
        storeOne(dst + i, static_cast<int16_t>(std::clamp<int64_t>(shifted, INT16_MIN, INT16_MAX)));
    }
}

void transformIntegers(const vogsFFTPlan_R_16s& plan, const int16_t* src, int16_t* dst, int scaleFactor,
                       int32_t* work) {
    const size_t length = lengthOf(plan.order), m = length / 2;
    // The sum of all the samples then just fits into 32 bits.
    const int inputShift = 16 - plan.order;
    ownvogsFFTWiden_16s32s(src, work, length, inputShift);
    if (m > 1) {
        ownvogsCFFTFwdButterfly_32sc(work, m);
        ownvogsFFTBitRev_32sc(work, m, plan.bitReversal);
        ownvogsRFFTFwdSplit_32s(work, m, plan.recombinationTwiddles);
    }
    store(work, std::array{work[0] + work[1], work[0] - work[1]});
    if (plan.oddOrder) ownvogsFFTMulInvSqrt2_32s(work, length);
    ownvogsFFTStore_32s16s_Sfs(work, dst, length, plan.forwardShift + scaleFactor + inputShift);
    storeOne(dst + length, loadOne(dst + 1));
    storeOne(dst + length + 1, 0);
    storeOne(dst + 1, 0);
}

vogResult transformFloats(const vogsFFTPlan_R_16s& plan, const int16_t* src, int16_t* dst, int scaleFactor,
                          float* work) {
    const int length = 1 << plan.order;
    vogsConvert_16s32f(src, work, length);
    auto* const floatBuffer = reinterpret_cast<uint8_t*>(work + length + 2);
    if (const vogResult error = vogsFFTFwd_RToCCS_32f(work, work, plan.floatPlan, floatBuffer)) return error;
    vogsConvert_32f16s_Sfs(work, dst, length + 2, vogRoundNearestEven, scaleFactor);
    return vogOk;
}

}  // namespace

vogResult vogsFFTFwd_RToCCS_16s_Sfs(const int16_t* pSrc, int16_t* pDst, const vogsFFTPlan_R_16s* pPlan, int scaleFactor,
                                    uint8_t* pBuffer) {
    if (const vogResult error = checkPlan(pPlan, pSrc, pDst)) return error;
    scaleFactor = std::clamp(scaleFactor, -maxScaleFactor, maxScaleFactor);
    if (pPlan->order == 0) {
        const int32_t bin[] = {loadOne(pSrc), 0};
        ownvogsFFTStore_32s16s_Sfs(bin, pDst, 2, scaleFactor);
        return vogOk;
    }
    const Scratch<> work(pPlan->workBytes, pBuffer);
    if (work.failed()) return vogErrNoMemory;
    if (pPlan->usesFloatPath)
        return transformFloats(*pPlan, pSrc, pDst, scaleFactor, reinterpret_cast<float*>(work.data()));
    transformIntegers(*pPlan, pSrc, pDst, scaleFactor, reinterpret_cast<int32_t*>(work.data()));
    return vogOk;
}

}  // namespace teskvog::TESKVOG_BUILD
