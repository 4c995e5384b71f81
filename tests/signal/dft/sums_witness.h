// The defining sums of convolution and correlation, and operands for which every order of addition gives them exactly.
#pragma once

#include <climits>

#include "teskvog.h"
#include "tests/support/allocations.h"
#include "tests/support/compare.h"
#include "tests/support/guarded.h"
#include "tests/support/samples.h"

namespace teskvog::test {

inline std::vector<float> smallIntegers(size_t count, uint64_t seed) {
    return generate(count, seed, [](Random& random) { return static_cast<float>(random.between(-99, 99)); });
}

// Outputs from `first` on of the linear convolution, which is 0 beyond its ends.
inline std::vector<double> convolutionOf(const std::vector<float>& a, const std::vector<float>& b, int64_t first,
                                         int64_t count) {
    std::vector<double> sums(count);
    for (int64_t n = first; n < first + count; ++n) {
        const int64_t end = std::min<int64_t>(std::ssize(a), n + 1);
        double sum = 0;
        for (int64_t i = std::max<int64_t>(0, n + 1 - std::ssize(b)); i < end; ++i) sum += double{a[i]} * b[n - i];
        sums[n - first] = sum;
    }
    return sums;
}

inline std::vector<double> correlationOf(const std::vector<float>& a, const std::vector<float>& b, int64_t lowLag,
                                         int64_t count) {
    return convolutionOf({a.rbegin(), a.rend()}, b, lowLag + std::ssize(a) - 1, count);
}

// A way shows in what the call allocates: a direct sum nothing, an FFT a plan and work space.
enum class Way { direct, fft };

// call(dst) on operands of smallIntegers.
template <class Call>
void expectSums(const std::vector<double>& want, Way way, Placement placement, Call call) {
    const Guarded<float> dst(want.size(), placement);
    const AllocationWatch watch;
    EXPECT_EQ(call(dst.data()), vogOk);
    EXPECT_EQ(watch.requests() > 0, way == Way::fft);
    EXPECT_TRUE(within(dst.values(), want, way == Way::fft ? 1e-6 * peakOf(want) : 0));
}

}  // namespace teskvog::test
