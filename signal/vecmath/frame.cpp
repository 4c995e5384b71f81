#include "signal/vecmath/frame.h"

namespace teskvog::TESKVOG_BUILD {

// The library reports through its statuses alone. This is the place for a breakpoint.
void ownvogsElemError(vogResult /*status*/, int /*index*/, const float* /*pSrc1*/, const float* /*pSrc2*/,
                      float* /*pDst1*/, float* /*pDst2*/, const char* /*kernelName*/) {}

}  // namespace teskvog::TESKVOG_BUILD
