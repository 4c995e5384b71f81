// The full linear convolution, term by term.
#pragma once

#include <cstddef>

namespace teskvog::TESKVOG_BUILD {

// Writes lx + lh - 1 outputs. lx >= lh >= 1.
void ownvogsConvDirect_32f(const float* x, ptrdiff_t lx, const float* h, ptrdiff_t lh, float* y);

}  // namespace teskvog::TESKVOG_BUILD
