// Conversions that need no rounding mode of their own.
#include <cfloat>

#include "signal/vector/elementwise.h"
#include "signal/vector/scale_factor.h"

namespace teskvog::TESKVOG_BUILD {
namespace {

// Source and destination together exceed 4 MiB beyond these lengths, and the results then bypass the cache.
constexpr int longestCached16s64f = 419438;
constexpr int longestCached32s16s = 699066;

template <int count, class Dst, class Operation, class Src>
void mapOrStream(int longestCached, Dst* dst, int len, Operation operation, const Src* src) {
    if (len > longestCached) return mapLanes<count, Stores::streaming>(dst, len, operation, src);
    mapLanes<count>(dst, len, operation, src);
}

// Widens by way of 32-bit integers. Both steps are exact, so a later scale is the only source of
// rounding.
constexpr auto toDoubles = [](Vec<int16_t, 4> x) { return convert<double>(convert<int32_t>(x)); };

void ownvogsConvert_16s64f_Krnl(const int16_t* src, double* dst, int len) {
    mapOrStream<4>(longestCached16s64f, dst, len, toDoubles, src);
}

void ownvogsConvert_16s64f_Sfs_Krnl(const int16_t* src, double* dst, int len, double scale) {
    mapOrStream<4>(longestCached16s64f, dst, len, [scale](auto x) { return toDoubles(x) * scale; }, src);
}

void ownvogsConvert_32s16s_Krnl(const int32_t* src, int16_t* dst, int len) {
    mapOrStream<8>(longestCached32s16s, dst, len, [](I32x8 x) { return packSigned(x); }, src);
}

// One test of the largest magnitude is cheaper than a clamp that next to no data need. NaNs are passed over.
Vec<float, 16> toFiniteFloats(Vec<double, 16> x) {
    F64x4 largest{};
    for (const auto half : {lowHalf(x), highHalf(x)}) {
        largest = maximum(absolute(lowHalf(half)), maximum(absolute(highHalf(half)), largest));
    }
    // Infinities are caught here too. Without the clamp 1e39 would become infinite as a float;
    // with it, it becomes FLT_MAX, and -1e39 becomes -FLT_MAX.
    if (anyLane(I64x4(largest > FLT_MAX))) [[unlikely]] {
        const auto limit = splat<decltype(x)>(FLT_MAX);
        x = maximum(-limit, minimum(limit, x));
    }
    return convert<float>(x);
}

// Computes (2s + 1) / 65535, up to rounding, so that the uneven range of int16_t fills [-1, 1]
// symmetrically: 32767 gives 1, -32768 gives -1, and 0 gives about 0.0000153 rather than 0.
F32x8 toUnitRange(I16x8 samples) {
    constexpr float step = 0x1.0001p-15F;  // the nearest to 2 / 65535
    return convert<float>(signExtended(samples)) * step + step / 2;
}

// `src` already points at the channel's first sample, and `stride` counts samples, not bytes: with
// two channels, the second row takes elements 1, 3, 5 and so on of the interleaved source.
void splitChannel(const int16_t* src, ptrdiff_t stride, float* row, ptrdiff_t len) {
    const auto gather = [=](ptrdiff_t first, ptrdiff_t count) {
        I16x8 samples{};
        // The index is computed in ptrdiff_t, since a sample number times the channel count can
        // exceed INT32_MAX. Only `count` lanes are read, so a short last group does not run past
        // the source.
        for (ptrdiff_t lane = 0; lane < count; ++lane) samples[lane] = loadOne(src + (first + lane) * stride);
        return toUnitRange(samples);
    };
    ptrdiff_t i = 0;
    for (; i + 8 <= len; i += 8) store(row + i, gather(i, 8));
    // Also runs when len is a multiple of 8, with a count of 0: gather then reads nothing.
    storeFirst(row + i, len - i, gather(i, len - i));
}

void ownvogsSplitScaled_16s32f_D2L_Krnl(const int16_t* src, float* const* rows, int numChannels, int len) {
    // A single channel has no gaps, so whole vectors can be loaded instead of one sample at a
    // time.
    if (numChannels == 1) return mapLanes(loadOne(rows), len, [](I16x8 x) { return toUnitRange(x); }, src);
    for (int channel = 0; channel < numChannels; ++channel) {
        splitChannel(src + channel, numChannels, loadOne(rows + channel), len);
    }
}

}  // namespace

vogResult vogsConvert_16s32f(const int16_t* pSrc, float* pDst, int len) {
    return checkAndMap(pDst, len, [](I16x8 x) { return convert<float>(signExtended(x)); }, pSrc);
}

vogResult vogsConvert_32f64f(const float* pSrc, double* pDst, int len) {
    return checkAndMap(pDst, len, [](F32x4 x) { return convert<double>(x); }, pSrc);
}

vogResult vogsConvert_16s64f_Sfs(const int16_t* pSrc, double* pDst, int len, int scaleFactor) {
    if (const vogResult error = checkVectors(len, pSrc, pDst)) return error;
    if (scaleFactor == 0) {
        ownvogsConvert_16s64f_Krnl(pSrc, pDst, len);
    } else {
        ownvogsConvert_16s64f_Sfs_Krnl(pSrc, pDst, len, clampedScale(scaleFactor));
    }
    return vogOk;
}

vogResult vogsConvert_32s16s(const int32_t* pSrc, int16_t* pDst, int len) {
    if (const vogResult error = checkVectors(len, pSrc, pDst)) return error;
    ownvogsConvert_32s16s_Krnl(pSrc, pDst, len);
    return vogOk;
}

vogResult vogsConvert_64f32f(const double* pSrc, float* pDst, int len) {
    return checkAndMap<16>(pDst, len, [](auto x) { return toFiniteFloats(x); }, pSrc);
}

vogResult vogsSplitScaled_16s32f_D2L(const int16_t* pSrc, float* const* ppDst, int numChannels, int dstLen) {
    // One call covers both sizes, because the smaller one is checked: 0 channels of 100 samples
    // are checked as a length of 0.
    if (const vogResult error = checkVectors(std::min(numChannels, dstLen), pSrc)) return error;
    if (anyNull(ppDst)) return vogErrNullPointer;
    // Every row pointer is checked before the kernel runs, so a null one is reported before any
    // row has been written.
    for (int channel = 0; channel < numChannels; ++channel) {
        if (anyNull(loadOne(ppDst + channel))) return vogErrNullPointer;
    }
    ownvogsSplitScaled_16s32f_D2L_Krnl(pSrc, ppDst, numChannels, dstLen);
    return vogOk;
}

}  // namespace teskvog::TESKVOG_BUILD
