// Down- and up-sampling by an integer factor, without filtering.
#include <algorithm>

#include "core/addresses.h"
#include "core/blocks.h"
#include "core/checks.h"
#include "core/simd.h"
#include "signal/vector/memory.h"

namespace teskvog::TESKVOG_BUILD {
namespace {

// Below this length, factors of 3 and more are handled one sample at a time.
constexpr int gatherFrom = 48;        // source samples
constexpr int expansionChunk = 4096;  // source samples, so that the scatter finds the zeros in the cache

// The phase is read after the null checks and must lie in 0 to factor - 1; the index arithmetic of
// the callers relies on that range.
vogResult checkSampling(const void* pSrc, int srcLen, void* pDst, int* pDstLen, int factor, int* pPhase) {
    if (const vogResult error = checkVectors(srcLen, pSrc, pDst, pDstLen, pPhase)) return error;
    if (factor < 1) return vogErrResampleFactor;
    const int phase = loadOne(pPhase);
    return phase < 0 || phase >= factor ? vogErrResamplePhase : vogOk;
}

template <class T>
void pickSingly(const T* src, ptrdiff_t factor, T* dst, ptrdiff_t begin, ptrdiff_t end) {
    for (ptrdiff_t j = begin; j < end; ++j) storeOne(dst + j, loadOne(src + j * factor));
}

// groupAt(p) gives the samples p[0], p[factor], ... of one vector. It may read up to the next kept sample, so the last
// one is never part of a group.
template <class T, class GroupAt>
void pickInGroups(const T* src, ptrdiff_t factor, T* dst, ptrdiff_t count, GroupAt groupAt) {
    // Single samples lead up to a vector boundary of dst, then whole vectors are stored.
    constexpr int lanes = lanesOf<Wide<T>>;
    ptrdiff_t j = std::min<ptrdiff_t>(count, bytesToBoundary(dst, sizeof(Wide<T>)) / sizeof(T));
    pickSingly(src, factor, dst, 0, j);
    // The strict comparison leaves at least one sample for the single loop. With 8 lanes and an
    // aligned dst, a count of 17 gives two groups and one single sample, while 16 gives one group
    // and 8 single samples.
    for (; j + lanes < count; j += lanes) store(dst + j, groupAt(src + j * factor));
    pickSingly(src, factor, dst, j, count);
}

template <class T>
void decimate(const T* src, int srcLen, ptrdiff_t factor, T* dst, ptrdiff_t count) {
    using Group = Wide<T>;
    if (factor == 1) return copyElements(src, dst, count);
    if (factor == 2) {
        // The two loads cover one sample past the last one kept, which at the end of the source
        // may not exist; pickInGroups therefore keeps the final sample out of the groups.
        return pickInGroups(src, factor, dst, count,
                            [](const T* p) { return evenLanes(load<Group>(p), load<Group>(p + lanesOf<Group>)); });
    }
    if (srcLen < gatherFrom) return pickSingly(src, factor, dst, 0, count);
    pickInGroups(src, factor, dst, count, [factor](const T* p) {
        Group group{};
        unrolled<lanesOf<Group>>([&](int i) { group[i] = loadOne(p + i * factor); });
        return group;
    });
}

template <class T>
vogResult sampleDown(const T* pSrc, int srcLen, T* pDst, int* pDstLen, int factor, int* pPhase) {
    if (const vogResult error = checkSampling(pSrc, srcLen, pDst, pDstLen, factor, pPhase)) return error;
    const ptrdiff_t phase = loadOne(pPhase);
    // Kept samples are phase, phase + factor and so on. For srcLen = 10, factor = 4 and phase = 3
    // they are 3 and 7, so count = 2. A phase at or past the end keeps none.
    const ptrdiff_t count = phase < srcLen ? divideRoundingUp(srcLen - phase, factor) : 0;
    if (count > 0) decimate(pSrc + phase, srcLen, factor, pDst, count);
    storeOne(pDstLen, static_cast<int>(count));
    // Carries the position of the next kept sample into the next call, so that a stream can be cut
    // anywhere. In the example it is 3 + 8 - 10 = 1, and it stays below factor even when count is
    // 0.
    storeOne(pPhase, static_cast<int>(phase + count * factor - srcLen));
    return vogOk;
}

// Each source sample owns factor outputs, of which the one at phase takes its value. A chunk is
// cleared before its samples are scattered, as the zeros would otherwise wipe them out; src and
// dst must not overlap.
void expandInChunks(const float* src, ptrdiff_t len, float* dst, ptrdiff_t factor, ptrdiff_t phase) {
    forEachChunk(len, expansionChunk, [=](ptrdiff_t at, int count) {
        zeroElements(dst + at * factor, count * factor);
        for (ptrdiff_t k = at; k < at + count; ++k) storeOne(dst + phase + k * factor, loadOne(src + k));
    });
}

// Interleaves four samples at a time with zeros: phase 0 gives s0, 0, s1, 0 and phase 1 gives 0,
// s0, 0, s1.
void expandByTwo(const float* src, ptrdiff_t len, float* dst, ptrdiff_t phase) {
    ptrdiff_t k = 0;
    for (; k + 4 <= len; k += 4) {
        const auto samples = load<F32x4>(src + k);
        const F32x4 first = phase == 0 ? samples : F32x4{};
        const F32x4 second = phase == 0 ? F32x4{} : samples;
        store(dst + 2 * k, interleaveLow(first, second));
        store(dst + 2 * k + 4, interleaveHigh(first, second));
    }
    // The last 0 to 3 samples. For len = 10, k is 8 and two samples go to dst + 16.
    expandInChunks(src + k, len - k, dst + 2 * k, 2, phase);
}

}  // namespace

vogResult vogsSampleDown_16s(const int16_t* pSrc, int srcLen, int16_t* pDst, int* pDstLen, int factor, int* pPhase) {
    return sampleDown(pSrc, srcLen, pDst, pDstLen, factor, pPhase);
}

vogResult vogsSampleDown_32f(const float* pSrc, int srcLen, float* pDst, int* pDstLen, int factor, int* pPhase) {
    return sampleDown(pSrc, srcLen, pDst, pDstLen, factor, pPhase);
}

vogResult vogsSampleUp_32f(const float* pSrc, int srcLen, float* pDst, int* pDstLen, int factor, int* pPhase) {
    if (const vogResult error = checkSampling(pSrc, srcLen, pDst, pDstLen, factor, pPhase)) return error;
    // Checked in 64 bits before the int product below is formed, and before anything is written.
    // The phase is not updated, since each call emits whole groups of factor outputs.
    if (int64_t{srcLen} * factor > INT32_MAX) return vogErrBadSize;
    const int phase = loadOne(pPhase);
    storeOne(pDstLen, srcLen * factor);
    switch (factor) {
        case 1: copyElements(pSrc, pDst, srcLen); break;
        case 2: expandByTwo(pSrc, srcLen, pDst, phase); break;
        default: expandInChunks(pSrc, srcLen, pDst, factor, phase);
    }
    return vogOk;
}

}  // namespace teskvog::TESKVOG_BUILD
