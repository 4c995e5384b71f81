// Exact sums of integers, and the scaled sums and means that come from them.
#include <cmath>
#include <cstdlib>

#include "core/checks.h"
#include "core/routines.h"
#include "signal/vector/scale_factor.h"

namespace teskvog::TESKVOG_BUILD {
namespace {

// The sum of this many 16-bit values fits 32 bits.
constexpr ptrdiff_t blockLength = 65536;

int64_t sumOfLanes(I32x4 v) { return int64_t{v[0]} + v[1] + v[2] + v[3]; }

// Calls add(V) on the elements, padded with zeros to whole vectors.
template <class V, class Add>
void forEachVector(const LaneOf<V>* src, ptrdiff_t len, Add add) {
    ptrdiff_t i = 0;
#pragma unroll 4
    for (; i + lanesOf<V> <= len; i += lanesOf<V>) add(load<V>(src + i));
    if (i < len) add(loadFirst<V>(src + i, len - i));
}

double ownvogsSum_16s64f(const int16_t* src, ptrdiff_t len) {
    int64_t sum = 0;
    for (ptrdiff_t begin = 0; begin < len; begin += blockLength) {
        I32x4 block{};
        forEachVector<I16x8>(src + begin, std::min(blockLength, len - begin),
                             [&](I16x8 x) { block += multiplyAddPairs(x, splat<I16x8>(1)); });
        sum += sumOfLanes(block);
    }
    return static_cast<double>(sum);
}

// The upper and the lower halves are summed apart, which keeps the lanes at 32 bits.
int64_t exactSum(const int32_t* src, ptrdiff_t len) {
    int64_t sum = 0;
    for (ptrdiff_t begin = 0; begin < len; begin += blockLength) {
        I32x4 upper{};
        I32x4 lower{};
        forEachVector<I32x4>(src + begin, std::min(blockLength, len - begin), [&](I32x4 x) {
            upper += x >> 16;
            lower += x & 0xFFFF;
        });
        sum += sumOfLanes(upper) * 0x10000 + sumOfLanes(lower);
    }
    return sum;
}

// value * 2^-scaleFactor, saturated and rounded in the caller's mode.
template <class T>
T scaledTo(double value, int scaleFactor) {
    using Limits = std::numeric_limits<T>;
    if (value == 0) return 0;  // the scale can be infinite
    const double scaled = value * powerOfTwo<double>(-std::clamp(scaleFactor, -1024, 1023));
    return static_cast<T>(std::lrint(std::clamp<double>(scaled, Limits::min(), Limits::max())));
}

int64_t divideToEven(int64_t magnitude, int64_t divisor) {
    const int64_t quotient = magnitude / divisor;
    return quotient + (2 * (magnitude % divisor) + (quotient & 1) > divisor ? 1 : 0);
}

// |sum| / len * 2^-scaleFactor, or some value beyond 32 bits.
int64_t scaledMeanMagnitude(int64_t sum, int len, int scaleFactor) {
    const int64_t magnitude = std::abs(sum);
    if (scaleFactor > 32) return 0;
    if (scaleFactor > 0) return shiftRightToEven(divideToEven(magnitude, len), scaleFactor);

    // 2^62 saturates whatever length divides it.
    constexpr int widestShift = 62;
    const int shift = -std::max(scaleFactor, -widestShift);
    if (shift < 32 && (sum < INT32_MIN || sum > INT32_MAX)) return divideToEven(magnitude, len) << shift;
    return divideToEven(std::min(magnitude, int64_t{1} << (widestShift - shift)) << shift, len);
}

}  // namespace

vogResult vogsSum_16s32s_Sfs(const int16_t* pSrc, int len, int32_t* pSum, int scaleFactor) {
    if (const vogResult error = checkVectors(len, pSrc, pSum)) return error;
    storeOne(pSum, scaledTo<int32_t>(ownvogsSum_16s64f(pSrc, len), scaleFactor));
    return vogOk;
}

vogResult vogsMean_16s_Sfs(const int16_t* pSrc, int len, int16_t* pMean, int scaleFactor) {
    if (const vogResult error = checkVectors(len, pSrc, pMean)) return error;
    storeOne(pMean, scaledTo<int16_t>(ownvogsSum_16s64f(pSrc, len) / len, scaleFactor));
    return vogOk;
}

vogResult vogsMean_32s_Sfs(const int32_t* pSrc, int len, int32_t* pMean, int scaleFactor) {
    if (const vogResult error = checkVectors(len, pSrc, pMean)) return error;
    const int64_t sum = exactSum(pSrc, len);
    const int64_t magnitude = scaledMeanMagnitude(sum, len, scaleFactor);
    storeOne(pMean, static_cast<int32_t>(std::clamp<int64_t>(sum < 0 ? -magnitude : magnitude, INT32_MIN, INT32_MAX)));
    return vogOk;
}

}  // namespace teskvog::TESKVOG_BUILD
