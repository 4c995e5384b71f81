// Ceiling and floor.
#include "signal/vecmath/frame.h"
#include "signal/vecmath/kernels.h"

namespace teskvog::TESKVOG_BUILD {
namespace {

Lanes roundedUp(F32x8 x) { return {ceilLanes(x)}; }
Lanes roundedDown(F32x8 x) { return {floorLanes(x)}; }

}  // namespace

// Neither rounding function fills in the mask that marks lanes for special handling, so the frame
// gets no special-case function here, unlike in the logarithms.
vogResult ownvogsCeil_32f(const float* pSrc, float* pDst, int len) { return runFrameH<16, roundedUp>(pDst, len, pSrc); }

vogResult ownvogsFloor_32f(const float* pSrc, float* pDst, int len) {
    return runFrameH<16, roundedDown>(pDst, len, pSrc);
}

}  // namespace teskvog::TESKVOG_BUILD
