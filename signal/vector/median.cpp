// The running median, in place: selection networks for the small masks, a sorted window for the others.
#include <algorithm>
#include <cmath>
#include <iterator>

#include "core/checks.h"
#include "core/routines.h"
#include "core/scratch.h"
#include "core/simd.h"
#include "signal/vector/memory.h"

namespace teskvog::TESKVOG_BUILD {
namespace {

// ---- Selection networks ----

// Leaves the smaller of two places of the window in `low` and the larger in `high`.
struct Exchange {
    int low, high;
};

// After each of these the middle place holds the median.
constexpr Exchange medianOf3[] = {{0, 1}, {0, 2}, {1, 2}};
constexpr Exchange medianOf5[] = {{0, 1}, {3, 4}, {0, 3}, {1, 4}, {1, 2}, {2, 3}, {1, 2}};
constexpr Exchange medianOf7[] = {{0, 5}, {0, 3}, {1, 6}, {2, 4}, {0, 1}, {3, 5}, {2, 6},
                                  {2, 3}, {3, 6}, {4, 5}, {1, 4}, {1, 3}, {3, 4}};
constexpr Exchange medianOf9[] = {{1, 2}, {4, 5}, {7, 8}, {0, 1}, {3, 4}, {6, 7}, {1, 2}, {4, 5}, {7, 8}, {0, 3},
                                  {5, 8}, {4, 7}, {3, 6}, {1, 4}, {2, 5}, {4, 7}, {4, 2}, {6, 4}, {4, 2}};

// Four lanes of a followed by b, from `first` on.
template <int first>
F32x4 lanesFrom(F32x4 a, F32x4 b) {
    return shuffle<4>(a, b, [](int i) { return first + i; });
}

template <int mask, const auto& network>
F32x4 medians(F32x4 before, F32x4 centres, F32x4 after) {
    constexpr int reach = mask / 2;
    F32x4 window[mask];
    unrolled<reach>([&](auto k) { window[k] = lanesFrom<4 - reach + k>(before, centres); });
    unrolled<reach + 1>([&](auto k) { window[reach + k] = lanesFrom<k>(centres, after); });
    unrolled<std::size(network)>([&](auto step) {
        const F32x4 a = window[network[step].low];
        const F32x4 b = window[network[step].high];
        window[network[step].low] = minimum(a, b);
        window[network[step].high] = maximum(a, b);
    });
    return window[reach];
}

// The elements that later windows need stay in registers when their places are overwritten.
template <int mask, const auto& network>
[[gnu::flatten]] void filterByNetwork(float* x, ptrdiff_t len) {
    const auto last = splat<F32x4>(loadOne(x + len - 1));
    const auto loadExtended = [&](ptrdiff_t i) {
        return i < len ? loadFirst(x + i, std::min<ptrdiff_t>(len - i, 4), last) : last;
    };
    F32x4 before = splat<F32x4>(loadOne(x));
    F32x4 centres = loadExtended(0);
    const auto advance = [&](F32x4 after) {
        const F32x4 result = medians<mask, network>(before, centres, after);
        before = std::exchange(centres, after);
        return result;
    };
    ptrdiff_t i = 0;
    for (; i + 8 <= len; i += 4) store(x + i, advance(load<F32x4>(x + i + 4)));
    for (; i < len; i += 4) storeFirst(x + i, std::min<ptrdiff_t>(len - i, 4), advance(loadExtended(i + 4)));
}

// ---- The sorted window ----

// NaNs go last, as the sort puts them, so that one leaves no disorder behind when it has passed.
constexpr auto precedes = [](float a, float b) { return std::isless(a, b) || (std::isnan(b) && !std::isnan(a)); };

void replaceInSorted(float* begin, float* end, float leaving, float entering) {
    float* const gap = std::lower_bound(begin, end, leaving, precedes);
    float* place = nullptr;
    if (precedes(leaving, entering)) {
        place = std::lower_bound(gap + 1, end, entering, precedes) - 1;
        moveElements(gap + 1, gap, place - gap);
    } else {
        place = std::upper_bound(begin, gap, entering, precedes);
        moveElements(place, place + 1, gap - place);
    }
    *place = entering;
}

// The first and the last element fill more than half of their windows, and so stay as they are.
vogResult filterBySortedWindow(float* x, ptrdiff_t len, int mask) {
    const size_t areaLength = roundUp<size_t>(mask, 8);
    const Scratch<float> buffer(2 * areaLength);
    if (buffer.failed()) return vogErrNoMemory;
    float* const sorted = buffer.data();
    float* const ring = sorted + areaLength;  // the same values in the order of their arrival

    const ptrdiff_t reach = mask / 2;
    const auto extended = [=](ptrdiff_t i) { return loadOne(x + std::clamp<ptrdiff_t>(i, 0, len - 1)); };
    for (ptrdiff_t k = 0; k < mask; ++k) sorted[k] = ring[k] = extended(k - reach);
    vogsSortAscend_32f_I(sorted, mask);

    ptrdiff_t oldest = 0;
    for (ptrdiff_t i = 1; i < len - 1; ++i) {
        const float entering = extended(i + reach);
        replaceInSorted(sorted, sorted + mask, std::exchange(ring[oldest], entering), entering);
        if (++oldest == mask) oldest = 0;
        storeOne(x + i, sorted[reach]);
    }
    return vogOk;
}

// The mask is odd.
vogResult ownvogsFilterMedian_32f_I(float* x, ptrdiff_t len, int mask) {
    if (mask == 1 || len <= 2) return vogOk;
    // Once every window covers the whole vector, a wider one adds both end values alike and has the same median.
    const int usefulMask = len == 3 ? 3 : static_cast<int>(std::min<ptrdiff_t>(mask, 2 * len - 1));
    switch (usefulMask) {
        case 3: filterByNetwork<3, medianOf3>(x, len); return vogOk;
        case 5: filterByNetwork<5, medianOf5>(x, len); return vogOk;
        case 7: filterByNetwork<7, medianOf7>(x, len); return vogOk;
        case 9: filterByNetwork<9, medianOf9>(x, len); return vogOk;
        default: return filterBySortedWindow(x, len, usefulMask);
    }
}

}  // namespace

vogResult vogsFilterMedian_32f_I(float* pSrcDst, int len, int maskSize) {
    if (const vogResult error = checkVectors(std::min(len, maskSize), pSrcDst)) return error;
    const bool even = maskSize % 2 == 0;
    if (const vogResult error = ownvogsFilterMedian_32f_I(pSrcDst, len, even ? maskSize - 1 : maskSize)) return error;
    return even ? vogWarnEvenMask : vogOk;
}

}  // namespace teskvog::TESKVOG_BUILD
