// The smallest and the largest element, and where it lies.
#include <algorithm>

#include "core/checks.h"
#include "core/intrinsics.h"
#include "core/routines.h"

namespace teskvog::TESKVOG_BUILD {
namespace {

template <class T>
using ScanVector = std::conditional_t<std::is_integral_v<T>, Vec<T, 16 / sizeof(T)>, Wide<T>>;

// Each keeps the best so far unless the candidate beats it, which a NaN never does.
constexpr auto smaller = [](auto candidate, auto best) { return minimum(candidate, best); };
constexpr auto larger = [](auto candidate, auto best) { return maximum(candidate, best); };

template <class V, class Pick>
LaneOf<V> bestLane(V v, Pick pick) {
    if constexpr (lanesOf<V> == 2) {
        return pick(v[1], v[0]);
    } else {
        return bestLane(pick(highHalf(v), lowHalf(v)), pick);
    }
}

// Four independent vectors of candidates, to hide the latency of the comparison.
template <class T, class Pick>
class Extremum {
public:
    Extremum(T start, Pick /*pick*/) { std::fill_n(best_, 4, splat<ScanVector<T>>(start)); }

    void consider(int chain, ScanVector<T> candidates) { best_[chain] = Pick{}(candidates, best_[chain]); }

    [[nodiscard]] T value() const {
        const Pick pick;
        return bestLane(pick(pick(best_[3], best_[2]), pick(best_[1], best_[0])), pick);
    }

private:
    ScanVector<T> best_[4];
};

// Shows every element to each of the extrema, some of them twice.
template <class T, class... Extrema>
[[gnu::always_inline]] inline void scan(const T* src, ptrdiff_t len, Extrema&... extrema) {
    using V = ScanVector<T>;
    constexpr ptrdiff_t lanes = lanesOf<V>;
    constexpr int chains = sizeof(V) * sizeof...(Extrema) > 32 ? 2 : 4;  // SSE2 has registers for no more
    const auto show = [&](int chain, V v) { (extrema.consider(chain, v), ...); };
    if (len < lanes) return show(0, loadFirst(src, len, splat<V>(loadOne(src))));
    ptrdiff_t i = 0;
    for (; i + 4 * lanes <= len; i += 4 * lanes) {
        unrolled<4>([&](auto k) { show(k % chains, load<V>(src + i + k * lanes)); });
    }
    for (; i < len; i += lanes) show(0, load<V>(src + std::min(i, len - lanes)));
}

template <class T, class Pick>
vogResult findExtremum(const T* src, int len, T* result, Pick pick) {
    if (const vogResult error = checkVectors(len, src, result)) return error;
    Extremum extremum(loadOne(src), pick);
    scan(src, len, extremum);
    storeOne(result, extremum.value());
    return vogOk;
}

template <class T>
vogResult findBothExtrema(const T* src, int len, T* min, T* max) {
    if (const vogResult error = checkVectors(len, src, min, max)) return error;
    Extremum smallest(loadOne(src), smaller);
    Extremum largest(loadOne(src), larger);
    scan(src, len, smallest, largest);
    storeOne(min, smallest.value());
    storeOne(max, largest.value());
    return vogOk;
}

// The first index from `begin` on that holds the value, which is there.
ptrdiff_t indexOf(float value, const float* src, ptrdiff_t begin, ptrdiff_t len) {
    ptrdiff_t i = begin;
    while (i + 8 <= len && !anyLane(load<F32x8>(src + i) == value)) i += 8;
    while (i < len - 1 && loadOne(src + i) != value) ++i;
    return i;
}

// Tracking an index in every lane would slow the scan, so it notes only the stretch that last improved on the
// extremum, and looks there afterwards.
template <class Pick>
vogResult locateExtremum(const float* src, int len, float* result, int* index, Pick pick) {
    constexpr ptrdiff_t stretchLength = 512;
    if (const vogResult error = checkVectors(len, src, result)) return error;
    const float first = loadOne(src);
    ptrdiff_t found = 0;
    if (first == first) {
        float best = first;
        for (ptrdiff_t begin = 0; begin < len; begin += stretchLength) {
            Extremum extremum(first, pick);
            scan(src + begin, std::min(stretchLength, len - begin), extremum);
            const float improved = pick(extremum.value(), best);
            found = improved != best ? begin : found;
            best = improved;
        }
        found = indexOf(best, src, found, len);
    }
    storeOne(result, loadOne(src + found));
    storeOne(index, static_cast<int>(found));
    return vogOk;
}

}  // namespace

vogResult vogsMax_16s(const int16_t* pSrc, int len, int16_t* pMax) { return findExtremum(pSrc, len, pMax, larger); }
vogResult vogsMax_32f(const float* pSrc, int len, float* pMax) { return findExtremum(pSrc, len, pMax, larger); }
vogResult vogsMax_64f(const double* pSrc, int len, double* pMax) { return findExtremum(pSrc, len, pMax, larger); }
vogResult vogsMin_16s(const int16_t* pSrc, int len, int16_t* pMin) { return findExtremum(pSrc, len, pMin, smaller); }
vogResult vogsMin_32f(const float* pSrc, int len, float* pMin) { return findExtremum(pSrc, len, pMin, smaller); }

vogResult vogsMinMax_16s(const int16_t* pSrc, int len, int16_t* pMin, int16_t* pMax) {
    return findBothExtrema(pSrc, len, pMin, pMax);
}

vogResult vogsMinMax_16u(const uint16_t* pSrc, int len, uint16_t* pMin, uint16_t* pMax) {
    return findBothExtrema(pSrc, len, pMin, pMax);
}

vogResult vogsMinMax_32f(const float* pSrc, int len, float* pMin, float* pMax) {
    return findBothExtrema(pSrc, len, pMin, pMax);
}

vogResult vogsMaxIndx_32f(const float* pSrc, int len, float* pMax, int* pIndx) {
    return pIndx ? locateExtremum(pSrc, len, pMax, pIndx, larger) : vogsMax_32f(pSrc, len, pMax);
}

vogResult vogsMinIndx_32f(const float* pSrc, int len, float* pMin, int* pIndx) {
    return pIndx ? locateExtremum(pSrc, len, pMin, pIndx, smaller) : vogsMin_32f(pSrc, len, pMin);
}

}  // namespace teskvog::TESKVOG_BUILD
