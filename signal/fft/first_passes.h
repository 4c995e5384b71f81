// The passes that take interleaved values to the split layout, in which all later ones work.
//
// The first pass has no twiddles and makes runs of 4, or of 8 for the shorter double-precision transforms. A split
// block holds 8 floats, so single precision goes on through its second pass while the values are in registers.
#pragma once

#include <cstdint>

#include "signal/fft/family.h"
#include "signal/fft/schedule.h"

namespace teskvog::TESKVOG_BUILD {

template <class Real, Direction direction>
struct FirstPasses {
    // Of the runs that are left.
    static constexpr int runOrder(int order) {
        return std::is_same_v<Real, float> ? 4 : Schedule<Real>::firstPassBits(order);
    }

    // Reads 2^order values in natural order, permuting them on the way. The arrays do not overlap.
    static void fromNatural(const Real* src, Real* dst, int order, const Real* twiddles, const int32_t* bitReversal);

    // Reads a part of a row of a huge transform, which is in bit-reversed order already. dst may be src.
    static void fromReversed(const Real* src, Real* dst, size_t length, const Real* twiddles);
};

}  // namespace teskvog::TESKVOG_BUILD
