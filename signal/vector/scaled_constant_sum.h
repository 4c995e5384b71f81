// Adds a constant to unsigned lanes and scales the sums down, without the wider lanes that the sums would need.
#pragma once

#include <algorithm>
#include <limits>

#include "core/intrinsics.h"

namespace teskvog::TESKVOG_BUILD {

// Returns the operation x -> (x + value) / 2^shift, rounded half to even, for a shift from 1 to one more than the bits
// of a lane. It rounds the ties up, and then takes back those that reached an odd number.
template <class V>
auto scaledDownConstantSum(LaneOf<V> value, int shift) {
    using Limits = std::numeric_limits<LaneOf<V>>;
    const int half = 1 << (shift - 1);

    // (x + value + half) >> shift as (x + offset) >> bits. For the longest shift that is the carry out of x + value.
    const int bits = std::min(shift, Limits::digits);
    const int offset = bits == shift ? value + half : value;
    // offset = (whole << bits) + rest + 1, where the rest fits a lane. An average adds the 1 and shifts by one bit.
    const auto whole = splat<V>((offset - 1) >> bits);
    const auto rest = splat<V>((offset - 1) & ((1 << bits) - 1));

    // The ties above an even number are the sums that leave `half` when divided by 4 * half. With the two longest
    // shifts there may be no such x, and then the test is one that none passes.
    const int tie = (half - value) & (4 * half - 1);
    const bool reachable = tie <= Limits::max();
    const auto tieMask = splat<V>(reachable ? 4 * half - 1 : 0);
    const auto tieBits = splat<V>(reachable ? tie : 1);

    return [=](V x) { return (averageRoundingUp(x, rest) >> (bits - 1)) + whole + V((x & tieMask) == tieBits); };
}

}  // namespace teskvog::TESKVOG_BUILD
