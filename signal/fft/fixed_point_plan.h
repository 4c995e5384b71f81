// What a plan for 16-bit samples holds. Its tables, or its single-precision plan, follow the header in the same block.
#pragma once

#include <cstddef>

#include "signal/fft/plan_record.h"

namespace teskvog {

// The matrix of a rotation by an angle t in Q14, where 16384 is 1: cos t, sin t, -sin t, cos t.
struct Rotation16s {
    int16_t topLeft, topRight, bottomLeft, bottomRight;
};

}  // namespace teskvog

struct vogsFFTPlan_R_16s {
    static constexpr teskvog::FFTPlanFamily family{teskvog::vogKindFFT_R_16s, 29, true};

    teskvog::Kind kind;
    int32_t order;
    int32_t forwardShift, inverseShift;  // the plan's scaling, on the integer path
    int32_t oddOrder;                    // the shift leaves a factor of sqrt(1/2) to be applied
    vogHint hint;
    size_t workBytes;  // counted from a 64-byte boundary; beyond INT32_MAX at the largest order
    int32_t usesFloatPath;
    int32_t allocated;

    // The integer path's: the pair swaps and the whole circle for the half length, and the circle for the full length.
    // The half length is at most 4, and so its circle is never read.
    const int32_t* bitReversal;
    const teskvog::Rotation16s* complexTwiddles;
    const teskvog::Rotation16s* recombinationTwiddles;

    vogsFFTPlan_R_32f* floatPlan;
};
