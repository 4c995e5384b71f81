// Reduces arguments of any magnitude modulo 2 pi.
#pragma once

#include "core/simd.h"

namespace teskvog::TESKVOG_BUILD {

// The angle 2 pi point / 256 + rest + restLow, with the point in 0..255 and |rest| at most about pi / 256.
struct ReducedAngle {
    U32x8 point;
    F32x8 rest, restLow;
};

// An infinity or a NaN gives a point in range and a meaningless rest.
ReducedAngle ownvogsTrigReduce_32f(F32x8 x);

}  // namespace teskvog::TESKVOG_BUILD
