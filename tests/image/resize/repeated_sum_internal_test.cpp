/*
 * Checks that plusRepeated gives, bit for bit, the sum that adding a value count times in a loop
 * would give, in float and in double. A running sum serves as the reference.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "image/resize/repeated_sum.h"
#include "tests/support/compare.h"

namespace teskvog::test {
namespace {

// Sums that grow until they stall, pass through zero, overflow, start subnormal, and meet ties from odd and even.
template <class Sum>
void expectMatchesAdditions() {
    using Limits = std::numeric_limits<Sum>;
    // This is 2^24 in float and 2^53 in double, where adding 1 stops changing the sum. A start
    // 5001 below it gets there within the 30000 additions.
    constexpr Sum lastWhole = 2 / Limits::epsilon();
    constexpr Sum starts[] = {0, 0.3F, -1000.7F, lastWhole / 2 + 1, lastWhole - 5001, -lastWhole - 5002, Limits::max()};
    constexpr Sum values[] = {
        0, 0.5F, 1, 1.5F, -2.5F, 3, 0.1F, -0.37F, 255, Limits::denorm_min(), Limits::max() / -5000, INFINITY};
    for (const Sum start : starts) {
        for (const Sum value : values) {
            std::vector<Sum> got, want;
            Sum sum = start;
            for (ptrdiff_t count = 0; count < 30000; ++count, sum += value) {
                // Compares counts 0 to 9 and then multiples of 997, while the sum still takes
                // every addition.
                if (count > 9 && count % 997) continue;
                got.push_back(TESKVOG_BUILD::resize::plusRepeated(start, value, count));
                want.push_back(sum);
            }
            EXPECT_TRUE(sameBits(got, want)) << start << " and " << value;
        }
    }
}

TEST(RepeatedSum, RoundsAsEveryAdditionWould) {
    expectMatchesAdditions<float>();
    expectMatchesAdditions<double>();
}

}  // namespace
}  // namespace teskvog::test
