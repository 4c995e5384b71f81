// The defining sum of a FIR filter, and a way to feed streams in blocks.
#pragma once

#include <algorithm>
#include <numeric>
#include <vector>

#include "teskvog.h"
#include "tests/support/allocations.h"
#include "tests/support/compare.h"
#include "tests/support/guarded.h"
#include "tests/support/samples.h"

namespace teskvog::test {

using Exact = std::vector<long double>;

// sum over k of taps[k] * signal[t - k], with zeros outside the signal.
template <class Real, class Sample>
long double filteredAt(const std::vector<Real>& taps, const std::vector<Sample>& signal, ptrdiff_t t) {
    long double sum = 0;
    for (ptrdiff_t k = std::max<ptrdiff_t>(0, t - std::ssize(signal) + 1); k < std::ssize(taps) && k <= t; ++k) {
        sum += static_cast<long double>(taps[k]) * signal[t - k];
    }
    return sum;
}

// The samples at phase, phase + factor, ... among zeros.
template <class T>
std::vector<T> spreadOut(const std::vector<T>& samples, size_t factor, size_t phase) {
    std::vector<T> spread(samples.size() * factor);
    for (size_t i = 0; i < samples.size(); ++i) spread[phase + i * factor] = samples[i];
    return spread;
}

template <class T>
std::vector<T> slice(const std::vector<T>& values, ptrdiff_t begin, ptrdiff_t count) {
    return {values.begin() + begin, values.begin() + begin + count};
}

// The `count` values before `end`, newest first.
template <class T>
std::vector<T> newestFirst(const std::vector<T>& values, ptrdiff_t end, ptrdiff_t count) {
    return {values.rend() - end, values.rend() - end + count};
}

inline int totalOf(const std::vector<int>& lengths) { return std::reduce(lengths.begin(), lengths.end()); }

// Runs filter(src, dst, len) on one block in guarded arrays, and returns its outputs.
template <class T, class Filter>
std::vector<T> filterBlock(const std::vector<T>& block, Placement placement, bool inPlace, Filter filter) {
    const Guarded src(block, placement);
    const Guarded<T> apart(block.size(), placement);
    const Guarded<T>& dst = inPlace ? src : apart;
    const AllocationWatch watch;
    EXPECT_EQ(filter(src.data(), dst.data(), static_cast<int>(block.size())), vogOk);
    EXPECT_EQ(watch.requests(), 0);
    return dst.values();
}

// The indices of the values that are NaNs or infinite.
template <class T>
std::vector<int> spoiled(const std::vector<T>& values) {
    std::vector<int> indices;
    for (int i = 0; i < std::ssize(values); ++i) {
        if (!std::isfinite(values[i])) indices.push_back(i);
    }
    return indices;
}

inline std::vector<int> indexRange(int begin, int end) {
    std::vector<int> indices(end - begin);
    std::iota(indices.begin(), indices.end(), begin);
    return indices;
}

}  // namespace teskvog::test
