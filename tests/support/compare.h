// Comparisons of whole arrays that name the first element at fault.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace teskvog::test {

template <class Got, class Want, class Match>
testing::AssertionResult allMatch(const std::vector<Got>& got, const std::vector<Want>& want, Match match) {
    if (got.size() != want.size()) return testing::AssertionFailure() << got.size() << " elements, not " << want.size();
    for (size_t i = 0; i < got.size(); ++i) {
        if (match(got[i], want[i])) continue;
        return testing::AssertionFailure()
               << "element " << i << " of " << got.size() << " is " << +got[i] << ", not " << +want[i];
    }
    return testing::AssertionSuccess();
}

template <class T>
bool bitsEqual(T a, T b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

template <class T>
testing::AssertionResult sameBits(const std::vector<T>& got, const std::vector<T>& want) {
    return allMatch(got, want, bitsEqual<T>);
}

// The same bits, except that any NaN stands for any other.
template <class T>
testing::AssertionResult sameValues(const std::vector<T>& got, const std::vector<T>& want) {
    return allMatch(got, want, [](T a, T b) { return bitsEqual(a, b) || (std::isnan(a) && std::isnan(b)); });
}

// No element is further than `tolerance` from its counterpart, and none is a NaN.
template <class Got, class Want>
testing::AssertionResult within(const std::vector<Got>& got, const std::vector<Want>& want, long double tolerance) {
    return allMatch(got, want, [=](long double a, long double b) { return std::fabs(a - b) <= tolerance; });
}

template <class T>
long double peakOf(const std::vector<T>& values) {
    long double peak = 0;
    for (const long double value : values) peak = std::max(peak, std::fabs(value));
    return peak;
}

}  // namespace teskvog::test
