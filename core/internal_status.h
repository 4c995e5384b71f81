// Statuses that pass between internal routines. No export returns them.
#pragma once

#include "teskvog/types.h"

namespace teskvog {

inline constexpr vogResult vogErrSinePhase = -44;
inline constexpr vogResult vogErrSineFrequency = -45;
inline constexpr vogResult vogErrSineMagnitude = -46;
inline constexpr vogResult vogErrMatrixStride = -182;
inline constexpr vogResult vogErrMatrixSingular = -195;
inline constexpr vogResult vogWarnCpuVendor = 20;
inline constexpr vogResult vogWarnCpuInfoMissing = 36;
inline constexpr vogResult vogWarnCacheInfoMissing = 37;

}  // namespace teskvog
