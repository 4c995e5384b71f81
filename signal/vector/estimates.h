// The processor's twelve-bit estimates after one Newton step, and the groups of lanes that fall back together.
#pragma once

#include "core/intrinsics.h"

namespace teskvog::TESKVOG_BUILD {

// For normal numbers. From about 2^126 on the result is 0.
template <class V>
V refinedReciprocal(V d) {
    const V r = reciprocalEstimate(d);
    return r * (2.0F - d * r);
}

// For positive normal numbers. A subnormal gives an infinity, and everything else a NaN.
// The worst error measured, which depends on the processor, is 3.3 units in the last place, at x = 0.969003677.
template <class V>
V refinedRoot(V x) {
    const V r = reciprocalRootEstimate(x);
    const V y = x * r;
    return (r * y - 3.0F) * (y * -0.5F);
}

// Sets all four lanes of each half in which the mask has one set.
inline I32x8 wholeGroups(I32x8 mask) {
    const auto pairs = F32x8(mask | I32x8(swapPairs(F32x8(mask))));
    return I32x8(pairs) | I32x8(shuffle<8>(pairs, pairs, [](int i) { return i ^ 2; }));
}

}  // namespace teskvog::TESKVOG_BUILD
