// The C library's sine and cosine, four at a time, for building tables and weights.
#pragma once

#include <cmath>

#include "core/simd.h"

namespace teskvog::TESKVOG_BUILD {

inline F64x4 wideSine(F64x4 x) { return F64x4{std::sin(x[0]), std::sin(x[1]), std::sin(x[2]), std::sin(x[3])}; }
inline F64x4 wideCosine(F64x4 x) { return F64x4{std::cos(x[0]), std::cos(x[1]), std::cos(x[2]), std::cos(x[3])}; }

}  // namespace teskvog::TESKVOG_BUILD
