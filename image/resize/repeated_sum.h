// Adds one value to a sum many times, with the rounding of every addition but in time that grows with the logarithm of
// their number.
#pragma once

#include <algorithm>
#include <limits>

#include "core/simd.h"

namespace teskvog::TESKVOG_BUILD::resize {

// While a sum keeps its sign and exponent, each addition moves it by the same number of units in the last place. Only
// the first can differ: a tie leaves the sum even, and it then stays even.
template <class Sum>
Sum plusRepeated(Sum sum, Sum value, ptrdiff_t count) {
    if constexpr (std::is_integral_v<Sum>) {
        return sum + value * static_cast<Sum>(count);
    } else {
        using Bits = std::conditional_t<std::is_same_v<Sum, float>, int32_t, int64_t>;
        constexpr Bits fractionMask = (Bits{1} << (std::numeric_limits<Sum>::digits - 1)) - 1;
        while (count >= 2) {
            const Bits start = bitCast<Bits>(sum);
            const Bits once = bitCast<Bits>(sum += value);
            const Bits twice = bitCast<Bits>(sum += value);
            count -= 2;
            if (twice == once) return sum;
            if ((start ^ twice) & ~fractionMask) continue;

            // Stops short of the next exponent, where the units change.
            const Bits stride = twice - once;
            const Bits room = (stride > 0 ? ~twice : twice) & fractionMask;
            const ptrdiff_t skipped = std::clamp<ptrdiff_t>(room / std::max(stride, -stride) - 1, 0, count);
            sum = bitCast<Sum>(static_cast<Bits>(twice + skipped * stride));
            count -= skipped;
        }
        return count ? sum + value : sum;
    }
}

}  // namespace teskvog::TESKVOG_BUILD::resize
