// The kernels of the lengths 1 to 16, each at entry length - 1. All of them work in place.
#pragma once

#include <array>

#include "signal/dft/dft_plan.h"

namespace teskvog::TESKVOG_BUILD {

using SmallTable = std::array<void (*)(const float* src, float* dst), longestSmallLength>;
using ScaledSmallTable = std::array<void (*)(const float* src, float* dst, float factor), longestSmallLength>;

// These write bin 0, then bin length / 2 if the length is even, then the complex bins between them.
extern const SmallTable ownvogsRDFTFwd_SmallTab_32f;
extern const ScaledSmallTable ownvogsRDFTFwdScale_SmallTab_32f;

// These take interleaved complex values.
extern const SmallTable ownvogsCDFTFwd_SmallTab_32fc;
extern const ScaledSmallTable ownvogsCDFTFwdScale_SmallTab_32fc;
extern const SmallTable ownvogsCDFTInv_SmallTab_32fc;
extern const ScaledSmallTable ownvogsCDFTInvScale_SmallTab_32fc;

// The complex transform inside a real one of twice the length.
extern const SmallTable ownvogsCDFTHalf_SmallTab_32fc;

}  // namespace teskvog::TESKVOG_BUILD
